/*
 * Builds the entry code sheet as one string: a heading, then each group's number, phone code and
 * player rows. Groups hold only clock numbers, so the members are first indexed by clock number
 * and each player is looked up there. A running line count decides, after each whole group,
 * whether a form feed follows.
 */
#include "data/reports/entry_codes_report.h"

#include <unordered_map>

#include "data/reports/pairings.h"
#include "data/reports/player_text.h"
#include "text/clock_text.h"
#include "text/print_text.h"

namespace reports {

std::string entry_codes_text(const std::vector<const entry_codes::Line*>& groups,
                             const std::vector<member_rec>& members, const std::string& header,
                             const text::LocalTime& now) {
    if (groups.empty()) return {};
    // emplace keeps the first member when two share a clock number. The pointers lead into
    // members, so nothing is copied.
    std::unordered_map<std::int32_t, const member_rec*> by_clock;
    for (const member_rec& m : members) by_clock.emplace(m.clocknum, &m);
    PrintText out;
    out.lprintf("\n         %s - Entry Codes\n", header.c_str());
    out.lprintf("%s%s   %s\n\n", "                           ", format_date(now).c_str(),
                format_time(1, now).c_str());
    out.lprintf("Each group's players post their cards from a phone with its code,\n");
    out.lprintf("good on %s only.\n\n", groups.front()->date.c_str());
    out.put(kPlayerColumns);
    PageLines page(out);
    page.add(3);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        out.lprintf("Group %zu\n", g + 1);
        out.put(entry_code_line(groups[g]->code));
        for (std::size_t c = 0; c < groups[g]->players.size(); ++c) {
            const std::int32_t clock = groups[g]->players[c];
            const std::string letter = std::string(1, static_cast<char>('A' + c)) + " - ";
            if (const auto found = by_clock.find(clock); found != by_clock.end()) {
                print_player_row(out, letter + player_name(*found->second), *found->second);
            } else {
                out.lprintns(letter + "(not on file)", kNameWidth);
                out.lprintf("%9ld\n", static_cast<long>(clock));
            }
        }
        out.put("\n");
        // Three beyond the players: the group line, the code line and the blank. Groups of four
        // count 7 each, so the first page ends after eight of them (3 + 56 = 59, past 53).
        page.add(static_cast<int>(groups[g]->players.size()) + 3);
        page.break_if_full();
    }
    out.formfeed();
    return out.release();
}

}  // namespace reports
