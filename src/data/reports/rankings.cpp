#include "data/reports/rankings.h"

#include <algorithm>

#include "data/ranking_order.h"
#include "text/print_text.h"
#include "data/reports/player_text.h"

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
        out.lprintns(player_name(*m), kNameWidth);
        out.lprintf("%9ld   %2d   %+6.2f %c\n", static_cast<long>(m->clocknum), m->points,
                    static_cast<double>(m->avg), m->status != 0 ? '*' : ' ');
        page.row();
    }
    out.formfeed();
    return out.bytes();
}

}  // namespace reports
