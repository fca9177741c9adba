// The master files as the program reads and writes them: into and out of the
// league's lists, with the diagnostic window and the failure messages around
// the pure load and save of data/master_files.h.
#pragma once

#include <cstddef>
#include <string>

#include "data/records.h"

// Whether a rewrite shows the diagnostic window. The user's setting decides for
// the rewrites the user asks for; the quiet writes made as each record is
// accepted, or after a card, never show it.
enum class DiagWindow { Shown, Quiet };
// Shown when settings.diag_flg is on.
DiagWindow SettingsDiagWindow();

// settings.datafilepath followed by the file's name.
std::string MemberFilePath();
std::string CourseFilePath();

// Appends the records of the file to its list (empty at start-up). A missing
// file leaves the list as it was, with no message; a trailing partial record
// is ignored. A file that is there but cannot be read (no permission, too
// large, a symbolic link) leaves the list as it was and says so for 3 s; from
// then on every rewrite of that file is refused with a message, so what it
// holds is never replaced by a list that lacks it.
void ReadMemberFile();
void ReadCourseFile();
// Whether the last ReadMemberFile found a file it could not read.
bool MemberFileKept();
// Rewrites the file from its list. With the diagnostics shown, the diagnostic
// window names each record as it is written and waits 100 ms per player or
// 250 ms per course. Any failure shows "Error opening FRLMEMBR.DAT file" (or
// "Error opening FRLCORSE.DAT file") for 2 s; the old file and the list stay
// as they were. True when the new file is in place.
bool WriteMemberFile(DiagWindow diagnostics = SettingsDiagWindow());
// One player's record rewritten where it stands after a change to him alone
// (a card, a status change): `before` is the record as the file holds it, the
// new one is league.members[index]. The file keeps its layout byte for byte,
// and the time does not grow with the league (data/record_update.h). A file
// that is not the list in memory is rewritten whole; a failure shows "Error
// opening FRLMEMBR.DAT file" for 2 s. True when the record is on disk.
// `logged`: the change log's entry of the change holds the record's old bytes,
// so it is the journal and the record's own (FRLRECRD.JNL) is not written.
bool WriteMemberRecord(std::size_t index, const member_rec& before, bool logged = false);
// Start-up: finishes a record update a crash cut short (before the change log
// puts back a change cut short, which may then restore the record's old bytes).
bool RecoverRecordUpdate();
bool WriteCourseFile(DiagWindow diagnostics = SettingsDiagWindow());

// The pause after each record in the diagnostic window: `wait_ms` (100 ms a
// player, 250 ms a course), shortened so that a rewrite of `records` waits
// 3 seconds at most in all.
unsigned DiagPauseMs(unsigned wait_ms, std::size_t records);

// The diagnostic window's line for a record: "Now writing record for: Smith,
// Adam" and 17 blanks; "Now writing record for: North Nine" and 7 blanks (the
// blanks wipe out the end of a longer name shown before).
std::string MemberDiagLine(const member_rec& rec);
std::string CourseDiagLine(const course_rec& rec);
