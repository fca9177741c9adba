#include "ui/commit_change.h"
#include "shell/exit.h"

#include "kit/kit.h"
#include "ui/attributes.h"
#include "shell/spine.h"

int exitprompt = 0;

namespace {

// "Confirm Exit" after Esc on the bar: 1 for Yes, 0 for No.
int ConfirmExit() {
    wmenubeg(8, 50, 13, 70, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr);
    wmenuitem(0, 1, "   Confirm Exit", ' ', 0, M_NOSEL, nullptr, 0);
    wmenuitem(1, 1, "   ------------", ' ', 0, M_NOSEL, nullptr, 0);
    wmenuitem(2, 1, "       Yes", 'Y', 1, M_CLALL, nullptr, 0);
    wmenuitem(3, 1, "       No", 'N', 0, 0, nullptr, 0);
    wmenuend(1, M_VERT, 17, 0, attrs.windows.attr, attrs.Qsel.attr, attrs.nosel.attr,
             attrs.bars.attr);
    return wmenuget() == 0 ? 0 : 1;
}

}  // namespace

void ExitOut() {
    if (exitprompt == 1) {
        // The question has no way round it: only Yes or No answers it.
        wsetesc(false);
        if (ConfirmExit() == 0) {
            wsetesc(true);
            exitprompt = 0;
            return;
        }
    }
    showcur();
    SettleLeague();   // the league's files on disk as they are, for whatever reads them next
    while (wclose() == 0) {
    }
    cclrscrn(0x07);
    kit_present();
    kit::terminal().exit_program(0);
}

void BreakExit() {
    // Ctrl-Break inside the exit question would otherwise ask it a second time
    // from within the first; it ends the program at once wherever it comes.
    exitprompt = 0;
    ExitOut();
}
