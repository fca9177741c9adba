#include "roster/roster_print.h"

#include <functional>

#include "kit/kit.h"
#include "kit/printer.h"
#include "reports/player_text.h"
#include "reports/rosters.h"
#include "shell/attributes.h"
#include "shell/dialogs.h"
#include "shell/handlers.h"
#include "shell/print_sequence.h"
#include "shell/settings.h"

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
    const int prompt = PaperPrompt();
    if (prompt == 0) return;
    // The rosters look at the printer only once the paper is said to be in.
    if (CheckPrinter() != 0) {
        Error(kPrinterFauld2s.message, kPrinterFauld2s.tenths, 1);
        CloseNotice(prompt);
        return;
    }
    PrintRoster(whichone);
    CloseNotice(prompt);
}

}  // namespace

std::string RosterDiagLine(const member_rec& player) {
    std::string line = "Now printing:  " + reports::player_name(player) + "     ";
    if (line.size() < kDiagLineWidth) line.resize(kDiagLineWidth, ' ');
    return line;
}

bool PrintRoster(std::int16_t whichone) {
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
    const bool sent = printer::Send(ReportPrinter(), bytes, reports::roster_title(whichone) + 3) == printer::Status::Ok;
    CloseNotice(window);
    // The printer gave out part way (a full disk, a failing command, a device
    // gone): whatever it took stays printed, and the user is told.
    if (!sent) Error(kPrinterFauld2s.message, kPrinterFauld2s.tenths, 1);
    return sent;
}

void FullRoster() { RunRoster(reports::kEveryPlayer); }

void MemberRoster() { RunRoster(reports::kLeagueMembers); }
