// Windows: each keeps its own cells, and the screen is the stack composed back
// to front over the bottom layer, with the top layer (the clock) over all. So a
// closed window gives back what it covered without saving anything, and a
// window written to while covered shows the change once it is uncovered.
//
// Lines join: whline and wvline keep the arms of each cell they draw, so a line
// drawn through another makes the crossing, T or corner the two form, and a
// line that reaches the inside's edge joins the border there (double border,
// double line across: ╠ and ╣). The border joins are laid over it as the
// screen is composed, so they follow whatever the inside holds now.
#include <algorithm>
#include <cstring>
#include <memory>

#include "kit/input.h"
#include "kit/kit.h"
#include "kit/line_joins.h"
#include "kit/window_stack.h"

namespace kit::detail {
namespace {

struct Layers {
    Cell bottom[kRows][kCols];
    Cell top[kRows][kCols];
    bool top_set[kRows][kCols] = {};
    std::vector<std::unique_ptr<Window>> stack;   // back to front
    int active = 0;
    int next_handle = 1;
    int fillch = ' ';
    int cursor_row = 0, cursor_col = 0;
    bool cursor_visible = false;
    ScreenBuffer screen;
};

Layers& store() {
    static Layers l;
    return l;
}

// The screen is composed again only after something may have changed it: a
// timed wait shows the screen every millisecond (a chirp is 39 of them), and
// composing every window each time was most of a score card's CPU. Every way
// to a window or a layer that could change one counts as a change, readers
// included, so nothing can be missed; only compose itself reads the store
// without counting.
std::uint64_t changes = 1;
std::uint64_t composed_at = 0;

Layers& layers() {
    ++changes;
    return store();
}

bool on_screen(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }

// What the clock wrote over everything stays only until something is drawn
// at that place again.
void drop_top(int row, int col) {
    if (on_screen(row, col)) layers().top_set[row][col] = false;
}

void drop_top_rect(int srow, int scol, int erow, int ecol) {
    for (int r = std::max(srow, 0); r <= std::min(erow, kRows - 1); ++r)
        for (int c = std::max(scol, 0); c <= std::min(ecol, kCols - 1); ++c)
            layers().top_set[r][c] = false;
}

Cell& raw(Window& w, int r, int c) { return w.cells[static_cast<std::size_t>(r * w.cols() + c)]; }

// The arms kept for an inside cell (its position checked by the caller).
std::uint8_t& arms_at(Window& w, int row, int col) {
    return w.arms[static_cast<std::size_t>(row * w.in_cols() + col)];
}
std::uint8_t arms_at(const Window& w, int row, int col) {
    return w.arms[static_cast<std::size_t>(row * w.in_cols() + col)];
}

// The window's border as shown on `s` (just composed from its cells), with the
// arm of every line that reaches the inside's edge joined to it. A title or
// message standing in the border is left as it is.
void join_border(const Window& w, ScreenBuffer& s) {
    if (!w.border() || w.in_rows() <= 0 || w.in_cols() <= 0) return;
    auto join = [&](int r, int c, Arms arm) {   // r, c: window-relative, border included
        const int sr = w.srow + r, sc = w.scol + c;
        if (!on_screen(sr, sc)) return;
        Cell& cell = s.cells[sr][sc];
        const Arms have = arms_of(cell.ch);
        if (have != 0) cell.ch = glyph_of(join_arms(have, arm));
    };
    const int last_row = w.in_rows() - 1, last_col = w.in_cols() - 1;
    for (int r = 0; r <= last_row; ++r) {
        const Arms first = arms_at(w, r, 0), last = arms_at(w, r, last_col);
        if (first & kArmLeft) join(r + 1, 0, kArmRight | (first & kDoubleAcross));
        if (last & kArmRight) join(r + 1, w.cols() - 1, kArmLeft | (last & kDoubleAcross));
    }
    for (int c = 0; c <= last_col; ++c) {
        const Arms top = arms_at(w, 0, c), bottom = arms_at(w, last_row, c);
        if (top & kArmUp) join(0, c + 1, kArmDown | (top & kDoubleDown));
        if (bottom & kArmDown) join(w.rows() - 1, c + 1, kArmUp | (bottom & kDoubleDown));
    }
}

// The border characters of each type: corners TL TR BL BR, across, down.
struct BorderChars {
    std::uint8_t tl, tr, bl, br, h, v;
};

BorderChars border_chars(int btype) {
    switch (btype) {
    case BOX_DOUBLE: return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    case BOX_SNGDBL: return {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA};
    case 3: return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};   // double across, single down
    default: return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    }
}

void draw_title(Window& w) {
    if (!w.border() || w.title.empty()) return;
    const int room = w.cols() - 2;
    if (room <= 0) return;
    const int len = std::min(static_cast<int>(w.title.size()), room);
    int at = 1;
    if (w.title_pos == TCENTER) at = (w.cols() - len) / 2;
    else if (w.title_pos == TRIGHT) at = w.cols() - len - 1;
    at = std::clamp(at, 1, w.cols() - 1 - len);
    for (int i = 0; i < len; ++i)
        raw(w, 0, at + i) = {static_cast<std::uint8_t>(w.title[static_cast<std::size_t>(i)]),
                             static_cast<std::uint8_t>(w.title_attr)};
}

void draw_border(Window& w) {
    if (!w.border()) return;
    const BorderChars b = border_chars(w.btype);
    const auto a = static_cast<std::uint8_t>(w.battr);
    const int R = w.rows() - 1, C = w.cols() - 1;
    for (int c = 1; c < C; ++c) {
        raw(w, 0, c) = {b.h, a};
        raw(w, R, c) = {b.h, a};
    }
    for (int r = 1; r < R; ++r) {
        raw(w, r, 0) = {b.v, a};
        raw(w, r, C) = {b.v, a};
    }
    raw(w, 0, 0) = {b.tl, a};
    raw(w, 0, C) = {b.tr, a};
    raw(w, R, 0) = {b.bl, a};
    raw(w, R, C) = {b.br, a};
    draw_title(w);
}

void drop_top_window(const Window& w) {
    drop_top_rect(w.srow, w.scol, w.erow + (w.shadowed ? 1 : 0), w.ecol + (w.shadowed ? 1 : 0));
}

}  // namespace

