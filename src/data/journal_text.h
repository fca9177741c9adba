// What the program's journals (the archive step's FRLBACK.TMP, a record's
// FRLRECRD.JNL) share: text a person can read after a crash, CR LF lines,
// file names that never leave the journal's own directory.
#pragma once

#include <string>
#include <string_view>

namespace journal_text {

// The file's name without its directory.
std::string name_of(const std::string& path);
// A name a journal may give: a plain file name, nothing that leaves the directory.
bool plain_name(std::string_view name);
// The text up to the next CR LF, taken off `in`; false when there is none.
bool take_line(std::string_view& in, std::string_view& line);
// A number of zero or more, after any blanks, taken off `in`.
bool take_number(std::string_view& in, long long& v);

}  // namespace journal_text
