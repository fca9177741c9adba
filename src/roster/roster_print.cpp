#include "roster/roster_print.h"
#include "ui/league.h"

#include <functional>

#include "kit/kit.h"
#include "kit/printer.h"
#include "data/reports/player_text.h"
#include "data/reports/rosters.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"

namespace {

// The message window's inside line from column 1 to its right edge.
constexpr std::size_t kDiagLineWidth = 53;

// How long each printed player stands in the diagnostic window.
constexpr unsigned kDiagPauseMs = 100;

// The message window (rows 15 to 17) left open for the caller; its handle, or
// 0 when it could not be opened, so nobody else's window is closed later.
int OpenMessageWindow(const char* text) {
    const int below = whandle();
    Error(text, 0, 0);
    const int handle = whandle();
    return handle != below ? handle : 0;
}

void RunRoster(std::int16_t whichone) {
    PrintSequence print(kPrinterFauld2s);
    if (!print.prompt()) return;
    // The rosters look at the printer only once the paper is said to be in.
    if (!print.ready()) return;
    PrintRoster(print, whichone);
}

}  // namespace

std::string RosterDiagLine(const member_rec& player) {
    std::string line = "Now printing:  " + reports::player_name(player) + "     ";
    if (line.size() < kDiagLineWidth) line.resize(kDiagLineWidth, ' ');
    return line;
}

bool PrintRoster(PrintSequence& print, std::int16_t whichone) {
    int window = 0;
    if (settings.diag_flg != 0) {
        window = OpenMessageWindow(" ");
        if (window != 0) wtitle(" Diagnostic Window ", TRIGHT, attrs.borders.attr);
    }
    // Each printed player is named as his row is made; the whole roster then
    // goes to the printer as one job, so a spooler gets it in one piece.
    const auto name_player = [&](const member_rec& m) {
        if (window != 0 && whandle() == window)
            wprints(0, 1, attrs.windows.attr, RosterDiagLine(m).c_str());
        delay(kDiagPauseMs);
    };
    std::function<void(const member_rec&)> before_row;
    if (settings.diag_flg != 0) before_row = name_player;
    const std::string bytes = reports::roster_text(league, whichone, settings.headerstr, before_row);
    print.watch(window);
    return print.send(bytes, reports::roster_title(whichone) + 3);
}

void FullRoster() { RunRoster(reports::kEveryPlayer); }

void MemberRoster() { RunRoster(reports::kLeagueMembers); }
