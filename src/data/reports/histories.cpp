/*
 * Turns the lines of a score file into cards and prints them as blocks of text. history_cards does
 * the reading and knows nothing of printing; the section and single-block functions both go
 * through print_block, so a card looks the same in either. Points are computed while printing, so
 * a changed points table shows up in old cards too.
 */
#include "data/reports/histories.h"

#include "data/score_line.h"
#include "text/print_text.h"
#include "data/reports/card_points.h"
#include "data/reports/player_text.h"
#include "text/text_fields.h"


namespace reports {

namespace {

// Folds only A to Z; any other byte, accented letters included, must match exactly.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void print_block(PrintText& out, const score_rec& card, const int (&points_eq)[5]) {
    const CardTotals t = card_totals(card, points_eq);
    const int* s = card.r_score;
    const int* p = card.r_par;
    const int* h = t.hole_points;
    out.lprintns(card.course_name, kNameWidth);
    // The date and time go out whole: a hand-edited file may hold words long
    // enough for one formatted piece to be cut short of its line end.
    std::string& slope = out.begin_piece();
    text::append_fixed(slope, static_cast<double>(card.r_slope), 1);
    slope += " -  ";
    out.end_piece();
    // Going through c_str() ends the text at its first NUL, should the stored string hold one.
    out.put(std::string_view(card.play_date.c_str()));
    out.put("  ");
    out.put(std::string_view(card.play_time.c_str()));
    out.put("\n");
    // Each line one piece, as lprintf made it.
    const auto line = [&out](const char* label, const int* holes, long long total, const char* end) {
        std::string& piece = out.begin_piece();
        append_hole_line(piece, label, holes, total);
        piece += end;
        out.end_piece();
    };
    line("Par   ", p, t.partot, "\n");
    line("Score ", s, t.totscore, "\n");
    line("Points", h, t.pointtot, "\n\n");
}

}  // namespace

std::vector<score_rec> history_cards(ScoreReader& in) {
    std::vector<score_rec> cards;
    std::string line;
    while (in.next_line(line)) {
        // A fresh record for each line, so values from a line that failed partway cannot leak into
        // the next card.
        score_rec card;
        if (ReadScoreRec(line, card)) cards.push_back(std::move(card));
    }
    return cards;
}

bool same_course(std::string_view stored, std::string_view chosen) {
    // Equal lengths are settled first, which lets the loop index both texts with one counter and
    // keeps a name from matching a longer one that starts with it.
    if (stored.size() != chosen.size()) return false;
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (fold(stored[i]) != fold(chosen[i])) return false;
    return true;
}

std::string history_block_text(const score_rec& card, const int (&points_eq)[5]) {
    PrintText out;
    print_block(out, card, points_eq);
    return out.release();
}

std::string history_section_text(const std::string& header, const char* title,
                                 const member_rec& player, const std::vector<score_rec>& cards,
                                 const int (&points_eq)[5],
                                 const std::optional<std::string>& only_course) {
    PrintText out;
    const std::string last(field_text(player.last_name));
    const std::string first(field_text(player.first_name));
    out.lprintf("\n\n%s%s%s, %s\n\n\n", header.c_str(), title, last.c_str(), first.c_str());
    int numlines = 0;
    for (const score_rec& card : cards) {
        // Cards of other courses are skipped before the line count, so page breaks depend only on
        // the blocks printed.
        if (only_course && !same_course(card.course_name, *only_course)) continue;
        print_block(out, card, points_eq);
        // Five lines a block: the 11th block of a page ends it.
        numlines += 5;
        // Ten blocks make 50 lines, which still passes; the eleventh makes 55 and ends the page.
        if (numlines > 50) {
            out.formfeed();
            numlines = 0;
        }
    }
    out.formfeed();
    return out.release();
}

}  // namespace reports
