#include "reports/rotating_pairs.h"

#include "data/file_names.h"
#include "data/rotation/draw.h"
#include "data/rotation/rotation_report.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "reports/entry_codes.h"
#include "reports/select_list.h"
#include "sys/file_io.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/commit_change.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"

namespace {

constexpr const char* kTooFew = "Not enough players have been selected";
constexpr const char* kNotKept = "Cannot save the pairings - FRLPAIRS.DAT not written";

// The "Group Size" menu: 4 or 5 players a group, -1 for Esc.
int group_size() {
    const int window = OpenWindow(12, 20, 15, 40, BOX_DOUBLE, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    if (window == 0) return -1;
    wtitle(" Group Size ", TLEFT, attrs.windows.attr);
    wmenubegc();
    wmenuitem(0, 1, "    Foursomes     ", 'F', 4, 0, nullptr, help::kRotatingPairs);
    // V is the letter here because F already picks Foursomes.
    wmenuitem(1, 1, "    FiVesomes     ", 'V', 5, 0, nullptr, help::kRotatingPairs);
    wmenuend(4, M_VERT, 0, 0, attrs.windows.attr, attrs.Qsel.attr, attrs.nosel.attr,
             attrs.bars.attr);
    const int chosen = wmenuget();
    wclosewin(window);
    return chosen == 4 || chosen == 5 ? chosen : -1;
}

// The round written into the history file, replacing the same day's round;
// the file is replaced whole, so a crash leaves the old history or the new.
bool keep_round(const rotation::Round& round) {
    const std::string path = settings.datafilepath + kPairingHistoryName;
    std::string old;
    if (file_io::exists(path)) {
        auto bytes = file_io::read_file(path, rotation::kMaxHistoryBytes * 2);
        if (!bytes) return false;   // never replace a history that could not be read
        old = std::move(*bytes);
    }
    // Through the change door, so that keeping a round can be taken back.
    door::Plan plan("Pairings of " + round.date + " kept for the record");
    return door::replace_whole(plan, LeaguePlaces(), kPairingHistoryName, rotation::record_round(old, round)) &&
           CommitChange(plan).made();
}

}  // namespace

void RotatingPairsCaller() {
    PrintSequence print(kPrinterFault3s);
    std::vector<const member_rec*> chosen;
    if (!ChoosePlayers(print, chosen)) return;
    if (chosen.size() < 3) {
        Error(kTooFew, 30, 1);
        return;
    }
    const int size = group_size();
    if (size < 0) return;
    if (!print.prompt()) return;

    const text::LocalTime now = kit::terminal().now();
    const std::string date = rotation::history_date(now);
    const std::vector<rotation::Player> players = rotation::players_of(chosen);
    rotation::DrawOptions options;
    options.group_size = size;
    options.time_limit = rotation::kProgramTimeLimit;
    const rotation::Draw draw =
        rotation::draw_round(players, rotation::read_history_file(settings.datafilepath + kPairingHistoryName).rounds, date, options);
    // On a night that uses entry codes each group gets its code first.
    std::vector<std::vector<std::int32_t>> groups;
    for (const std::vector<int>& group : draw.groups) {
        groups.emplace_back();
        for (int i : group) groups.back().push_back(players[static_cast<std::size_t>(i)].clock);
    }
    const auto codes = SheetCodes(groups);
    if (!codes) return;
    const std::string bytes = rotation::rotating_pairs_text(chosen, draw, settings.headerstr, now, *codes);
    if (!print.send(bytes, "Rotating Pairs")) return;
    print.close_prompt();

    whelpushc(help::kRotatingPairs);
    const int keep = YesNoBox(14, 20, " Keep these pairings for the record? ", 1);
    whelpclr();
    if (keep == 1 && !keep_round(rotation::round_of(draw, players, date))) Error(kNotKept, 30, 1);
}
