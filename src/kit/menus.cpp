// Menus: a tree of bar, vertical and pull-down menus defined item by item and
// then run by wmenuget. An item flagged M_HASPD is followed by the definition
// of its submenu (a nested wmenubeg .. wmenuend).
//
// What selecting an item does:
//   - with a submenu: the submenu opens; Esc there comes back to this item;
//   - with a handler: the handler runs with the menus on screen, and the menu
//     then waits on the same item (M_CLALL: every menu closes, 32765);
//   - with neither: the outermost menu returns the item's tag; inside a
//     submenu such an item closes that submenu (the Exit submenu's "No").
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/input.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/window_stack.h"

namespace {

using kit::Cell;
using kit::detail::Window;

struct Menu;

struct Item {
    int row = 0, col = 0;
    std::string text;
    int schar = 0, tag = 0, flags = 0;
    void (*handler)() = nullptr;
    int help = 0;
    bool has_desc = false;
    int drow = 0, dcol = 0, dattr = 0;
    std::string desc;
    std::unique_ptr<Menu> sub;
    bool selectable() const { return !(flags & M_NOSEL); }
};

struct Menu {
    bool own_window = false;
    int srow = 0, scol = 0, erow = 0, ecol = 0, btype = 0, battr = 0, wattr = 0;
    void (*open)() = nullptr;
    int host = 0;   // the window a wmenubegc menu lives in
    std::vector<Item> items;
    int taginit = 0, kind = 0, barwidth = 0, textofs = 0;
    int textattr = 0x07, scharattr = 0x07, noselattr = 0x07, barattr = 0x70;
};

struct Definitions {
    std::unique_ptr<Menu> building;                // the tree being defined
    std::vector<Menu*> open;                       // menus begun and not yet ended
    std::vector<std::unique_ptr<Menu>> orphans;    // submenus nobody asked for
    std::unique_ptr<Menu> ready;                   // the tree defined last
    std::map<std::string, int> places;             // kept places of M_SAVE menus
};

Definitions& defs() {
    static Definitions d;
    return d;
}

void begin(std::unique_ptr<Menu> m) {
    Definitions& d = defs();
    Menu* raw = m.get();
    if (d.open.empty()) {
        d.building = std::move(m);
    } else {
        Menu* parent = d.open.back();
        if (!parent->items.empty() && (parent->items.back().flags & M_HASPD) &&
            !parent->items.back().sub)
            parent->items.back().sub = std::move(m);
        else
            d.orphans.push_back(std::move(m));
    }
    d.open.push_back(raw);
}

// Where a menu's place is kept: its window and its items.
std::string signature(const Menu& m) {
    std::string s = m.own_window ? "w" + std::to_string(m.srow) + "," + std::to_string(m.scol) +
                                       "," + std::to_string(m.erow) + "," + std::to_string(m.ecol)
                                 : "h" + std::to_string(m.host);
    s += ":" + std::to_string(m.kind);
    for (const Item& it : m.items) s += "\x1f" + it.text;
    return s;
}

// The quick-select letter is lit where it first stands as given, else where it
// first stands in the other case.
int letter_index(const Item& it) {
    if (it.schar <= ' ' || it.schar > 0xFF) return -1;
    const auto exact = it.text.find(static_cast<char>(it.schar));
    if (exact != std::string::npos) return static_cast<int>(exact);
    const int want = std::tolower(it.schar);
    for (std::size_t i = 0; i < it.text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(it.text[i])) == want) return static_cast<int>(i);
    return -1;
}

bool same_letter(int a, int b) {
    if (a <= ' ' || b <= ' ' || a > 0xFF || b > 0xFF) return false;
    return std::tolower(a) == std::tolower(b);
}

enum class Outcome { Tag, Esc, CloseAll, Left, Right, Close, Click };

struct Result {
    Outcome what = Outcome::Esc;
    int tag = 0;
    int row = 0, col = 0;   // Click: where, on the screen
};

// One open menu on the screen.
class Level {
public:
    Level(Menu& m, int depth, Level* below = nullptr) : m_(m), depth_(depth), below_(below) {}

    Result run() {
        if (!open()) return {Outcome::Esc};
        Result r = loop();
        close();
        return r;
    }

private:
    bool horizontal() const { return (m_.kind & M_HORZ) != 0; }
    bool pulldown() const { return (m_.kind & M_PD) != 0; }
    int count() const { return static_cast<int>(m_.items.size()); }
    Window* window() { return kit::detail::find_window(win_); }

    struct Span {
        int row, col, width;
    };

