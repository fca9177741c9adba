#include "kit/help_viewer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/help_file.h"
#include "kit/help_state.h"
#include "kit/input.h"
#include "kit/kit.h"

namespace {

// Rows 3-21 and columns 8-71 of the screen: an inside of 17 rows by 62 columns.
constexpr int kTop = 3, kLeft = 8, kBottom = 21, kRight = 71;
constexpr int kMarkOffset = 52;   // the page mark's place in the bottom border
constexpr const char* kPressKey = "\nPress a key to continue.";

// The 9-character mark in the bottom border that tells where this page stands.
std::string page_mark(std::size_t page, std::size_t pages) {
    const std::string lines(5, '\xC4');
    bool before = page > 0, after = page + 1 < pages;
    if (before && after) return "PgUp/PgDn";
    if (before) return lines + "PgUp";
    if (after) return lines + "PgDn";
    return std::string(9, '\xC4');
}

class HelpWindow {
public:
    explicit HelpWindow(const HelpDefinition& def) : def_(def) {}

    void run(int category) {
        if (category == 0) {
            message("No help category defined.");
            return;
        }
        if (!def_.defined || !help::load_file(def_.file, file_)) {
            message("Help file not found:  " + def_.file);
            return;
        }
        auto entry = help::find_category(file_, category);
        if (!entry) {
            message("Help category not found:  " + std::to_string(category));
            return;
        }
        browse(entry->position);
    }

private:
    // A failure notice, wrapped at the window's edge, then any key ends it.
    void message(const std::string& text) {
        wclear();
        std::string all = text + kPressKey;
        int row = 0;
        std::size_t start = 0;
        while (start <= all.size() && row <= kBottom - kTop - 2) {
            std::size_t nl = all.find('\n', start);
            std::string line = all.substr(start, nl == std::string::npos ? nl : nl - start);
            do {
                wprints(row++, 0, def_.textattr, line.substr(0, help::kPageWidth).c_str());
                line.erase(0, std::min<std::size_t>(line.size(), help::kPageWidth));
            } while (!line.empty() && row <= kBottom - kTop - 2);
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        // A key ends it; a click is no key (it would act on nothing here).
        while (kit::detail::read_input().click) {
        }
    }

    void draw(const help::Page& page, std::size_t number, std::size_t count) {
        wclear();
        for (std::size_t r = 0; r < page.rows.size(); ++r)
            wprints(static_cast<int>(r), 0, def_.textattr, page.rows[r].c_str());
        for (std::size_t i = 0; i < page.refs.size(); ++i) draw_ref(page, i, false);
        wmessage(page_mark(number, count).c_str(), 1, kMarkOffset, def_.winattr);
    }

    void draw_ref(const help::Page& page, std::size_t i, bool current) {
        const help::CrossRef& ref = page.refs[i];
        std::string shown = page.rows[static_cast<std::size_t>(ref.row)].substr(
            static_cast<std::size_t>(ref.col), ref.name.size());
        wprints(ref.row, ref.col, current ? def_.barattr : def_.selattr, shown.c_str());
    }

    // The cross-reference under a screen position.
    static std::optional<std::size_t> ref_at(const help::Page& page, int row, int col) {
        const int r = row - (kTop + 1), c = col - (kLeft + 1);
        for (std::size_t i = 0; i < page.refs.size(); ++i) {
            const help::CrossRef& ref = page.refs[i];
            if (ref.row == r && c >= ref.col && c < ref.col + static_cast<int>(ref.name.size())) return i;
        }
        return std::nullopt;
    }

    // The reference the cursor keys lead to from `from`: Left and Right go
    // through them in reading order, Up and Down to the nearest row above or
    // below, to the entry closest in column.
    static std::size_t step(const help::Page& page, std::size_t from, int key) {
        const auto& refs = page.refs;
        if (key == key::Right || key == key::Tab) return from + 1 < refs.size() ? from + 1 : from;
        if (key == key::Left || key == key::ShiftTab) return from > 0 ? from - 1 : from;
        if (key == key::Home) return 0;
        if (key == key::End) return refs.size() - 1;
        int row = refs[from].row;
        int target = -1;
        for (const help::CrossRef& r : refs) {
            bool beyond = key == key::Down ? r.row > row : r.row < row;
            bool nearer = target < 0 || (key == key::Down ? r.row < target : r.row > target);
            if (beyond && nearer) target = r.row;
        }
        if (target < 0) return from;
        std::size_t best = from;
        int best_gap = -1;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            if (refs[i].row != target) continue;
            int gap = std::abs(refs[i].col - refs[from].col);
            if (best_gap < 0 || gap < best_gap) best = i, best_gap = gap;
        }
        return best;
    }

