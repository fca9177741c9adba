// The names of the league's files, in one place. Every data file is the data
// directory's path (ending in '/') followed directly by its name; names keep
// the capitals the league's files have always had, since Linux tells case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr const char* kMemberFileName = "FRLMEMBR.DAT";   // the players
inline constexpr const char* kCourseFileName = "FRLCORSE.DAT";   // the courses
inline constexpr const char* kTeamFileName = "FRLTEAMS.DAT";     // the teams, one line a player
inline constexpr const char* kOldTeamFileName = "FRLTEAMS.OLD";  // left by older programs; never read
inline constexpr const char* kSetupFileName = "FRLSETUP.DAT";    // the set-up line
inline constexpr const char* kHelpFileName = "FAIRLOG.HLP";      // the help file a league starts with
inline constexpr const char* kOwnHelpFileName = "FAIRHELP.HLP";  // a league's own help file, preferred
inline constexpr const char* kPrinterFileName = "FAIRLOG.PRN";   // reports when FAIRPRN is unset
inline constexpr const char* kArchiveJournalName = "FRLBACK.TMP";  // an archive step under way
inline constexpr const char* kDeleteJournalName = "FRLDEL.TMP";    // a player's deletion under way
// Where a FRLBACK.TMP that is not this program's record is kept: a PC copy of
// the program renames a player's active score file to FRLBACK.TMP while it
// works, so after a crash there it may hold the only copy of some cards.
inline constexpr const char* kForeignBackupName = "FRLBACK.PC-COPY";

// A player's score files: "<dir>1234.DAT" with the latest cards, "<dir>1234B.DAT"
// with the older ones; the clock number in plain decimal.
std::string ScoreFileName(const std::string& dir, std::int32_t clocknum);
std::string ArchiveFileName(const std::string& dir, std::int32_t clocknum);
// "<dir>FRLBACK.TMP".
std::string BackupFileName(const std::string& dir);

// A record of a master file changed in place, while under way.
inline constexpr const char* kRecordJournalName = "FRLRECRD.JNL";
// Rotating Pairs: every round kept for the record, one line a group.
inline constexpr const char* kPairingHistoryName = "FRLPAIRS.DAT";
// The entry codes that let a group's players post their cards from a phone
// (data/entry_codes.h): a league file, written by the program alone.
inline constexpr const char* kEntryCodesName = "FAIRCODE.DAT";
// fairlog-serve's inbox, a folder of the data directory: each card posted from
// a phone, and the secretary's decision on it (data/phone_cards.h). Not a
// league file: the server writes here and nowhere else.
inline constexpr const char* kPhoneInboxName = "FAIRPOST";
// League nights (data/season/): the season's schedule, its absences and
// substitutes, the nights' settings, and the points to shoot for kept for
// each night's results.
inline constexpr const char* kScheduleFileName = "SCHEDULE.DAT";
inline constexpr const char* kAbsencesFileName = "ABSENCES.DAT";
inline constexpr const char* kNightSettingsName = "NIGHTSET.DAT";
inline constexpr const char* kResultsFileName = "RESULTS.DAT";
// Where New Season keeps each season's copy of the data directory.
inline constexpr const char* kSeasonsFolder = "SEASONS";

// Handicaps (data/handicap/): the league's handicap rules, each course's
// slope and stroke indexes, and what the cards stored before handicaps were
// first turned on are worked out with (the course data and rules of that day).
inline constexpr const char* kHandicapRulesName = "HCPRULES.DAT";
inline constexpr const char* kHandicapCoursesName = "HCPCOURS.DAT";
inline constexpr const char* kHandicapBasisName = "HCPBASIS.DAT";
// A player's handicap record beside his score files: "<dir>1234.HCP", one
// line for each of his cards.
std::string HandicapFileName(const std::string& dir, std::int32_t clocknum);

// ---- the league's files ---------------------------------------------------------
// Whether `name` (a bare name in the data directory, or FRLSETUP.DAT for the
// set-up file wherever it lives) is one of the league's files: the only names
// a change may touch and the change log may hold. A file that a new feature
// keeps is added to the tables in file_names.cpp, and to nothing else.
bool IsLeagueFileName(std::string_view name);