int Window::border() const { return btype == BOX_NONE ? 0 : 1; }

Window* find_window(int handle) {
    if (handle <= 0) return nullptr;
    for (auto& w : layers().stack)
        if (w->handle == handle) return w.get();
    return nullptr;
}

Window* active_window() { return find_window(layers().active); }

Window* window_at(int row, int col) {
    auto& stack = layers().stack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        Window& w = **it;
        if (row >= w.srow && row <= w.erow && col >= w.scol && col <= w.ecol) return &w;
    }
    return nullptr;
}

void put_cell(Window& w, int row, int col, Cell cell) {
    if (row < 0 || col < 0 || row >= w.in_rows() || col >= w.in_cols()) return;
    raw(w, row + w.border(), col + w.border()) = cell;
    arms_at(w, row, col) = 0;
    drop_top(w.in_top() + row, w.in_left() + col);
}

Cell get_cell(const Window& w, int row, int col) {
    if (row < 0 || col < 0 || row >= w.in_rows() || col >= w.in_cols()) return {};
    return w.cells[static_cast<std::size_t>((row + w.border()) * w.cols() + col + w.border())];
}

void set_attr(Window& w, int row, int col, int attr) {
    if (row < 0 || col < 0 || row >= w.in_rows() || col >= w.in_cols()) return;
    raw(w, row + w.border(), col + w.border()).attr = static_cast<std::uint8_t>(attr);
    drop_top(w.in_top() + row, w.in_left() + col);
}

