#include "reports/rank_handlers.h"

#include <new>
#include <string>

#include "data/records.h"
#include "kit/printer.h"
#include "reports/rankings.h"
#include "shell/dialogs.h"
#include "shell/handlers.h"
#include "shell/print_sequence.h"
#include "shell/settings.h"

void PrintRankList(int whichlist) {
    if (!PrinterReady(kPrinterFault3s)) return;
    const int prompt = PaperPrompt();
    if (prompt == 0) return;
    CloseNotice(prompt);
    std::string bytes;
    try {
        bytes = reports::rank_list_text(league, whichlist, settings.headerstr);
    } catch (const std::bad_alloc&) {
        // The one text for both rankings, as the program has always shown it.
        Error("Cannot allocate memory for averages rank sort", 20, 1);
        return;
    }
    const int notice = OpenNotice(reports::rank_notice(whichlist));
    const bool sent = printer::Send(ReportPrinter(), bytes,
                                    whichlist == reports::kPointsRanking ? "Points Ranking" : "Averages Ranking") == printer::Status::Ok;
    CloseNotice(notice);
    // The printer gave out part way (a full disk, a failing command, a device
    // gone): whatever it took stays printed, and the user is told.
    if (!sent) Error(kPrinterFault3s.message, kPrinterFault3s.tenths, 1);
}

void PointsList() { PrintRankList(reports::kPointsRanking); }

void AverageList() { PrintRankList(reports::kAverageRanking); }