    Span bar_span(const Window& w, const Item& it) const {
        const long long wanted = m_.barwidth > 0
                                     ? m_.barwidth
                                     : static_cast<long long>(m_.textofs) + static_cast<long long>(it.text.size());
        const long long room = static_cast<long long>(w.in_cols()) - it.col;
        return {it.row, it.col, static_cast<int>(std::clamp(std::min(wanted, room), 0LL, 1000LL))};
    }

    Span desc_span(const Window& w, const Item& it) const {
        const long long room = static_cast<long long>(w.in_cols()) - it.dcol;
        const long long width = std::min(static_cast<long long>(it.desc.size()), room);
        return {it.drow, it.dcol, static_cast<int>(std::clamp(width, 0LL, 1000LL))};
    }

    static std::vector<Cell> save(const Window& w, Span s) {
        std::vector<Cell> cells;
        for (int i = 0; i < s.width; ++i) cells.push_back(kit::detail::get_cell(w, s.row, s.col + i));
        return cells;
    }

    static void restore(Window& w, Span s, const std::vector<Cell>& cells) {
        for (int i = 0; i < s.width && i < static_cast<int>(cells.size()); ++i)
            kit::detail::put_cell(w, s.row, s.col + i, cells[static_cast<std::size_t>(i)]);
    }

    bool open() {
        prev_active_ = whandle();
        prev_help_ = whelpcurrent();
        if (m_.own_window) {
            win_ = wopen(m_.srow, m_.scol, m_.erow, m_.ecol, m_.btype, m_.battr, m_.wattr);
            if (win_ == 0) return false;
            own_ = true;
            if (m_.open) m_.open();
        } else {
            win_ = kit::detail::find_window(m_.host) ? m_.host : whandle();
            if (win_ == 0) return false;
            wactiv(win_);
        }
        Window* w = window();
        if (!w) return false;
        for (const Item& it : m_.items) {
            under_bar_.push_back(save(*w, bar_span(*w, it)));
            under_desc_.push_back(it.has_desc ? save(*w, desc_span(*w, it)) : std::vector<Cell>{});
        }
        cur_ = initial();
        draw_all();
        if (cur_ >= 0) make_current(cur_);
        return true;
    }

    void close() {
        if (m_.kind & M_SAVE) {
            // Windows come and go for ever; the places of long-gone ones are dropped.
            if (defs().places.size() > 256) defs().places.clear();
            defs().places[signature(m_)] = cur_;
        }
        if (Window* w = window(); w && cur_ >= 0 && !own_) {
            // A menu in a window of the caller's leaves its items drawn plainly.
            draw_item(*w, cur_, false);
            hide_desc(*w, cur_);
        }
        if (own_) wclosewin(win_);
        if (kit::detail::find_window(prev_active_)) wactiv(prev_active_);
        whelpcat(prev_help_);
    }

    int initial() const {
        if (m_.kind & M_SAVE) {
            auto it = defs().places.find(signature(m_));
            if (it != defs().places.end() && it->second >= 0 && it->second < count() &&
                m_.items[static_cast<std::size_t>(it->second)].selectable())
                return it->second;
        }
        for (int i = 0; i < count(); ++i)
            if (m_.items[static_cast<std::size_t>(i)].tag == m_.taginit &&
                m_.items[static_cast<std::size_t>(i)].selectable())
                return i;
        return step(-1, +1);
    }

    // The next selectable item from `from` in direction `dir`, round the end;
    // -1 when none is selectable.
    int step(int from, int dir) const {
        const int n = count();
        if (n == 0) return -1;
        int i = from;
        for (int k = 0; k < n; ++k) {
            i = ((i + dir) % n + n) % n;
            if (m_.items[static_cast<std::size_t>(i)].selectable()) return i;
        }
        return -1;
    }

    void draw_item(Window& w, int i, bool current) {
        const Item& it = m_.items[static_cast<std::size_t>(i)];
        const Span s = bar_span(w, it);
        restore(w, s, under_bar_[static_cast<std::size_t>(i)]);
        if (current)
            for (int c = 0; c < s.width; ++c) kit::detail::set_attr(w, s.row, s.col + c, m_.barattr);
        const int attr = current ? m_.barattr : it.selectable() ? m_.textattr : m_.noselattr;
        kit::detail::put_text(w, it.row, it.col + m_.textofs, attr, it.text);
        if (!current && it.selectable()) {
            const int at = letter_index(it);
            if (at >= 0) kit::detail::set_attr(w, it.row, it.col + m_.textofs + at, m_.scharattr);
        }
    }