    // Waits for a key that leaves the page (Enter on a reference, PgUp, PgDn,
    // Esc), moving the bar among the page's references meanwhile.
    int wait_on(const help::Page& page, std::size_t& current) {
        for (;;) {
            if (!page.refs.empty()) draw_ref(page, current, true);
            const kit::detail::Input in = kit::detail::read_input();
            if (in.click) {
                // A click on a cross-reference follows it; anywhere else it
                // does nothing.
                const auto at = ref_at(page, in.row, in.col);
                if (!at) continue;
                if (*at != current) draw_ref(page, current, false);
                current = *at;
                return key::Enter;
            }
            const int k = in.key;
            if (k == key::Esc || k == key::PgUp || k == key::PgDn) return k;
            if (page.refs.empty()) continue;
            if (k == key::Enter) return k;
            if (k == key::Up || k == key::Down || k == key::Left || k == key::Right ||
                k == key::Tab || k == key::ShiftTab || k == key::Home || k == key::End) {
                std::size_t next = step(page, current, k);
                if (next != current) {
                    draw_ref(page, current, false);
                    current = next;
                }
            }
        }
    }

    void browse(std::int32_t position) {
        std::vector<help::Page> pages = help::read_pages(file_, position);
        std::size_t page = 0, current = 0;
        bool redraw = true;
        for (;;) {
            if (redraw) draw(pages[page], page, pages.size());
            redraw = false;
            int k = wait_on(pages[page], current);
            if (k == key::Esc) {
                kbclear();
                return;
            }
            if (k == key::PgUp && page > 0) {
                --page;
            } else if (k == key::PgDn && page + 1 < pages.size()) {
                ++page;
            } else if (k == key::Enter) {
                std::string name = pages[page].refs[current].name;
                if (auto entry = help::find_category(file_, name)) {
                    pages = help::read_pages(file_, entry->position);
                } else {
                    message("Help category not found:  " + name);
                }
                page = 0;
            } else {
                continue;   // PgUp on the first page, PgDn on the last: nothing moves
            }
            current = 0;
            redraw = true;
        }
    }

    const HelpDefinition& def_;
    std::string file_;
};

}  // namespace

void show_help_window() {
    const int category_before = whelpcurrent();
    const int window_before = whandle();
    const bool cursor_before = screen_now().cursor_visible;
    help_set_enabled(false);

    const HelpDefinition& def = help_definition();
    int handle = wopen(kTop, kLeft, kBottom, kRight, BOX_SINGLE, def.winattr, def.winattr);
    if (handle != 0) {
        wtitle("[ Help ]", TCENTER, def.winattr);
        if (def.open != nullptr) def.open();
        wactiv(handle);   // whatever the callback drew, the text goes in the help window
        hidecur();
        HelpWindow(def).run(help_category_to_show());
        wclosewin(handle);
    }

    if (window_before != 0) wactiv(window_before);
    if (cursor_before) showcur(); else hidecur();
    help_set_enabled(true);
    whelpcat(category_before);
}

void install_help_viewer() { whelp_set_viewer(&show_help_window); }
