#include "reports/select_list.h"
#include "ui/league.h"

#include <new>
#include <string>

#include "reports/entry_codes.h"
#include "ui/pick_lists.h"
#include "kit/kit.h"
#include "kit/printer.h"
#include "data/reports/class_lists.h"
#include "data/reports/pairings.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"

namespace {

void clear_marks() {
    for (member_rec& m : league.members) m.other_info = 0;
}

// The marks are only meaningful while the dialog runs: they go on every way
// out, so no later dialog finds a stale tick.
struct MarksCleared {
    ~MarksCleared() { clear_marks(); }
};

// The pick list's strings, released on every way out.
struct PickStrings {
    char** names = nullptr;
    ~PickStrings() { FreePickList(names); }
};

// One report's bytes to the printer, tested again first; a printer that
// gives out part way is told with the report's own message.
void send(const std::string& bytes, const char* title) {
    PrintSequence print(kPrinterFault3s);
    if (print.ready()) print.send(bytes, title);
}

void pairing_list(const std::vector<const member_rec*>& list, int group_size) {
    if (!reports::enough_players(static_cast<int>(list.size()), group_size)) {
        Error(reports::too_few_message(group_size), 30, 1);
        return;
    }
    // On a night that uses entry codes each group gets its code first.
    std::vector<std::vector<std::int32_t>> groups;
    for (const std::vector<int>& group : reports::pairing_groups(static_cast<int>(list.size()), group_size).groups) {
        groups.emplace_back();
        for (int i : group) groups.back().push_back(list[static_cast<std::size_t>(i)]->clocknum);
    }
    const auto codes = SheetCodes(groups);
    if (!codes) return;
    const text::LocalTime now = kit::terminal().now();
    if (group_size == 4) send(reports::foursome_list_text(list, settings.headerstr, now, *codes), "Foursome List");
    else send(reports::fivesome_list_text(list, settings.headerstr, now, *codes), "Fivesome List");
}

// Ticks or unticks the player at `at`, in his record and in his pick entry.
void toggle(std::size_t at, char* entry, int& numselected) {
    member_rec& m = league.members[at];
    if (m.other_info == 1) {
        m.other_info = 0;
        entry[1] = ' ';
        --numselected;
    } else {
        m.other_info = 1;
        entry[1] = kTickMark;
        ++numselected;
    }
}

}  // namespace

void AddListTitle() {
    wtitle(" Select Players for Report ", TLEFT, attrs.borders.attr);
    OpenSound();
    wshadow(attrs.shadow.attr);
}

bool ChoosePlayers(PrintSequence& print, std::vector<const member_rec*>& chosen) {
    int numselected = 0;
    if (!print.ready()) return false;
    clear_marks();
    const int count = league.nummembers();
    if (count == 0) {
        Error("No Members found on file", 30, 1);
        return false;
    }
    MarksCleared marks;
    {
        PickStrings pick;
        pick.names = BuildMemberPickList();
        if (!pick.names) return false;
        const int wbottom = count < 12 ? count + 1 : 12;
        for (;;) {
            msvbounds(7, wbottom + 5);
            mshbounds(42, 77);
            wpickkeycol(kMemberMarkArea);
            const int namenum = wpickstr(6, 42, wbottom + 6, 77, BOX_DOUBLE, attrs.borders.attr,
                                         attrs.windows.attr, attrs.bars.attr, pick.names,
                                         AddListTitle);
            msvbounds(5, 23);
            mshbounds(0, 79);
            if (namenum < 0 || namenum >= count) break;
            // The list opens again with its bar on the first entry; these
            // Downs, read before the keyboard, bring it to the next player.
            for (int i = 0; i <= namenum; ++i) kbput(key::Down);
            toggle(static_cast<std::size_t>(namenum), pick.names[namenum], numselected);
        }
    }
    if (numselected == 0) return false;

    try {
        chosen = reports::selected_by_average(league);
    } catch (const std::bad_alloc&) {
        Error("Cannot allocate memory for sorting list", 20, 1);
        return false;
    }
    return true;
}

void BuildSelectList(int whichlist) {
    PrintSequence print(kPrinterFault3s);
    std::vector<const member_rec*> sortarray;
    if (!ChoosePlayers(print, sortarray)) return;
    if (!print.prompt()) return;
    switch (whichlist) {
    case kAbcdList: ABCDList(sortarray, 4); break;
    case kAbcdeList: ABCDList(sortarray, 5); break;
    case kFoursomeList: FoursomeList(sortarray); break;
    case kFivesomeList: FivesomeList(sortarray); break;
    default: Error("Wrong Parameter passed to list function", 20, 1); break;
    }
}

void ABCDList(const std::vector<const member_rec*>& list, int num_of_groups) {
    send(reports::abcd_list_text(list, num_of_groups, settings.headerstr, kit::terminal().now()),
         num_of_groups == 4 ? "ABCD Player List" : "ABCDE Player List");
}

void FoursomeList(const std::vector<const member_rec*>& list) { pairing_list(list, 4); }

void FivesomeList(const std::vector<const member_rec*>& list) { pairing_list(list, 5); }

void ABCDCaller() { BuildSelectList(kAbcdList); }

void ABCDECaller() { BuildSelectList(kAbcdeList); }

void FoursomeCaller() { BuildSelectList(kFoursomeList); }

void FivesomeCaller() { BuildSelectList(kFivesomeList); }
