// The program-wide state of the start-up and menu loop that other parts of the
// program reach: the exit question's switch, the header window and the help
// file's name.
#pragma once

#include <string>

// 1 while ExitOut is to ask "Confirm Exit" first (set when Esc leaves the menu
// bar); 0 everywhere else, so that the Exit submenu and Ctrl-Break end at once.
extern int exitprompt;
// Handle of the header window (rows 0-3); reactivate it to rewrite the header
// text, then reactivate the window that was active before.
extern int headwinhandle;
// Full name of the file the help system reads: datafilepath + "FAIRLOG.HLP" at
// start-up, datafilepath + "FAIRHELP.HLP" after a change of the data path. Kept
// as a string so that a data path of the full 60 characters still fits.
extern std::string helpfile;
