// Pick lists: a window of strings with a bar, scrolling through lists longer
// than the window. The strings are an array or made one at a time as they are
// shown (wpickfn). An array is counted once when it opens; a list is indexed by
// initial once, at the first letter typed (score entry opens its lists for
// every card, mostly without a letter); every key after that costs the
// window's height, not the list's length, so a list of 32,767 players moves
// as fast as one of five.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

#include "kit/input.h"
#include "kit/kit.h"
#include "kit/window_stack.h"
#include "text/letter_fold.h"

namespace {

using kit::detail::Window;

// Longer lists than this are shown up to it (no list of the program comes near).
constexpr std::size_t kMaxEntries = 1u << 24;

class PickList {
public:
    PickList(int handle, int barattr, char** strs, std::size_t n, std::size_t key_col)
        : win_(handle), barattr_(barattr), strs_(strs), n_(static_cast<int>(n)), key_col_(key_col) {}
    PickList(int handle, int barattr, const char* (*entry)(int), int n, std::size_t key_col)
        : win_(handle), barattr_(barattr), entry_(entry), n_(n), key_col_(key_col) {}

    int run() {
        Window* w = kit::detail::find_window(win_);
        if (!w || w->in_rows() <= 0 || w->in_cols() <= 0) return -1;
        rows_ = w->in_rows();
        bool dirty = true;
        for (;;) {
            if (dirty && !kit::detail::keys_queued()) {
                draw();
                dirty = false;
            }
            const kit::detail::Input in = kit::detail::read_input();
            if (!kit::detail::find_window(win_)) return -1;
            dirty = true;
            if (in.click) {
                // Only a click on an entry picks; a frame, a title or blank
                // rows below the last entry are no answer.
                const int at = entry_at(in.row, in.col);
                if (at >= 0) return at;
                dirty = false;
                continue;
            }
            switch (in.key) {
            case key::Enter: return cur_;
            case key::Esc:
                if (wgetesc()) return -1;
                break;
            case key::Up: move_to(cur_ - 1); break;
            case key::Down: move_to(cur_ + 1); break;
            case key::PgUp: move_to(cur_ - rows_); break;
            case key::PgDn: move_to(cur_ + rows_); break;
            case key::Home: move_to(0); break;
            case key::End: move_to(n_ - 1); break;
            default:
                if (in.key > ' ' && in.key <= 0xFF) jump(in.key);
                break;
            }
        }
    }

private:
    static unsigned char fold(unsigned char c) { return text::base_letter(c); }

    // String i, to be read before the next one is asked for.
    const char* at(int i) const { return strs_ ? strs_[i] : entry_(i); }

    void move_to(int i) {
        cur_ = std::clamp(i, 0, n_ - 1);
        if (cur_ < top_) top_ = cur_;
        if (cur_ >= top_ + rows_) top_ = cur_ - rows_ + 1;
    }

    // The next entry after the bar whose first character is the letter typed,
    // round the end of the list.
    void jump(int k) {
        if (!indexed_) {
            for (int i = 0; i < n_; ++i) {
                const char* s = at(i);
                const std::size_t skip = strnlen(s, key_col_);
                by_initial_[fold(static_cast<unsigned char>(s[skip]))].push_back(i);
            }
            indexed_ = true;
        }
        const std::vector<int>& list = by_initial_[fold(static_cast<unsigned char>(k))];
        if (list.empty()) return;
        auto next = std::upper_bound(list.begin(), list.end(), cur_);
        move_to(next == list.end() ? list.front() : *next);
    }

    int entry_at(int row, int col) {
        const Window* w = kit::detail::find_window(win_);
        if (!w) return -1;
        const int r = row - w->in_top(), c = col - w->in_left();
        if (r < 0 || r >= rows_ || c < 0 || c >= w->in_cols()) return -1;
        const int i = top_ + r;
        return i < n_ ? i : -1;
    }

    void draw() {
        Window* w = kit::detail::find_window(win_);
        if (!w) return;
        const int width = w->in_cols();
        for (int r = 0; r < rows_; ++r) {
            const int i = top_ + r;
            const int attr = i == cur_ ? barattr_ : w->wattr;
            // Each cell is written once: the entry, then blanks to the edge.
            int c = 0;
            if (i < n_) {
                const char* s = at(i);
                const std::size_t len = strnlen(s, static_cast<std::size_t>(width));
                kit::detail::put_text(*w, r, 0, attr, std::string_view(s, len));
                c = static_cast<int>(len);
            }
            for (; c < width; ++c) kit::detail::put_cell(*w, r, c, {' ', static_cast<std::uint8_t>(attr)});
        }
    }

    int win_;
    int barattr_;
    char** strs_ = nullptr;
    const char* (*entry_)(int) = nullptr;
    int n_;
    std::size_t key_col_;   // where a typed letter looks in each string
    int rows_ = 1;
    int cur_ = 0, top_ = 0;
    std::array<std::vector<int>, 256> by_initial_;
    bool indexed_ = false;
};

}  // namespace

namespace {
std::size_t& next_key_col() {
    static std::size_t col = 0;
    return col;
}
}  // namespace

void wpickkeycol(int col) { next_key_col() = static_cast<std::size_t>(std::clamp(col, 0, 1000)); }

namespace {

// The list's window opened, its open callback run, the list run in it, the
// window closed: the pick's index, or -1.
template <class Run>
int run_in_window(int srow, int scol, int erow, int ecol, int btype, int battr, int wattr, void (*open)(), Run run) {
    const int handle = wopen(srow, scol, erow, ecol, btype, battr, wattr);
    if (handle == 0) return -1;
    if (open) open();
    const int result = run(handle);
    wclosewin(handle);
    return result;
}

}  // namespace

int wpickstr(int srow, int scol, int erow, int ecol, int btype, int battr, int wattr,
             int barattr, char** strs, void (*open)()) {
    const std::size_t key_col = std::exchange(next_key_col(), 0);
    if (!strs) return -1;
    std::size_t n = 0;
    while (n < kMaxEntries && strs[n]) ++n;
    if (n == 0) return -1;
    return run_in_window(srow, scol, erow, ecol, btype, battr, wattr, open,
                         [&](int handle) { return PickList(handle, barattr & 0xFF, strs, n, key_col).run(); });
}

int wpickfn(int srow, int scol, int erow, int ecol, int btype, int battr, int wattr, int barattr,
            int count, const char* (*entry)(int n), void (*open)()) {
    const std::size_t key_col = std::exchange(next_key_col(), 0);
    if (!entry || count <= 0) return -1;
    count = std::min(count, static_cast<int>(kMaxEntries));
    return run_in_window(srow, scol, erow, ecol, btype, battr, wattr, open,
                         [&](int handle) { return PickList(handle, barattr & 0xFF, entry, count, key_col).run(); });
}
