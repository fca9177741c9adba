/*
 * Splits a line at blanks into views of the caller's bytes, which must outlive them.
 */
#include "text/words.h"

namespace text {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ') ++at;
        // Trailing blanks leave an empty piece, not kept.
        if (at > start) out.push_back(line.substr(start, at - start));
    }
    return out;
}

}  // namespace text
