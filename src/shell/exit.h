// The ways out of the program: the exit question and Ctrl-Break.
#pragma once

// Ends the program: with exitprompt at 1 it first asks "Confirm Exit" (Esc does
// nothing there) and returns, with exitprompt back at 0, when the answer is No.
// Otherwise it shows the cursor, clears the screen to attribute 7 and ends the
// process with status 0.
void ExitOut();
// Ctrl-Break: ends the program at once, without a question.
void BreakExit();
