// The helpers every handler talks to the user with: the window that grows open
// with a chirp, the timed message window, the Yes/No box, the one-line editor,
// and two small utilities. Colours are read from `attrs` at each call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rising chirp played whenever a dialog window opens.
void OpenSound();
// Opens a window growing from a quarter of its size (15 ms per step) with the
// chirp, optionally shadowed. Returns the handle (0 when the kit refused).
int OpenWindow(int srow, int scol, int erow, int ecol, int type, int batrib, int watrib,
               int shadowflag);
// Message window at rows 15-17, columns 10-65, text centred; waits
// delay_amount tenths of a second; closes it when term is non-zero (else it stays
// open as the active window for the caller to close, a working message: keys
// typed while it stands are dropped when it closes, unless the caller waited
// for input beneath it). A text longer than the window's 54 columns widens it
// about the same middle, up to the screen's 78, and one longer still is
// wrapped at blanks onto as many rows as it takes (MessageLines), the window
// growing downwards, and upwards near the bottom.
void Error(const char* ErrorTxt, int delay_amount, int term);
// The message window's columns, and the most a grown one has.
inline constexpr int kMessageWidth = 54;
inline constexpr int kMessageWidestLine = 78;
// The lowest row a grown message window reaches (the one below is the
// status line's).
inline constexpr int kLastMessageRow = 23;
// The rows a message takes: itself when it fits the widest line, else
// wrapped at blanks (a word longer than a line cut where the line ends).
std::vector<std::string> MessageLines(std::string_view text);
// The screen's last column: no dialog reaches past it (a wider one moves left).
inline constexpr int kLastColumn = 79;
// When `path` is a symbolic link (which the program never writes through),
// says so by the file's name for 3 s ("1234.DAT is a symbolic link - not
// written") and returns true; false, and nothing shown, otherwise.
bool LinkRefused(const std::string& path);
// Yes/No box titled with Prompt at (srow, scol), moved left when the prompt
// would take it past the screen's edge. 1 Yes, 0 No, -1 Esc.
int YesNoBox(int srow, int scol, const char* Prompt, int Suggest_YesOrNo);
// One-line editor of `source` (edited in place, then trimmed) under the picture
// `format`, moved left as the Yes/No box is. 0 completed, 1 Esc.
int EditString(int srow, int scol, const char* prompt, char* source, const char* format);
// Removes trailing, then leading, occurrences of ch in place; returns string.
char* trimstr(char* string, char ch);
// 1 when filename names an ordinary file (wildcards: any match), else 0.
int FileExists(const char* filename);
