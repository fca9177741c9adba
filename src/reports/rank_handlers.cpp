/*
 * Takes a ranking from printer test to print job: the paper prompt closes first, the whole text is
 * built in memory, and only then does the notice go up and the text go out.
 */
#include "reports/rank_handlers.h"

#include <new>
#include <string>

#include "data/records.h"
#include "ui/league.h"
#include "kit/printer.h"
#include "data/reports/rankings.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"

void PrintRankList(int whichlist) {
    PrintSequence print(kPrinterFault3s);
    if (!print.ready() || !print.prompt()) return;
    print.close_prompt();
    std::string bytes;
    try {
        bytes = reports::rank_list_text(league, whichlist, settings.headerstr);
    } catch (const std::bad_alloc&) {
        // The one text for both rankings, as the program has always shown it.
        Error("Cannot allocate memory for averages rank sort", 20, 1);
        return;
    }
    print.notice(reports::rank_notice(whichlist));
    // Whatever is not kPointsRanking counts as averages, the same test rank_notice and
    // rank_list_text make.
    print.send(bytes, whichlist == reports::kPointsRanking ? "Points Ranking" : "Averages Ranking");
}

void PointsList() { PrintRankList(reports::kPointsRanking); }

void AverageList() { PrintRankList(reports::kAverageRanking); }
