// The two master files, FRLMEMBR.DAT and FRLCORSE.DAT in the data directory:
// loaded whole into league.members / league.courses, and rewritten whole from
// them after every change. A rewrite builds the new file beside the old one and
// renames it into place, so a crash, a kill or a full disk leaves the old file
// or the new one, never a torn one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "data/records.h"

// A list never grows past this many records when loaded: an absurdly large file
// is read only that far instead of exhausting memory.
constexpr std::size_t kMaxLoadRecords = std::size_t{1} << 20;

// ---- paths ---------------------------------------------------------------------
// settings.datafilepath followed by the file's name.
std::string MemberFilePath();
std::string CourseFilePath();

// ---- the program's operations ------------------------------------------------------
// Appends the records of the file to its list (empty at start-up). A missing or
// unreadable file leaves the list as it was, with no message; a trailing
// partial record is ignored.
void ReadMemberFile();
void ReadCourseFile();
// Rewrites the file from its list. With settings.diag_flg on, the diagnostic
// window names each record as it is written and waits 100 ms per player or
// 250 ms per course. Any failure shows "Error opening FRLMEMBR.DAT file" (or
// "Error opening FRLCORSE.DAT file") for 2 s; the old file and the list stay
// as they were.
void WriteMemberFile();
void WriteCourseFile();

// ---- the same work without the screen --------------------------------------------
// Records of the file at `path` appended to `out`; false when it could not be
// opened or read (out unchanged).
bool LoadMembers(const std::string& path, std::vector<member_rec>& out);
bool LoadCourses(const std::string& path, std::vector<course_rec>& out);
// Writes `list` as the new file at `path`. `each`, when given, runs after each
// record has been written (the diagnostic display); without it the records go
// out in one piece. True when the new file is in place; false leaves the old
// file untouched.
bool SaveMembers(const std::string& path, const std::vector<member_rec>& list,
                 const std::function<void(const member_rec&)>& each = {});
bool SaveCourses(const std::string& path, const std::vector<course_rec>& list,
                 const std::function<void(const course_rec&)>& each = {});

// The diagnostic window's line for a record: "Now writing record for: Smith,
// Adam" and 17 blanks; "Now writing record for: North Nine" and 7 blanks (the
// blanks wipe out the end of a longer name shown before).
std::string MemberDiagLine(const member_rec& rec);
std::string CourseDiagLine(const course_rec& rec);
