// A line split into its words: the pieces between runs of blanks, none empty.
// The league's own line files (schedule, absences, rules, codes, the pairing
// history) are read this way.
#pragma once

#include <string_view>
#include <vector>

namespace text {

std::vector<std::string_view> words(std::string_view line);

}  // namespace text
