#include "data/reports/player_text.h"

#include <cstring>

#include "text/print_text.h"
#include "text/text_fields.h"


namespace reports {

namespace {

// field_text's length, by a plain loop: strnlen's call costs more than the
// few bytes of a name, and a ranking measures 65,534 names.
template <std::size_t N>
std::string_view short_field(const char (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return std::string_view(field, n);
}

}  // namespace

std::string player_name(const member_rec& player) {
    std::string name(field_text(player.last_name));
    name += ", ";
    name += field_text(player.first_name);
    return name;
}

void print_name_field(PrintText& out, const member_rec& player) {
    // Two fields of at most 15 characters and the comma: never past 32.
    char name[sizeof player.last_name + sizeof player.first_name + 2];
    const std::string_view last = field_text(player.last_name);
    const std::string_view first = field_text(player.first_name);
    std::size_t n = last.copy(name, last.size());
    name[n++] = ',';
    name[n++] = ' ';
    n += first.copy(name + n, first.size());
    out.lprintns(std::string_view(name, n), kNameWidth);
}

char* put_name_field(char* p, const member_rec& player) {
    // Two fields of at most 15 characters and the comma: never past the 32.
    char* const end = p + kNameWidth;
    const std::string_view last = short_field(player.last_name);
    const std::string_view first = short_field(player.first_name);
    p += last.copy(p, last.size());
    *p++ = ',';
    *p++ = ' ';
    p += first.copy(p, first.size());
    std::memset(p, ' ', static_cast<std::size_t>(end - p));
    return end;
}

void print_player_row(PrintText& out, std::string_view name, const member_rec& player,
                      const char* end) {
    out.lprintns(name, kNameWidth);
    // "%9ld   %2d  %+6.2f" and the end.
    std::string& row = out.begin_piece();
    text::append_int(row, player.clocknum, {.width = 9});
    row += "   ";
    text::append_int(row, player.points, {.width = 2});
    row += "  ";
    text::append_fixed(row, static_cast<double>(player.avg), 2, {.width = 6, .plus = true});
    row += end;
    out.end_piece();
}

void PageLines::break_if_full() {
    if (count_ > 53) {
        out_->formfeed();
        count_ = 0;
    }
}

}  // namespace reports
