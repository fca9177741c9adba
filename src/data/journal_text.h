// What the program's journals (the archive step's FRLBACK.TMP, a record's
// FRLRECRD.JNL, the change log's entries and journal) share: text a person can read after a crash, CR LF lines,
// file names that never leave the journal's own directory.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace journal_text {

// The file's name without its directory.
std::string name_of(const std::string& path);
// A name a journal may give: a plain file name, nothing that leaves the directory.
bool plain_name(std::string_view name);
// The text up to the next CR LF, taken off `in`; false when there is none.
bool take_line(std::string_view& in, std::string_view& line);
// A number of zero or more, after any blanks, taken off `in`.
bool take_number(std::string_view& in, long long& v);

// `s` whole as a number of type N: digits only (a minus for a signed N), no
// blanks, nothing after; empty otherwise.
template <class N>
std::optional<N> whole_number(std::string_view s) {
    N value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// The check sum the change log's entries and its journal's records end with
// (64-bit FNV-1a), `from` the sum of the bytes before when one sum covers
// two pieces.
inline constexpr std::uint64_t kCheckSumStart = 1469598103934665603ull;
std::uint64_t check_sum(std::string_view bytes, std::uint64_t from = kCheckSumStart);

}  // namespace journal_text