void put_text(Window& w, int row, int col, int attr, std::string_view text) {
    if (row < 0 || row >= w.in_rows()) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long long c = col + static_cast<long long>(i);
        if (c >= w.in_cols()) break;
        if (c < 0) continue;
        put_cell(w, row, static_cast<int>(c),
                 {static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(attr)});
    }
}

void set_cursor(int row, int col) {
    layers().cursor_row = std::clamp(row, 0, kRows - 1);
    layers().cursor_col = std::clamp(col, 0, kCols - 1);
}

bool cursor_shown() { return layers().cursor_visible; }
void show_cursor(bool on) { layers().cursor_visible = on; }

const ScreenBuffer& compose() {
    Layers& l = store();
    ScreenBuffer& s = l.screen;
    if (composed_at == changes) return s;
    composed_at = changes;
    std::memcpy(s.cells, l.bottom, sizeof s.cells);
    for (const auto& wp : l.stack) {
        const Window& w = *wp;
        if (w.shadowed) {
            const auto a = static_cast<std::uint8_t>(w.shadow_attr);
            for (int r = w.srow + 1; r <= w.erow + 1; ++r)
                if (on_screen(r, w.ecol + 1)) s.cells[r][w.ecol + 1].attr = a;
            for (int c = w.scol + 1; c <= w.ecol; ++c)
                if (on_screen(w.erow + 1, c)) s.cells[w.erow + 1][c].attr = a;
        }
        // Row by row, clipped once: a window is copied as runs of cells.
        const int c0 = std::max(0, -w.scol), c1 = std::min(w.cols(), kCols - w.scol);
        for (int r = std::max(0, -w.srow); r < w.rows() && w.srow + r < kRows && c0 < c1; ++r)
            std::memcpy(&s.cells[w.srow + r][w.scol + c0], &w.cells[static_cast<std::size_t>(r * w.cols() + c0)],
                        static_cast<std::size_t>(c1 - c0) * sizeof(Cell));
        join_border(w, s);
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (l.top_set[r][c]) s.cells[r][c] = l.top[r][c];
    s.cursor_row = l.cursor_row;
    s.cursor_col = l.cursor_col;
    s.cursor_visible = l.cursor_visible;
    return s;
}

void reset_windows() {
    Layers& l = layers();
    l.stack.clear();
    l.active = 0;
    l.fillch = ' ';
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            l.bottom[r][c] = Cell{};
            l.top_set[r][c] = false;
        }
    l.cursor_row = l.cursor_col = 0;
    l.cursor_visible = false;
}

}  // namespace kit::detail

using namespace kit::detail;
using kit::Cell;
using kit::kCols;
using kit::kRows;

int wopen(int srow, int scol, int erow, int ecol, int btype, int battr, int wattr) {
    if (srow < 0 || scol < 0 || erow >= kRows || ecol >= kCols || erow < srow || ecol < scol)
        return 0;
    // A border needs two rows and two columns to stand on.
    if (btype != BOX_NONE && (erow - srow < 1 || ecol - scol < 1)) return 0;
    Layers& l = layers();
    auto w = std::make_unique<Window>();
    w->handle = l.next_handle++;
    w->srow = srow;
    w->scol = scol;
    w->erow = erow;
    w->ecol = ecol;
    w->btype = btype;
    w->battr = battr & 0xFF;
    w->wattr = wattr & 0xFF;
    w->fillch = l.fillch;
    w->cells.assign(static_cast<std::size_t>(w->rows() * w->cols()),
                    Cell{static_cast<std::uint8_t>(l.fillch), static_cast<std::uint8_t>(w->wattr)});
    w->arms.assign(static_cast<std::size_t>(w->in_rows() * w->in_cols()), 0);
    draw_border(*w);
    drop_top_window(*w);
    l.active = w->handle;
    l.stack.push_back(std::move(w));
    return l.active;
}

