// The two master files, FRLMEMBR.DAT and FRLCORSE.DAT in the data directory
// (data/file_names.h): loaded whole into a list. Their changes go through the
// change door (data/change_door.h; ui/master_file_writes.h plans them for the
// program).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/records.h"

// A list never grows past this many records when loaded: an absurdly large file
// is read only that far instead of exhausting memory.
constexpr std::size_t kMaxLoadRecords = std::size_t{1} << 20;

// Records of the file at `path` appended to `out`; false when it could not be
// opened or read (out unchanged).
bool LoadMembers(const std::string& path, std::vector<member_rec>& out);
bool LoadCourses(const std::string& path, std::vector<course_rec>& out);
// How a load went, for the program to say so and to keep a file it could not
// read from being replaced by what little it has in memory.
enum class MasterLoad {
    Loaded,       // the records are in the list (a trailing partial record dropped)
    Missing,      // no file (or no regular file) of that name: the list as it was
    Unreadable,   // a file is there and could not be read: the list as it was
    TooLarge,     // more records than kMaxLoadRecords: not read, the list as it was
    Link,         // a symbolic link stands under the name: not followed
};
// `exact`, when given: whether the file is byte for byte the list it gave
// (loaded into an empty list, no partial record, every record as the writer
// writes it).
MasterLoad LoadMemberFile(const std::string& path, std::vector<member_rec>& out, bool* exact = nullptr);
MasterLoad LoadCourseFile(const std::string& path, std::vector<course_rec>& out, bool* exact = nullptr);

// They are written through the change door (data/change_door.h).

