/*
 * Turns a list of players into groups by position alone, then prints the groups, the players left
 * over and, where given, each group's entry code. The arithmetic works on indices and never looks
 * at an average, so the caller must pass the list already sorted. The foursome and fivesome sheets
 * differ only in group size, indent and wording, and share one printing routine.
 */
#include "data/reports/pairings.h"

#include "data/entry_codes.h"
#include "text/clock_text.h"
#include "text/print_text.h"
#include "data/reports/player_text.h"

namespace reports {

Pairing pairing_groups(int elems, int group_size) {
    Pairing pairing;
    // Too few players means no groups and everyone left out. The test on group_size also keeps the
    // division below from dividing by zero.
    if (group_size < 1 || elems < group_size) {
        for (int i = 0; i < elems; ++i) pairing.left_out.push_back(i);
        return pairing;
    }
    // With 10 players in fours p is 2: group 0 takes indices 0, 3, 4, 7 and group 1 takes 1, 2, 5,
    // 6. Indices 8 and 9 are left out.
    const int p = elems / group_size;
    for (int k = 0; k < p; ++k) {
        std::vector<int> group;
        // Classes alternate direction so the best of one class plays with the
        // weakest of the next.
        for (int c = 0; c < group_size; ++c)
            group.push_back(c % 2 == 0 ? c * p + k : (c + 1) * p - 1 - k);
        pairing.groups.push_back(std::move(group));
    }
    for (int i = group_size * p; i < elems; ++i) pairing.left_out.push_back(i);
    return pairing;
}

bool enough_players(int elems, int group_size) {
    // The size is tested first, so a zero group_size never reaches the division.
    return group_size >= 1 && elems / group_size >= 1;
}

const char* too_few_message(int group_size) {
    return group_size == 5 ? "Not enough members have been selected"
                           : "Not enough players have been selected";
}

namespace {

// Returns an empty string when no group can be made, so not even the left-out section is printed
// then.
std::string groups_text(const std::vector<const member_rec*>& list, int group_size,
                        const char* indent, const char* title, const char* which,
                        const std::string& header, const text::LocalTime& now,
                        const std::vector<std::string>& codes) {
    const Pairing pairing = pairing_groups(static_cast<int>(list.size()), group_size);
    if (pairing.groups.empty()) return {};
    PrintText out;
    out.lprintf("\n%s%s%s\n", indent, header.c_str(), title);
    out.lprintf("%s%s   %s\n\n", "                           ", format_date(now).c_str(),
                format_time(1, now).c_str());
    out.put(kPlayerColumns);
    PageLines page(out);
    for (std::size_t k = 0; k < pairing.groups.size(); ++k) {
        const std::vector<int>& group = pairing.groups[k];
        // codes may be shorter than the groups; a group past its end is printed as on a night
        // without codes.
        const bool coded = k < codes.size();
        for (std::size_t c = 0; c < group.size(); ++c) {
            const member_rec& m = *list[static_cast<std::size_t>(group[c])];
            const std::string name = std::string(1, static_cast<char>('A' + c)) + " - " + player_name(m);
            const bool last = c + 1 == group.size();
            // The last row's extra line end leaves a blank line, counted too.
            print_player_row(out, name, m, last && !coded ? "\n\n" : "\n");
            page.add(last ? 3 : 1);
        }
        if (coded) {
            out.put(entry_code_line(codes[k]));
            out.put("\n");
            // The code line makes a foursome count 7 instead of 6, so a page ends after the 8th
            // group (56) and not the 9th (54). The blank line was already counted with the last
            // player.
            page.add(1);
        }
        page.break_if_full();
    }
    // These rows are not added to the page count, so no form feed falls among them. They carry no
    // class letter, since these players belong to no class.
    if (!pairing.left_out.empty()) {
        out.lprintf("The following players were left out of the %s list because\n", which);
        out.put("an odd number of players were selected:\n\n");
        for (int i : pairing.left_out) {
            const member_rec& m = *list[static_cast<std::size_t>(i)];
            print_player_row(out, player_name(m), m);
        }
    }
    out.formfeed();
    return out.release();
}

}  // namespace

std::string foursome_list_text(const std::vector<const member_rec*>& list,
                               const std::string& header, const text::LocalTime& now,
                               const std::vector<std::string>& codes) {
    return groups_text(list, 4, "         ", " - Foursome List", "foursome", header, now, codes);
}

std::string fivesome_list_text(const std::vector<const member_rec*>& list,
                               const std::string& header, const text::LocalTime& now,
                               const std::vector<std::string>& codes) {
    return groups_text(list, 5, "             ", " - Fivesome List", "fivesome", header, now, codes);
}

// The entry codes report prints this same line, so a change here alters both sheets.
std::string entry_code_line(const std::string& code) {
    return "    Phone entry code: " + entry_codes::shown(code) + "\n";
}

}  // namespace reports
