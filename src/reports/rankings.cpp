#include "reports/rankings.h"

#include <algorithm>
#include <cstring>

#include "kit/print_text.h"
#include "kit/text_fields.h"
#include "reports/player_text.h"

int CompareAverages(const member_rec* elem1, const member_rec* elem2) {
    if (elem1->avg > elem2->avg) return 1;
    if (elem1->avg < elem2->avg) return -1;
    return 0;
}

int ComparePoints(const member_rec* elem1, const member_rec* elem2) {
    return elem2->points - elem1->points;
}

namespace reports {

// A stable sort never reads outside the array, even when a damaged average
// (NaN) makes the order inconsistent.
void sort_by_average(std::vector<const member_rec*>& players) {
    std::stable_sort(players.begin(), players.end(),
                     [](const member_rec* a, const member_rec* b) { return CompareAverages(a, b) < 0; });
}

void sort_by_points(std::vector<const member_rec*>& players) {
    std::stable_sort(players.begin(), players.end(),
                     [](const member_rec* a, const member_rec* b) { return ComparePoints(a, b) < 0; });
}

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
