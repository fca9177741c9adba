/*
 * Prints a handicap list of all members for one course the user picks. HandicapList first gets the
 * league's handicaps, then checks the printer, asks for the course and prompts for paper, and
 * reads the players' records only after that, so backing out early costs no long read. The rows
 * are gathered in memory and sent as one text.
 */
#include "reports/handicap_list.h"

#include <optional>
#include <string>
#include <vector>

#include "data/handicap/player_record.h"
#include "data/reports/handicap_list.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/handicap_gate.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/pick_lists.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"

namespace {

int pick_course() {
    char** names = BuildCoursePickList();
    if (!names) return -1;
    // The window grows with the list: 5 courses give rows 6 to 12, five lines inside the border.
    // From 11 courses on the bottom stays at row 18.
    const int bottom = league.numcourses() < 12 ? league.numcourses() + 7 : 18;
    whelpushc(help::kHandicapList);
    const int n = wpickstr(6, 38, bottom, 78, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, attrs.bars.attr,
                           names, AddTitle);
    whelpclr();
    FreePickList(names);
    // Cancelling, and an index past the last course, both come back as -1.
    return n >= 0 && n < league.numcourses() ? n : -1;
}

}  // namespace

void HandicapList() {
    const std::string& dir = settings.datafilepath;
    const std::optional<handicap::LeagueHandicaps> found = HandicapsToReport();
    if (!found) return;
    const handicap::LeagueHandicaps& h = *found;
    if (league.numcourses() == 0) {
        Error("No courses found on file", 20, 1);
        return;
    }
    PrintSequence print(kPrinterFault3s);
    if (!print.ready()) return;
    const int n = pick_course();
    if (n < 0) return;
    const course_rec course = league.courses[static_cast<std::size_t>(n)];
    if (!print.prompt()) return;
    print.close_prompt();
    // Every player's record is read: in a large league that takes a moment,
    // so the notice stands while it does.
    print.notice(reports::kHandicapListNotice);
    std::vector<reports::HandicapRow> rows;
    rows.reserve(league.members.size());
    for (const member_rec& m : league.members) {
        const std::vector<handicap::Entry> entries = handicap::read_player_entries(dir, m.clocknum, h.basis);
        reports::HandicapRow r;
        // The row points into league.members, which must not change before the text is built.
        r.player = &m;
        // The last entry supplies the figures; a player without entries is still listed, with the
        // row's default values.
        if (!entries.empty()) {
            r.index10 = entries.back().index10;
            r.scores = entries.back().record;
        }
        rows.push_back(r);
    }
    const std::string bytes = reports::handicap_list_text(
        settings.headerstr, rows, course, handicap::course_terms(h.courses, std::string(field_text(course.course_name))));
    print.send(bytes, "Handicap List");
}
