// "DOS Shell": the user's interactive shell, run from the Options pull-down.
#pragma once

// Least memory, in bytes, that must be free before the shell is started.
constexpr long long kShellMemoryNeeded = 70000;

// Clears the screen to the shell colour with "Type 'EXIT' to return to
// Fairlog", runs the user's shell and waits for it, then puts the screen back as
// it was. With too little memory free it shows "Not enough memory to load DOS:
// Cannot SPAWN" for 2 seconds instead. A shell that cannot start is not reported.
void DosShell();
