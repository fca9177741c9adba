// Inside the kit: one read of the user's input as menus, forms and pick lists
// want it, with the mouse's position kept (getxch turns clicks into keys).
#pragma once

#include "kit/terminal.h"

namespace kit::detail {

struct Input {
    int key = 0;          // a code of keys.h; 0 for a left click
    bool click = false;   // a left click at (row, col) of the screen
    int row = 0, col = 0;
};

// Waits for the next input: the key queue first, then the terminal. The idle
// hook runs and the screen is shown before each wait; F1, Ctrl-Break and a
// hang-up are dealt with here and never returned. The right button reads as
// Esc and the wheel as Up and Down.
Input read_input();
// True when a key is queued, so a reader may skip drawing until it runs dry.
bool keys_queued();
// How many times read_input has been called: a window can tell whether the
// program waited for the user while it stood.
unsigned long long inputs_read();
// Throws away what the user typed ahead (the terminal's unread keys, clicks
// and wheel steps); the program's own queue (kbput) stays. A Ctrl-Break or a
// hang-up among them still counts.
void drop_typed_ahead();
// Forgets the queue, the idle hook, the break handler and the switches.
void reset_input();

}  // namespace kit::detail
