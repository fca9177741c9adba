// "N cards from phones are waiting": said once at start-up in the message
// window, and kept on the menu bar's lower border (its message row, beneath
// the descriptions) while the program runs, counted again whenever the inbox
// changes and every 15 seconds.
#pragma once

// The menu bar's window has just opened: the count is drawn on it, and at
// start-up also shown in the message window for 2 s.
void ShowPhoneNotice(int bar_window, bool at_startup);
// The idle hook's part: counted again when the inbox folder changed or 15 s
// have passed since the last count, and drawn when it differs.
void RefreshPhoneNotice();
