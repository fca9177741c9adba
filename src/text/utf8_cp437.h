// UTF-8 text (a file's name, a path the user gave, a system message) made
// into the code page 437 the screen shows, for a message about it.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Each UTF-8 character as its code page 437 byte (text::unicode_to_cp437);
// one code page 437 has not, a control character, or a byte that is not
// well-formed UTF-8, as '?'.
std::string utf8_to_cp437(std::string_view utf8);

}  // namespace text
