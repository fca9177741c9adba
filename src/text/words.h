// The league's own line files (schedule, absences, handicap rules and course
// data, codes, the pairing history) read line by line and word by word: a
// line ends in LF or CR LF; its words are the pieces between runs of blanks.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace text {

std::vector<std::string_view> words(std::string_view line);

// The first line of `bytes` without its line end; `bytes` goes on after it
// (empty after the last).
inline std::string_view take_line(std::string_view& bytes) {
    const std::size_t eol = bytes.find('\n');
    std::string_view line = bytes.substr(0, eol);
    bytes = eol == std::string_view::npos ? std::string_view{} : bytes.substr(eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Calls `each(words, line number)` for every line of `text` that is not
// blank (lines end in LF or CR LF, numbered from 1); stops at the first
// false and gives it. `lines`: how many lines were read, blank ones too.
template <class F>
bool each_line_of_words(std::string_view text, F each, std::size_t* lines = nullptr) {
    std::size_t n = 0;
    bool ok = true;
    while (ok && !text.empty()) {
        const std::vector<std::string_view> w = words(take_line(text));
        ++n;
        if (!w.empty()) ok = each(w, n);
    }
    if (lines) *lines = n;
    return ok;
}

}  // namespace text
