/*
 * Builds a roster's text from the league's member list. One test, roster_prints, picks the players
 * for both the pointer list and the printed rows, so the two agree in content and order.
 */
#include "data/reports/rosters.h"

#include "text/print_text.h"
#include "data/reports/player_text.h"
#include "text/text_fields.h"


namespace reports {

const char* roster_title(int whichone) {
    return whichone == kEveryPlayer ? " - Full Roster" : " - Member Roster";
}

// A selector that is neither constant matches nobody, which leaves a roster of headings alone.
bool roster_prints(const member_rec& player, int whichone) {
    return whichone == kEveryPlayer || (whichone == kLeagueMembers && player.status == 1);
}

// The pointers refer to the league's own records, so they must not outlive it.
std::vector<const member_rec*> roster_players(const League& league, int whichone) {
    std::vector<const member_rec*> players;
    for (const member_rec& m : league.members)
        if (roster_prints(m, whichone)) players.push_back(&m);
    return players;
}

std::string roster_text(const League& league, int whichone, const std::string& header,
                        const std::function<void(const member_rec&)>& before_row) {
    PrintText out;
    out.lprintf("\n\n          %s%s\n\n\n", header.c_str(), roster_title(whichone));
    out.put(kPlayerColumns);
    PageLines page(out);
    for (const member_rec& m : league.members) {
        if (!roster_prints(m, whichone)) continue;
        // Calling an empty std::function throws, hence the test.
        if (before_row) before_row(m);
        print_name_field(out, m);
        // "%9ld   %2d   %+-.2f\n"
        std::string& row = out.begin_piece();
        text::append_int(row, m.clocknum, {.width = 9});
        row += "   ";
        text::append_int(row, m.points, {.width = 2});
        row += "   ";
        // An average of 3.5 prints as +3.50.
        text::append_fixed(row, static_cast<double>(m.avg), 2, {.left = true, .plus = true});
        row += '\n';
        out.end_piece();
        // Skipped players never count towards the page.
        page.row();
    }
    // Unconditional, so even a roster without rows ends its page.
    out.formfeed();
    return out.release();
}

}  // namespace reports
