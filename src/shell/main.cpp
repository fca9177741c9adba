// The program as a whole: start-up once, then the menu loop for the rest of the run.
#include "shell/app.h"
#include "shell/menu_tree.h"
#include "shell/startup.h"

void fairlog_main() {
    StartUp();
    MenuLoop();
}
