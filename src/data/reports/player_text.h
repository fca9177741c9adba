// Shared pieces of the printed player lists (rosters, rankings, class lists,
// pairings, team sheet): the player's name as the reports print it, the column
// heading the lists with two blanks before "Avg" share, the class-list row and
// the count of a page's lines.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "data/records.h"

class PrintText;

namespace reports {

// The text of a fixed NUL-padded record field; never reads past the array,
// even when a damaged record fills it without a NUL.
template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

// "last, first" as the reports print a player in their 32-column name field.
std::string player_name(const member_rec& player);

// player_name(player) in the name field, made without a string of its own.
void print_name_field(PrintText& out, const member_rec& player);
// The same field written at `p` (room for 32 characters) for a row's piece
// (PrintText::begin_piece), whose end gives any line feed in a damaged name
// its CR as lprintns does; returns the field's end.
char* put_name_field(char* p, const member_rec& player);

// Column heading of the rosters, class lists and pairings, ending in an empty line.
inline constexpr const char* kPlayerColumns =
    "          Name                   Player #  Points  Avg\n\n";

// Width of the name field of every player row.
inline constexpr int kNameWidth = 32;

// A class-list or pairing row: `name` in the name field, then clock number,
// points and signed average, then `end`.
void print_player_row(PrintText& out, std::string_view name, const member_rec& player,
                      const char* end = "\n");

// The lines printed on the current page of a report. A page that holds more
// than 53 counted lines is ended with a form feed at the next break_if_full().
class PageLines {
public:
    explicit PageLines(PrintText& out) : out_(&out) {}
    // Counts lines without ending the page (a block ends it as one piece).
    void add(int lines) { count_ += lines; }
    // A form feed, and a fresh count, once the page holds more than 53 lines.
    void break_if_full();
    // One printed row: counted, and the page ended if it is now full.
    void row() {
        add(1);
        break_if_full();
    }

private:
    PrintText* out_;
    int count_ = 0;
};

}  // namespace reports
