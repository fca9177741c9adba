/*
 * Turns a picture string into screen columns and stored slots, then judges typed characters and
 * whole field texts against it. fits reaches each picture character through slots, so quoted
 * literals take no part, and asks accepts about it. align_right produces the front-padded text
 * that fits tolerates under conversion '9'.
 */
#include "kit/picture.h"

#include <cctype>

#include "kit/keys.h"
#include "text/letter_fold.h"

namespace kit::picture {

Picture parse(std::string_view picture) {
    Picture p;
    bool quoted = false;
    for (char c : picture) {
        if (c == '\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted) {
            p.cells.push_back({true, c});
        } else {
            // Taken before the push, so it is the new cell's own column: ##'-'# gives slots 0, 1,
            // 3.
            p.slots.push_back(static_cast<int>(p.cells.size()));
            p.cells.push_back({false, c});
        }
    }
    return p;
}

namespace {

bool ascii_digit(int ch) { return ch >= '0' && ch <= '9'; }
bool ascii_letter(int ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

}  // namespace

bool accepts(char pic, int ch) {
    switch (pic) {
    case '#': return ascii_digit(ch);
    case '9': return ascii_digit(ch) || ch == '+' || ch == '-' || ch == '.';
    case '%': return ascii_digit(ch) || ch == ' ';
    case 'A': return ascii_letter(ch) || ch == ' ';
    case 'X': return ascii_letter(ch) || ascii_digit(ch) || ch == ' ';
    case 'Y': return ch == 'Y' || ch == 'N' || ch == 'y' || ch == 'n';
    case 'N':
        // The range check comes before the cast, which would otherwise wrap a code such as 0x141
        // to 'A'.
        return (ch > 0 && ch <= 0xFF && text::is_letter(static_cast<unsigned char>(ch))) || ch == '\'' ||
               ch == '-' || ch == '.' || ch == ' ';
    case '*': return key::is_printable(ch);
    default: return false;   // an unknown picture character takes nothing
    }
}

bool fits(const Picture& picture, std::string_view text, int conv) {
    const int n = picture.stored();
    if (static_cast<int>(text.size()) != n) return false;
    if (text.find_first_not_of(' ') == std::string_view::npos) return true;
    int i = 0;
    // Under ####, "  42" fits only with this skip, since '#' refuses a blank.
    if (conv == '9')
        while (i < n && text[static_cast<std::size_t>(i)] == ' ') ++i;
    for (; i < n; ++i) {
        const char pic = picture.cells[static_cast<std::size_t>(picture.slots[static_cast<std::size_t>(i)])].ch;
        // Without the cast, bytes above 0x7F could turn negative and fail 'N'.
        if (!accepts(pic, static_cast<unsigned char>(text[static_cast<std::size_t>(i)]))) return false;
    }
    return true;
}

std::string align_right(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    if (last == std::string_view::npos) return std::string(text.size(), ' ');
    const std::string_view body = text.substr(0, last + 1);
    return std::string(text.size() - body.size(), ' ') + std::string(body);
}

}  // namespace kit::picture