int wclosewin(int handle) {
    Layers& l = layers();
    auto it = std::find_if(l.stack.begin(), l.stack.end(),
                           [&](const auto& w) { return w->handle == handle; });
    if (it == l.stack.end()) return 1;
    // Keys typed while a working message stood were typed blind, and meant
    // for something else (Esc for a prompt already answered): they go with it.
    const bool drop_keys = (*it)->working && (*it)->reads_when_marked == inputs_read();
    drop_top_window(**it);
    l.stack.erase(it);
    if (l.active == handle) l.active = l.stack.empty() ? 0 : l.stack.back()->handle;
    if (drop_keys) drop_typed_ahead();
    return 0;
}

int wworking() {
    Window* w = active_window();
    if (!w) return 1;
    w->working = true;
    w->reads_when_marked = inputs_read();
    return 0;
}

int wclose() { return layers().active == 0 ? 1 : wclosewin(layers().active); }

int wactiv(int handle) {
    if (!find_window(handle)) return 1;
    layers().active = handle;
    return 0;
}

int whandle() { return layers().active; }

void wfillch(int ch) { layers().fillch = ch & 0xFF; }

int wtitle(const char* str, int pos, int attr) {
    Window* w = active_window();
    if (!w || !w->border()) return 1;
    w->title = str ? str : "";
    w->title_pos = pos;
    w->title_attr = attr & 0xFF;
    draw_border(*w);
    drop_top_rect(w->srow, w->scol, w->srow, w->ecol);
    return 0;
}

int wmessage(const char* str, int where, int offset, int attr) {
    Window* w = active_window();
    if (!w || !w->border() || !str) return 1;
    const int r = where == 0 ? 0 : w->rows() - 1;
    // The corners stay: the text is cut where it would reach one.
    for (int i = 0; str[i]; ++i) {
        const long long c = static_cast<long long>(offset) + i;
        if (c >= w->cols() - 1) break;
        if (c < 1) continue;
        raw(*w, r, static_cast<int>(c)) = {static_cast<std::uint8_t>(str[i]),
                                            static_cast<std::uint8_t>(attr)};
        drop_top(w->srow + r, w->scol + static_cast<int>(c));
    }
    return 0;
}

int wprints(int row, int col, int attr, const char* str) {
    Window* w = active_window();
    if (!w || !str) return 1;
    if (row < 0 || row >= w->in_rows()) return 1;
    put_text(*w, row, col, attr, str);
    return 0;
}

namespace {

void scroll_up(Window& w) {
    for (int r = 1; r < w.in_rows(); ++r)
        for (int c = 0; c < w.in_cols(); ++c) put_cell(w, r - 1, c, get_cell(w, r, c));
    for (int c = 0; c < w.in_cols(); ++c)
        put_cell(w, w.in_rows() - 1, c, {' ', static_cast<std::uint8_t>(w.wattr)});
}

void follow_cursor(const Window& w) { set_cursor(w.in_top() + w.crow, w.in_left() + w.ccol); }

}  // namespace

int wputs(const char* str) {
    Window* w = active_window();
    if (!w || !str) return 1;
    if (w->in_rows() <= 0 || w->in_cols() <= 0) return 1;
    for (const char* p = str; *p; ++p) {
        if (*p == '\n') {
            w->ccol = 0;
            ++w->crow;
        } else if (*p == '\r') {
            w->ccol = 0;
        } else {
            if (w->ccol >= w->in_cols()) {
                w->ccol = 0;
                ++w->crow;
            }
            if (w->crow >= w->in_rows()) {
                scroll_up(*w);
                w->crow = w->in_rows() - 1;
            }
            put_cell(*w, w->crow, w->ccol,
                     {static_cast<std::uint8_t>(*p), static_cast<std::uint8_t>(w->wattr)});
            ++w->ccol;
            continue;
        }
        if (w->crow >= w->in_rows()) {
            scroll_up(*w);
            w->crow = w->in_rows() - 1;
        }
    }
    w->crow = std::clamp(w->crow, 0, std::max(w->in_rows() - 1, 0));
    w->ccol = std::clamp(w->ccol, 0, std::max(w->in_cols() - 1, 0));
    follow_cursor(*w);
    return 0;
}

