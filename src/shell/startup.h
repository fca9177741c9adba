// Start-up: everything the program does once, from the first screen to the
// loaded master files, before the menu loop takes over.
#pragma once

// Sets the colours and Ctrl-Break, shows the title, backdrop and status line,
// reads the set-up file, opens the header window, defines help, sets up the
// mouse, loads the member and course lists and plays the opening chirp.
void StartUp();
