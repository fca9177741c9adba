/*
 * Prints the ticked players split into consecutive lettered classes. The list is sorted once,
 * lowest average first, and class_sizes only says where to cut it, so class A is simply the front
 * of the list. One running index and one page counter carry through all the classes.
 */
#include "data/reports/class_lists.h"

#include "text/clock_text.h"
#include "text/print_text.h"
#include "data/reports/player_text.h"
#include "data/reports/rankings.h"
#include "data/ranking_order.h"

namespace reports {

std::vector<const member_rec*> selected_by_average(const League& league) {
    std::vector<const member_rec*> list;
    // The result points into league.members, so it holds only while that vector is neither resized
    // nor destroyed.
    for (const member_rec& m : league.members)
        if (m.other_info == 1) list.push_back(&m);
    sort_by_average(list);
    return list;
}

std::vector<int> class_sizes(int elems, int classes) {
    std::vector<int> sizes;
    if (classes < 1 || elems < 0) return sizes;
    const int base = elems / classes;
    const int moddiv = elems % classes;
    // Ten players in four classes give base 2 and moddiv 2, so the sizes are 3, 3, 2, 2 and add up
    // to elems.
    for (int i = 1; i <= classes; ++i) sizes.push_back(i <= moddiv ? base + 1 : base);
    return sizes;
}

std::string abcd_list_text(const std::vector<const member_rec*>& list, int num_of_groups,
                           const std::string& header, const text::LocalTime& now) {
    PrintText out;
    const std::vector<int> sizes = class_sizes(static_cast<int>(list.size()), num_of_groups);
    if (sizes.empty()) return {};
    const std::string date = format_date(now);
    const std::string time = format_time(1, now);
    PageLines page(out);
    std::size_t totout = 0;
    for (int i = 0; i < num_of_groups; ++i) {
        const char letter = static_cast<char>('A' + i);
        out.lprintf("\n              %s%s%s%s\n", header.c_str(), " - ABCD",
                    num_of_groups == 5 ? "E" : "", " Player List");
        out.lprintf("%s %c %s - %s   %s\n\n", "                   ", letter, " Players",
                    date.c_str(), time.c_str());
        out.put(kPlayerColumns);
        // totout is not reset between classes; since the sizes add up to list.size(), it never
        // runs past the list.
        for (int row = 0; row < sizes[static_cast<std::size_t>(i)]; ++row, ++totout) {
            const member_rec& m = *list[totout];
            // The name goes out whole and then is padded or cut, as a row does.
            print_player_row(out, player_name(m), m);
            page.row();
        }
    }
    out.formfeed();
    return out.release();
}

}  // namespace reports