int wgotoxy(int row, int col) {
    Window* w = active_window();
    if (!w || row < 0 || col < 0 || row >= w->in_rows() || col >= w->in_cols()) return 1;
    w->crow = row;
    w->ccol = col;
    follow_cursor(*w);
    return 0;
}

int wcenters(int row, int attr, const char* str) {
    Window* w = active_window();
    if (!w || !str || row < 0 || row >= w->in_rows()) return 1;
    const int len = static_cast<int>(std::strlen(str));
    put_text(*w, row, std::max((w->in_cols() - len) / 2, 0), attr, str);
    return 0;
}

namespace {

int line(int row, int col, int len, int btype, int attr, bool across) {
    Window* w = active_window();
    if (!w || len < 0) return 1;
    const Arms weight = btype == BOX_DOUBLE ? (across ? kDoubleAcross : kDoubleDown) : 0;
    const Arms back = across ? kArmLeft : kArmUp;
    const Arms ahead = across ? kArmRight : kArmDown;
    // Positions along the line, and the inside's last one.
    const long long first = across ? col : row;
    const long long last = first + len - 1;
    const long long edge = (across ? w->in_cols() : w->in_rows()) - 1;
    const int side = across ? row : col;
    if (side < 0 || side > (across ? w->in_rows() : w->in_cols()) - 1) return 0;
    // Only the part of the line inside the window is walked.
    const long long from = std::max(0LL, first), to = std::min(edge, last);
    for (long long i = from; i <= to; ++i) {
        Arms add = weight;
        // A cell reaches its neighbours on the line, and where the line
        // reaches the inside's edge (ending there or running on past it) it
        // reaches the border too.
        if (i > from || first <= 0) add |= back;
        if (i < to || last >= edge) add |= ahead;
        if (!(add & (back | ahead))) add |= back | ahead;   // a line one cell long
        const int r = across ? side : static_cast<int>(i);
        const int c = across ? static_cast<int>(i) : side;
        const std::uint8_t kept = arms_at(*w, r, c);
        const Arms have = kept != 0 ? kept : arms_of(get_cell(*w, r, c).ch);
        const Arms joined = join_arms(have, add);
        put_cell(*w, r, c, {glyph_of(joined), static_cast<std::uint8_t>(attr)});
        arms_at(*w, r, c) = joined;
    }
    return 0;
}

}  // namespace

int whline(int row, int col, int len, int btype, int attr) {
    return line(row, col, len, btype, attr, true);
}

int wvline(int row, int col, int len, int btype, int attr) {
    return line(row, col, len, btype, attr, false);
}

int wclear() {
    Window* w = active_window();
    if (!w) return 1;
    for (int r = 0; r < w->in_rows(); ++r)
        for (int c = 0; c < w->in_cols(); ++c)
            put_cell(*w, r, c, {' ', static_cast<std::uint8_t>(w->wattr)});
    w->crow = w->ccol = 0;
    return 0;
}

int wshadow(int attr) {
    Window* w = active_window();
    if (!w) return 1;
    w->shadowed = true;
    w->shadow_attr = attr & 0xFF;
    drop_top_window(*w);
    return 0;
}

