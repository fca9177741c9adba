/*
 * Prints one player's cards in the order given, each as a table row followed by the wrapped
 * explanation of what it did to his index. The summary at the top comes from the last entry, while
 * the marks on the rows come from a separate list of the positions the index uses now. Both depend
 * on the entries being in playing order, newest last. Page breaks are taken only between cards.
 */
#include "data/reports/handicap_record.h"

#include <algorithm>

#include "data/handicap/explain.h"
#include "data/handicap/numbers.h"
#include "data/reports/player_text.h"
#include "text/print_text.h"

namespace reports {

namespace {

// The column headings and the cards share this format, which keeps them aligned. Number columns
// are strings so that "--" can stand for a missing value, and a course name is cut at 20
// characters.
constexpr const char* kRow = "%3s%c %-10s  %-20.20s %5s %4s %4s %4s %6s %5s %6s%c\n";
constexpr std::size_t kWhyWidth = 72;

const char* on_off(bool on) { return on ? "on" : "off"; }

}  // namespace

// Looks back from at + width for a blank, so a piece may fill the width exactly: "aaa bbb ccc" at
// width 7 gives "aaa bbb" and "ccc". A word longer than the width is cut in the middle. Blanks at
// a cut are dropped, and empty text gives no pieces. width must be at least 1, or the cut could
// not move forward.
std::vector<std::string> wrap_words(const std::string& text, std::size_t width) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.size() - at <= width) {
            pieces.push_back(text.substr(at));
            break;
        }
        std::size_t cut = text.rfind(' ', at + width);
        if (cut == std::string::npos || cut <= at) cut = at + width;
        pieces.push_back(text.substr(at, cut - at));
        at = cut;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    return pieces;
}

std::string handicap_record_text(const std::string& header, const member_rec& player,
                                 const std::vector<handicap::Entry>& entries, const handicap::Rules& rules,
                                 const std::string& turned_on) {
    using handicap::Entry;
    PrintText out;
    PageLines lines(out);
    // The last entry carries the current index and count of scores; it may have no index yet.
    const std::string now =
        !entries.empty() && entries.back().index10 ? handicap::index_text(*entries.back().index10) : "none yet";
    const int scores = entries.empty() ? 0 : entries.back().record;
    out.lprintf("                %s - Handicap Record\n", header.c_str());
    out.lprintf("          %s (I.D. %ld)\n", player_name(player).c_str(), static_cast<long>(player.clocknum));
    out.lprintf("          Handicap index (league, nine holes): %s, %d %s on record\n",
                now.c_str(), scores, scores == 1 ? "score" : "scores");
    out.lprintf("          Allowance %d%%, %d recent scores considered, caps %s, reduction %s\n\n", rules.allowance,
                rules.scores, on_off(rules.caps), on_off(rules.reduction));
    out.lprintf(kRow, "#", ' ', "Date", "Course", "Gross", "Hcp", "Net", "Adj", "Rating", "Slope", "Diff", ' ');
    out.put("\n");
    lines.add(7);
    if (entries.empty()) {
        out.put("     No cards on record.\n");
        lines.add(1);
    }
    // These are positions in entries, compared with k below, not the card numbers printed, which
    // start at 1.
    const std::vector<std::size_t> used = handicap::used_now(entries);
    bool replayed = false;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        replayed |= e.kind == 'R';
        const std::string place = std::to_string(k + 1);
        const std::string hcp = e.playing_hcp ? handicap::strokes_text(*e.playing_hcp) : "--";
        // Net is worked out from the number, not from its printed text: 40 strokes with a playing
        // handicap of 6 give 34.
        const std::string net = e.playing_hcp ? std::to_string(e.gross - *e.playing_hcp) : "--";
        const std::string diff = e.diff10 ? handicap::tenths_text(*e.diff10) : "--";
        const bool mark = std::find(used.begin(), used.end(), k) != used.end();
        out.lprintf(kRow, place.c_str(), e.kind == 'R' ? 'R' : ' ', e.date.c_str(), e.course.c_str(),
                    std::to_string(e.gross).c_str(), hcp.c_str(), net.c_str(), std::to_string(e.adjusted).c_str(),
                    handicap::tenths_text(e.rating10).c_str(), std::to_string(e.slope).c_str(), diff.c_str(),
                    mark ? '*' : ' ');
        const std::vector<std::string> why = wrap_words(handicap::change_text(entries, k), kWhyWidth);
        for (std::size_t i = 0; i < why.size(); ++i) out.lprintf("%s%s\n", i == 0 ? "      " : "        ", why[i].c_str());
        // The card's row and its explanation are counted together before the check, so they stay
        // on one page. At 53 lines, a card with three explanation lines brings the count to 57
        // before the form feed.
        lines.add(1 + static_cast<int>(why.size()));
        lines.break_if_full();
    }
    out.put("\n");
    out.put("  *: used in the index now.  Hcp: playing handicap, the course handicap\n");
    out.put("  times the allowance.  Net: strokes less Hcp.  Adj: adjusted gross, each\n");
    out.put("  hole at most net double bogey.  Diff: (113 / slope) x (Adj - rating).\n");
    if (replayed)
        out.lprintf("  R: worked out when handicaps were turned on, %s, with that day's course data.\n",
                    turned_on.substr(0, 10).c_str());
    out.formfeed();
    return out.release();
}

}  // namespace reports
