#include "data/reports/rankings.h"

#include <algorithm>
#include <cstring>

#include "data/ranking_order.h"
#include "text/print_text.h"
#include "data/reports/player_text.h"
#include "text/text_fields.h"


namespace reports {

const char* rank_notice(int whichlist) {
    return whichlist != kPointsRanking ? "Now printing the average ranking data"
                                       : "Now printing the points ranking data";
}

std::string rank_list_text(const League& league, int whichlist, const std::string& header) {
    std::vector<const member_rec*> sortarray;
    sortarray.reserve(league.members.size());
    for (const member_rec& m : league.members) sortarray.push_back(&m);

    PrintText out;
    // A row is 59 bytes with its CR LF; a form feed follows every 54 rows.
    out.reserve(league.members.size() * 60 + 512);
    if (whichlist != kPointsRanking) {
        sort_by_average(sortarray);
        out.lprintf("                %s%s", header.c_str(), " - Averages Ranking\n");
    } else {
        sort_by_points(sortarray);
        out.lprintf("                %s%s", header.c_str(), " - Points Ranking\n");
    }
    out.put("                              * Denotes League Member\n\n");
    out.put("          Name                   Player #  Points   Avg\n\n");
    PageLines page(out);
    for (const member_rec* m : sortarray) {
        // The name field, then "%9ld   %2d   %+6.2f %c\n", made in a buffer of
        // its own and handed over as one piece.
        char row[kNameWidth + 2 * text::kMaxBody + 16];
        char* p = put_name_field(row, *m);
        p = text::put_int(p, m->clocknum, {.width = 9});
        p = static_cast<char*>(std::memcpy(p, "   ", 3)) + 3;
        p = text::put_int(p, m->points, {.width = 2});
        p = static_cast<char*>(std::memcpy(p, "   ", 3)) + 3;
        p = text::put_fixed(p, static_cast<double>(m->avg), 2, {.width = 6, .plus = true});
        *p++ = ' ';
        *p++ = m->status != 0 ? '*' : ' ';
        *p++ = '\n';
        out.begin_piece().append(row, p);
        out.end_piece();
        page.row();
    }
    out.formfeed();
    return out.release();
}

}  // namespace reports
