/*
 * Prints one member's handicap record, chosen from a pick list. HandicapRecord runs straight down:
 * handicap data must be found, the printer must be ready, a member must be picked and the paper
 * prompt accepted, and a step that fails returns before the entries are read or the text is sent.
 */
#include "roster/handicap_record.h"

#include <optional>
#include <string>
#include <vector>

#include "data/handicap/player_record.h"
#include "data/reports/handicap_record.h"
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

int pick_player() {
    // The list shows at most 11 names between its borders: 5 members give height 6 and rows 10 to
    // 16, 11 or more give height 12 and rows 10 to 22.
    const int height = league.nummembers() < 12 ? league.nummembers() + 1 : 12;
    msvbounds(11, height + 9);
    mshbounds(12, 47);
    whelpushc(help::kHandicapRecord);
    const int n = wpickfn(10, 12, height + 10, 47, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr,
                          attrs.bars.attr, league.nummembers(), MemberPickEntry, AddTitle);
    whelpclr();
    msvbounds(5, 23);
    mshbounds(0, 79);
    // An index outside the member list becomes -1, so HandicapRecord needs only its sign test
    // before indexing league.members.
    return n >= 0 && n < league.nummembers() ? n : -1;
}

}  // namespace

void HandicapRecord() {
    const std::string& dir = settings.datafilepath;
    const std::optional<handicap::LeagueHandicaps> found = HandicapsToReport();
    if (!found) return;
    const handicap::LeagueHandicaps& h = *found;
    PrintSequence print(kPrinterFault3s);
    if (!print.ready()) return;
    const int n = pick_player();
    if (n < 0) return;
    const member_rec player = league.members[static_cast<std::size_t>(n)];
    if (!print.prompt()) return;
    print.close_prompt();
    const std::vector<handicap::Entry> entries = handicap::read_player_entries(dir, player.clocknum, h.basis);
    const std::string bytes = reports::handicap_record_text(settings.headerstr, player, entries, h.rules,
                                                            h.basis ? h.basis->stamp : std::string());
    print.notice(reports::kHandicapRecordNotice);
    print.send(bytes, "Handicap Record");
}