int wsize(int erow, int ecol) {
    Window* w = active_window();
    if (!w) return 1;
    // Corners past the screen's edge are pulled back to it.
    erow = std::min(erow, kRows - 1);
    ecol = std::min(ecol, kCols - 1);
    const int min_extent = w->border() ? 1 : 0;
    if (erow - w->srow < min_extent || ecol - w->scol < min_extent) return 1;
    Window old = *w;
    drop_top_window(old);
    w->erow = erow;
    w->ecol = ecol;
    w->cells.assign(static_cast<std::size_t>(w->rows() * w->cols()),
                    Cell{static_cast<std::uint8_t>(w->fillch), static_cast<std::uint8_t>(w->wattr)});
    w->arms.assign(static_cast<std::size_t>(w->in_rows() * w->in_cols()), 0);
    const int kept_rows = std::min(old.in_rows(), w->in_rows());
    const int kept_cols = std::min(old.in_cols(), w->in_cols());
    for (int r = 0; r < kept_rows; ++r)
        for (int c = 0; c < kept_cols; ++c) {
            put_cell(*w, r, c, get_cell(old, r, c));
            Arms arms = arms_at(old, r, c);
            // A grown window: a line that reached the old right or bottom
            // edge now stops short of the border. (In a shrunk one a line
            // running on past the new edge reaches the border, as drawn.)
            if (c == kept_cols - 1 && w->in_cols() > old.in_cols()) arms &= static_cast<Arms>(~kArmRight);
            if (r == kept_rows - 1 && w->in_rows() > old.in_rows()) arms &= static_cast<Arms>(~kArmDown);
            arms_at(*w, r, c) = arms;
        }
    draw_border(*w);
    drop_top_window(*w);
    w->crow = std::clamp(w->crow, 0, std::max(w->in_rows() - 1, 0));
    w->ccol = std::clamp(w->ccol, 0, std::max(w->in_cols() - 1, 0));
    return 0;
}

int wchgattr(int battr, int wattr) {
    Window* w = active_window();
    if (!w) return 1;
    w->battr = battr & 0xFF;
    w->wattr = wattr & 0xFF;
    w->title_attr = w->battr;
    const int R = w->rows(), C = w->cols(), b = w->border();
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const bool edge = b && (r == 0 || c == 0 || r == R - 1 || c == C - 1);
            raw(*w, r, c).attr = static_cast<std::uint8_t>(edge ? w->battr : w->wattr);
        }
    drop_top_window(*w);
    return 0;
}

namespace {

void absolute(int row, int col, int attr, const char* str, bool on_top) {
    if (!str || row < 0 || row >= kRows) return;
    // The clock writes itself on top at every wait; the same text again is no
    // change, so the screen need not be composed again for it.
    Layers& l = store();
    bool same = true;
    for (int i = 0; str[i] && same; ++i) {
        const long long c = static_cast<long long>(col) + i;
        if (c >= kCols) break;
        if (c < 0) continue;
        const Cell cell{static_cast<std::uint8_t>(str[i]), static_cast<std::uint8_t>(attr)};
        same = on_top ? l.top_set[row][c] && l.top[row][c] == cell : l.bottom[row][c] == cell;
    }
    if (same) return;
    layers();   // counts the change
    for (int i = 0; str[i]; ++i) {
        const long long c = static_cast<long long>(col) + i;
        if (c >= kCols) break;
        if (c < 0) continue;
        const Cell cell{static_cast<std::uint8_t>(str[i]), static_cast<std::uint8_t>(attr)};
        if (on_top) {
            l.top[row][c] = cell;
            l.top_set[row][c] = true;
        } else {
            l.bottom[row][c] = cell;
        }
    }
}

}  // namespace

void prints(int row, int col, int attr, const char* str) { absolute(row, col, attr, str, false); }

void printsontop(int row, int col, int attr, const char* str) {
    absolute(row, col, attr, str, true);
}

void cclrscrn(int attr) {
    Layers& l = layers();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            l.bottom[r][c] = {' ', static_cast<std::uint8_t>(attr)};
            l.top_set[r][c] = false;
        }
    set_cursor(0, 0);
}

const kit::ScreenBuffer& screen_now() { return compose(); }

void hidecur() { show_cursor(false); }
void showcur() { show_cursor(true); }