    void draw_all() {
        Window* w = window();
        if (!w) return;
        for (int i = 0; i < count(); ++i) draw_item(*w, i, i == cur_);
    }

    void hide_desc(Window& w, int i) {
        const Item& it = m_.items[static_cast<std::size_t>(i)];
        if (it.has_desc) restore(w, desc_span(w, it), under_desc_[static_cast<std::size_t>(i)]);
    }

    void make_current(int i) {
        Window* w = window();
        if (!w || i < 0) return;
        if (cur_ >= 0 && cur_ != i) {
            draw_item(*w, cur_, false);
            hide_desc(*w, cur_);
        }
        cur_ = i;
        const Item& it = m_.items[static_cast<std::size_t>(i)];
        draw_item(*w, i, true);
        if (it.has_desc) kit::detail::put_text(*w, it.drow, it.dcol, it.dattr, it.desc);
        whelpcat(it.help);
    }

    // The item whose bar covers a screen position, or -1.
    int item_at(int row, int col) {
        Window* w = window();
        if (!w) return -1;
        for (int i = 0; i < count(); ++i) {
            const Item& it = m_.items[static_cast<std::size_t>(i)];
            const Span s = bar_span(*w, it);
            const int r = w->in_top() + s.row, c = w->in_left() + s.col;
            if (it.selectable() && row == r && col >= c && col < c + s.width) return i;
        }
        return -1;
    }

    bool inside(int row, int col) {
        const Window* w = window();
        return w && row >= w->srow && row <= w->erow && col >= w->scol && col <= w->ecol;
    }

    Result loop() {
        if (cur_ < 0) return {Outcome::Esc};   // nothing to choose
        for (;;) {
            const kit::detail::Input in = kit::detail::read_input();
            if (!window()) return {Outcome::Esc};
            std::optional<Result> done;
            if (in.click) done = click(in.row, in.col);
            else done = key(in.key);
            if (done) return *done;
        }
    }

    // A click acts only on the entry under it. One on an entry of a menu
    // beneath (the bar under an open pull-down) goes down to that menu; one
    // on a frame, a title, blank space or nothing at all does nothing, so a
    // stray click never answers a question for the user.
    std::optional<Result> click(int row, int col) {
        const int i = item_at(row, col);
        if (i >= 0) {
            make_current(i);
            return select(i);
        }
        if (!inside(row, col) && beneath_has_item(row, col)) return Result{Outcome::Click, 0, row, col};
        return std::nullopt;
    }

    bool beneath_has_item(int row, int col) {
        for (Level* l = below_; l; l = l->below_) {
            if (l->item_at(row, col) >= 0) return true;
            if (l->inside(row, col)) return false;   // covered by that menu's own window
        }
        return false;
    }

    std::optional<Result> key(int k) {
        switch (k) {
        case key::Esc:
            if (wgetesc()) return Result{Outcome::Esc};
            return std::nullopt;
        case key::Enter: return select(cur_);
        case key::Up:
            if (!horizontal()) make_current(step(cur_, -1));
            return std::nullopt;
        case key::Down:
            if (!horizontal()) make_current(step(cur_, +1));
            else if (m_.items[static_cast<std::size_t>(cur_)].sub) return select(cur_);
            return std::nullopt;
        case key::Left:
        case key::Right: {
            const int dir = k == key::Left ? -1 : +1;
            if (horizontal()) make_current(step(cur_, dir));
            else if (pulldown() && depth_ > 0)
                return Result{dir < 0 ? Outcome::Left : Outcome::Right};
            return std::nullopt;
        }
        case key::Home: make_current(step(-1, +1)); return std::nullopt;
        case key::End: make_current(step(count(), -1)); return std::nullopt;
        default: break;
        }
        if (k > ' ' && k <= 0xFF) {
            for (int i = 0; i < count(); ++i) {
                const Item& it = m_.items[static_cast<std::size_t>(i)];
                if (it.selectable() && same_letter(it.schar, k)) {
                    make_current(i);
                    return select(i);
                }
            }
        }
        return std::nullopt;
    }

