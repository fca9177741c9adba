// Finding the league and reading its files for the companion commands, strictly: the
// program itself passes over what it cannot read, but an export that left a
// player or a card out without a word would be wrong in a way nobody sees, so
// here any damage stops the export with a Problem naming the file and the
// fault. Everything here only reads; it is safe while Fairlog has the same
// data directory open (the program replaces whole files by renaming and
// appends a card in one write).
#pragma once

#include "data/points.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/team_file.h"

namespace strict {

// What stops the export: the file (its path as opened) and what is wrong with it.
struct Problem {
    std::string file;
    std::string what;
};

// Where the league is and the points table its cards are scored with.
struct LeagueSource {
    std::string datadir;   // always ends in '/'
    int points_eq[5] = {kDefaultPointsTable[0], kDefaultPointsTable[1], kDefaultPointsTable[2],
                     kDefaultPointsTable[3], kDefaultPointsTable[4]};
    std::string header = "The Fairlog";   // the league's name from the set-up file (code page 437)
    int num_keep_scores = 20;             // the number of scores a player's active file keeps
};

// The set-up file is found as the program finds it (FAIRDEFS, else the
// current directory) and read as the program reads it: its points table and
// header always count; its data path counts unless `data_arg` names the
// directory. Without a set-up file, the built-in points table and header and
// the current directory. A set-up file that is there but cannot be read, a
// data directory that is not a directory, or no league at all (neither a
// set-up file nor a player file), is a Problem.
// A command that adds to a league may start one: for it an empty directory
// is a league.
enum class NewLeague { Refused, Allowed };
std::optional<Problem> FindLeague(const std::optional<std::string>& data_arg, const char* fairdefs,
                                  LeagueSource& source, NewLeague new_league = NewLeague::Refused);

// The master files. A missing file is an empty list. A file whose size is not
// a whole number of records, a player number that is not positive, a name
// field without its terminating NUL, an empty last name or course name, or an
// average or rating that is not a finite number, is a Problem.
std::optional<Problem> ReadMembers(const std::string& datadir, std::vector<member_rec>& members);
std::optional<Problem> ReadCourses(const std::string& datadir, std::vector<course_rec>& courses);

// One card from a score file.
struct StoredCard {
    const member_rec* player = nullptr;
    score_rec card;
    bool archived = false;   // from the archive file, not the active one
};

// Every card of every player in `members` order, the archive file before the
// active file, each file oldest first. A missing file holds no cards; blank
// lines are passed over; a line that does not scan in full is a Problem naming
// its file and line number (a last line with no line end is read again for a
// moment first: the program may be writing it). A card caught in both files
// by an archive step (the archive's last line is the active file's first)
// counts once, as archived.
std::optional<Problem> ReadCards(const std::string& datadir, const std::vector<member_rec>& members,
                                 std::vector<StoredCard>& cards);

// The same for one player: his cards, the archive file's first, as
// ReadCards reads them (`cards` replaced). For a reader that goes through
// the league a player at a time and holds one player's cards at once.
std::optional<Problem> ReadPlayerCards(const std::string& datadir, const member_rec& player,
                                       std::vector<StoredCard>& cards);

// The team file's lines in file order; no file, no lines. A line that is not
// "team names clock" is a Problem naming its line number.
std::optional<Problem> ReadTeams(const std::string& datadir, std::vector<teams::TeamLine>& lines);

}  // namespace strict
