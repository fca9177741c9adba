#include "shell/dos_shell.h"

#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"

void DosShell() {
    if (kit::terminal().free_memory() < kShellMemoryNeeded) {
        Error("Not enough memory to load DOS: Cannot SPAWN", 20, 1);
        return;
    }
    wopen(0, 0, 24, 79, BOX_NONE, attrs.spawn.attr, attrs.spawn.attr);
    showcur();
    wprints(0, 0, attrs.spawn.attr, "Type 'EXIT' to return to Fairlog");
    // The shell's own output starts on the line below the notice.
    wgotoxy(1, 0);
    kit_present();
    kit::terminal().run_shell();
    hidecur();
    // Closing the full-screen window gives back the menus as they were.
    wclose();
}
