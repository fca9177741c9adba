// Inside the kit: the stack of open windows, each with its own cells, and the
// layers beneath and above them that make up the screen. Menus, forms and pick
// lists draw into windows through these; nothing outside src/kit includes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/terminal.h"

namespace kit::detail {

struct Window {
    int handle = 0;
    int srow = 0, scol = 0, erow = 0, ecol = 0;   // border included
    int btype = 0, battr = 0, wattr = 0;
    int fillch = ' ';
    std::vector<Cell> cells;                       // rows() x cols(), border included
    // in_rows() x in_cols(): the arms (line_joins.h) whline / wvline left in each
    // inside cell, so the next line through it knows what it meets; anything
    // else written there clears them. An arm pointing out of the inside joins
    // the border there.
    std::vector<std::uint8_t> arms;
    bool shadowed = false;
    int shadow_attr = 0x07;
    int crow = 0, ccol = 0;                        // the window's cursor, inside coordinates
    std::string title;
    int title_pos = 0, title_attr = 0;
    // A working message (wworking): the count of input reads when it was
    // marked, so its closing can tell whether the program waited for the user.
    bool working = false;
    unsigned long long reads_when_marked = 0;

    int rows() const { return erow - srow + 1; }
    int cols() const { return ecol - scol + 1; }
    int border() const;                            // 1 with a border, 0 without
    int in_rows() const { return rows() - 2 * border(); }
    int in_cols() const { return cols() - 2 * border(); }
    int in_top() const { return srow + border(); }    // screen row of inside row 0
    int in_left() const { return scol + border(); }   // screen column of inside column 0
};

// The open window with this handle, or null.
Window* find_window(int handle);
// The active window, or null when none is open.
Window* active_window();
// The topmost window covering a screen position, or null.
Window* window_at(int row, int col);

// Inside cells: out-of-range positions are ignored (get gives a blank).
// put_cell writes text: the cell holds no line any more.
void put_cell(Window& w, int row, int col, Cell cell);
Cell get_cell(const Window& w, int row, int col);
void set_attr(Window& w, int row, int col, int attr);
// Text at an inside position in attr, cut at the inside's right edge.
void put_text(Window& w, int row, int col, int attr, std::string_view text);

// The screen cursor (screen coordinates) and whether it shows.
void set_cursor(int row, int col);
bool cursor_shown();
void show_cursor(bool on);

// Composes the layers into the screen buffer.
const ScreenBuffer& compose();

// Drops every window and clears both layers (a fresh start).
void reset_windows();

}  // namespace kit::detail