    std::optional<Result> select(int i) {
        for (;;) {
            Item& it = m_.items[static_cast<std::size_t>(i)];
            if (it.sub) {
                Result r = Level(*it.sub, depth_ + 1, this).run();
                if (!window()) return Result{Outcome::Esc};
                wactiv(win_);
                whelpcat(it.help);
                switch (r.what) {
                case Outcome::Esc:
                case Outcome::Close: return std::nullopt;
                case Outcome::Tag:
                case Outcome::CloseAll: return r;
                case Outcome::Left:
                case Outcome::Right: {
                    // From a pull-down to its neighbour's: the bar moves on and
                    // opens the neighbour's pull-down when it has one.
                    if (!horizontal()) return std::nullopt;
                    const int next = step(cur_, r.what == Outcome::Left ? -1 : +1);
                    make_current(next);
                    if (!m_.items[static_cast<std::size_t>(next)].sub) return std::nullopt;
                    i = next;
                    continue;
                }
                case Outcome::Click: {
                    const int at = item_at(r.row, r.col);
                    if (at >= 0) {
                        make_current(at);
                        i = at;
                        continue;
                    }
                    if (depth_ > 0 && !inside(r.row, r.col)) return r;
                    return std::nullopt;
                }
                }
                return std::nullopt;
            }
            if (it.handler) {
                const int category = whelpcurrent();
                it.handler();
                whelpcat(category);
                if (it.flags & M_CLALL) return Result{Outcome::CloseAll};
                if (!window()) return Result{Outcome::Esc};
                wactiv(win_);
                draw_all();
                make_current(cur_);
                return std::nullopt;
            }
            if (depth_ == 0) return Result{Outcome::Tag, it.tag};
            if (it.flags & M_CLALL) return Result{Outcome::CloseAll};
            return Result{Outcome::Close};
        }
    }

    Menu& m_;
    int depth_;
    Level* below_;   // the menu this one was opened from, null for the outermost
    int win_ = 0;
    bool own_ = false;
    int prev_active_ = 0;
    int prev_help_ = 0;
    int cur_ = -1;
    std::vector<std::vector<Cell>> under_bar_, under_desc_;
};

}  // namespace

namespace kit::detail {
void reset_menus() { defs() = Definitions{}; }
}  // namespace kit::detail

void wmenubeg(int srow, int scol, int erow, int ecol, int btype, int battr, int wattr,
              void (*open)()) {
    auto m = std::make_unique<Menu>();
    m->own_window = true;
    m->srow = srow;
    m->scol = scol;
    m->erow = erow;
    m->ecol = ecol;
    m->btype = btype;
    m->battr = battr;
    m->wattr = wattr;
    m->open = open;
    begin(std::move(m));
}

void wmenubegc() {
    auto m = std::make_unique<Menu>();
    m->host = whandle();
    begin(std::move(m));
}

void wmenuitem(int row, int col, const char* text, int schar, int tag, int flags,
               void (*handler)(), int help) {
    Definitions& d = defs();
    if (d.open.empty()) return;
    // Far off-screen positions are kept far off, but small enough to add to.
    constexpr int kFar = 10000;
    Item it;
    it.row = std::clamp(row, -kFar, kFar);
    it.col = std::clamp(col, -kFar, kFar);
    it.text = text ? text : "";
    it.schar = schar;
    it.tag = tag;
    it.flags = flags;
    it.handler = handler;
    it.help = help;
    d.open.back()->items.push_back(std::move(it));
}

void wmenuitxt(int row, int col, int attr, const char* text) {
    Definitions& d = defs();
    if (d.open.empty() || d.open.back()->items.empty() || !text) return;
    Item& it = d.open.back()->items.back();
    it.has_desc = true;
    it.drow = std::clamp(row, -10000, 10000);
    it.dcol = std::clamp(col, -10000, 10000);
    it.dattr = attr;
    it.desc = text;
}

void wmenuend(int taginit, int kind, int barwidth, int textofs, int textattr, int scharattr,
              int noselattr, int barattr) {
    Definitions& d = defs();
    if (d.open.empty()) return;
    Menu* m = d.open.back();
    m->taginit = taginit;
    m->kind = kind;
    m->barwidth = barwidth;
    m->textofs = std::clamp(textofs, 0, 1000);
    m->textattr = textattr;
    m->scharattr = scharattr;
    m->noselattr = noselattr;
    m->barattr = barattr;
    d.open.pop_back();
    if (d.open.empty()) {
        d.ready = std::move(d.building);
        d.orphans.clear();
    }
}

int wmenuget() {
    // The tree belongs to this call: a handler may define and run menus of its own.
    std::unique_ptr<Menu> tree = std::move(defs().ready);
    if (!tree) return -1;
    const Result r = Level(*tree, 0).run();
    switch (r.what) {
    case Outcome::Tag: return r.tag;
    case Outcome::CloseAll: return MENU_CLOSED_ALL;
    default: return -1;
    }
}
