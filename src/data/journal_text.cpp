/*
 * Small parsers that eat a journal's text from the front: take_line and take_number shorten the
 * caller's view as they go, and the lines they hand out point into the same bytes, which must stay
 * alive meanwhile.
 */
#include "data/journal_text.h"

#include <charconv>

namespace journal_text {

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool plain_name(std::string_view name) {
    // The explicit length 4 keeps the NUL in the set; without it the literal would end there.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\r\n\0", 4)) == std::string_view::npos;
}

bool take_line(std::string_view& in, std::string_view& line) {
    const std::size_t end = in.find("\r\n");
    if (end == std::string_view::npos) return false;
    line = in.substr(0, end);
    in.remove_prefix(end + 2);
    return true;
}

bool take_number(std::string_view& in, long long& v) {
    while (!in.empty() && in.front() == ' ') in.remove_prefix(1);
    // On failure the leading blanks are already gone from the view.
    const auto r = std::from_chars(in.data(), in.data() + in.size(), v);
    if (r.ec != std::errc{} || v < 0) return false;
    in.remove_prefix(static_cast<std::size_t>(r.ptr - in.data()));
    return true;
}

std::uint64_t check_sum(std::string_view bytes, std::uint64_t h) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace journal_text
