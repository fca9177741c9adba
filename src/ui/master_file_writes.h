// The master files as the program reads them into the league's lists and
// plans their changes for the change door (ui/commit_change.h), with the
// diagnostic window and the failure messages around data's pure work.
//
// A change of a master file is planned from the list: one record written
// where it stands, or a player put in or taken out with only what follows
// him moved, when the file on disk is the list; the whole list otherwise.
// After the change is made the handler changes the list the same way and
// calls MemberFileWritten (CourseFileWritten), so the next change knows the
// file is the list without reading it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/change_door.h"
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
// then on every change of that file is refused with a message, so what it
// holds is never replaced by a list that lacks it.
void ReadMemberFile();
void ReadCourseFile();
// Whether the last ReadMemberFile found a file it could not read.
bool MemberFileKept();
bool CourseFileKept();

// Whether the file on disk holds exactly the list (bytes compared, unless the
// file is the very one the program last read or wrote).
bool MemberFileIsList();
bool CourseFileIsList();
// After a change that wrote the file was made and the list changed to match.
void MemberFileWritten();
void CourseFileWritten();

// The whole list as the file's new content, with the diagnostic window (when
// shown) naming each record and waiting 100 ms per player or 250 ms per
// course (DiagPauseMs). Nothing is planned when the file already holds the
// list: the window shows all the same. False, said for 3 s ("FRLMEMBR.DAT
// could not be read - not changed"), when the file could not be read at the
// start, or cannot be read now for the change's image.
bool PlanMemberFile(door::Plan& plan, DiagWindow diagnostics);
bool PlanCourseFile(door::Plan& plan, DiagWindow diagnostics);
// The whole list saved as one change described as `what` (PlanMemberFile,
// then the commit): "Error opening FRLMEMBR.DAT file" for 2 s (or why the log
// could not take it) when it is not made. True when the file is the list.
bool SaveMemberFile(const std::string& what, DiagWindow diagnostics);
bool SaveCourseFile(const std::string& what, DiagWindow diagnostics);
// The player at `index` becomes `rec`, where he stands.
bool PlanMemberRecord(door::Plan& plan, std::size_t index, const member_rec& rec);
// `rec` put in at `index` of the list as it is.
bool PlanMemberInsert(door::Plan& plan, std::size_t index, const member_rec& rec);
bool PlanCourseInsert(door::Plan& plan, std::size_t index, const course_rec& rec);
// The record at `index` taken out.
bool PlanMemberErase(door::Plan& plan, std::size_t index);
bool PlanCourseErase(door::Plan& plan, std::size_t index);
// The record at `from` becomes `rec` at `to` (its place in the list without
// it): an edit that may move it.
bool PlanMemberMove(door::Plan& plan, std::size_t from, std::size_t to, const member_rec& rec);
bool PlanCourseMove(door::Plan& plan, std::size_t from, std::size_t to, const course_rec& rec);
// The diagnostic window over a list, as a rewrite shows it, for a change that
// writes less than the whole file.
void ShowMemberDiagnostics(const std::vector<member_rec>& list, DiagWindow diagnostics);
void ShowCourseDiagnostics(const std::vector<course_rec>& list, DiagWindow diagnostics);

// "Error opening FRLMEMBR.DAT file" / "Error opening FRLCORSE.DAT file":
// a change of the file that was not made.
inline constexpr const char* kMemberFileError = "Error opening FRLMEMBR.DAT file";
inline constexpr const char* kCourseFileError = "Error opening FRLCORSE.DAT file";

// The pause after each record in the diagnostic window: `wait_ms` (100 ms a
// player, 250 ms a course), shortened so that a rewrite of `records` waits
// 3 seconds at most in all.
unsigned DiagPauseMs(unsigned wait_ms, std::size_t records);

// The diagnostic window's line for a record: "Now writing record for: Smith,
// Adam" and 17 blanks; "Now writing record for: North Nine" and 7 blanks (the
// blanks wipe out the end of a longer name shown before).
std::string MemberDiagLine(const member_rec& rec);
std::string CourseDiagLine(const course_rec& rec);
