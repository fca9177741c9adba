/*
 * Turns a finished draw into the printed text of a round. players_of keeps the order of the
 * selection, so an index in a drawn group also finds the full member record in `selection`; the
 * report needs the same list, in the same order, as the draw had. Each group is written out first
 * and its line count then given to the page counter, which settles the page breaks.
 */
#include "data/rotation/rotation_report.h"

#include "text/clock_text.h"
#include "text/print_text.h"
#include "data/reports/pairings.h"
#include "data/reports/player_text.h"

namespace rotation {

namespace {

// "no pair has met before", "1 of its 6 pairs has met before", "all 6 pairs
// have met before".
std::string pairs_line(int met, int size) {
    // Each pair counts once: 4 players give 4 * 3 / 2 = 6, a single player 0. The test for met ==
    // 0 comes first, so a group of one reads "no pair has met before", not "all 0 pairs".
    const int pairs = size * (size - 1) / 2;
    if (met == 0) return "no pair has met before";
    if (met == pairs) return pairs == 1 ? "its pair has met before" : "all " + std::to_string(pairs) + " pairs have met before";
    return std::to_string(met) + " of its " + std::to_string(pairs) + " pairs " + (met == 1 ? "has" : "have") +
           " met before";
}

}  // namespace

std::vector<Player> players_of(const std::vector<const member_rec*>& selection) {
    std::vector<Player> players;
    for (const member_rec* m : selection) players.push_back({m->clocknum, m->avg});
    return players;
}

std::string rotating_pairs_text(const std::vector<const member_rec*>& selection, const Draw& draw,
                                const std::string& header, const text::LocalTime& now,
                                const std::vector<std::string>& codes) {
    if (draw.groups.empty()) return {};
    PrintText out;
    out.lprintf("\n         %s - Rotating Pairs\n", header.c_str());
    out.lprintf("%s%s   %s\n\n", "                           ", format_date(now).c_str(),
                format_time(1, now).c_str());
    out.put(reports::kPlayerColumns);
    reports::PageLines page(out);
    for (std::size_t g = 0; g < draw.groups.size(); ++g) {
        const std::vector<int>& group = draw.groups[g];
        // A group past the end of met_before is printed as having no pair met.
        const int met = g < draw.met_before.size() ? draw.met_before[g] : 0;
        out.lprintf("Group %zu: %s\n", g + 1, pairs_line(met, static_cast<int>(group.size())).c_str());
        for (std::size_t c = 0; c < group.size(); ++c) {
            const member_rec& m = *selection[static_cast<std::size_t>(group[c])];
            reports::print_player_row(out, std::string(1, static_cast<char>('A' + c)) + " - " + reports::player_name(m), m);
        }
        const bool coded = g < codes.size();
        if (coded) out.put(reports::entry_code_line(codes[g]));
        out.put("\n");
        // A group of 4 counts 6 lines, or 7 with its entry code.
        page.add(static_cast<int>(group.size()) + 2 + (coded ? 1 : 0));
        page.break_if_full();
    }
    out.formfeed();
    return out.bytes();
}

}  // namespace rotation
