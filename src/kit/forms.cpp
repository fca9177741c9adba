// Input forms: fields under pictures in the active window, edited one at a
// time. The buffers are written only when the form is completed, so Esc leaves
// every caller's text as it was.
//
// A completed field's buffer receives every stored position of its picture,
// trailing blanks included, and a NUL after them: callers trim what they keep.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "kit/input.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/picture.h"
#include "kit/window_stack.h"

namespace {

using kit::detail::Window;
namespace pic = kit::picture;

struct Field {
    int row = 0, col = 0;
    char* buffer = nullptr;
    pic::Picture picture;
    int conv = 0, mode = 0;
    int (*validate)(char*) = nullptr;
    int help = 0;
    std::string text;   // the stored characters, one per stored position
};

struct Form {
    bool begun = false;
    int window = 0;
    int start = 0;   // the field the form opens in
    int fieldattr = 0x07, textattr = 0x70;
    std::vector<Field> fields;
};

Form& form() {
    static Form f;
    return f;
}

void draw(Window& w, const Field& f, int attr) {
    std::size_t slot = 0;
    for (std::size_t i = 0; i < f.picture.cells.size(); ++i) {
        const pic::Cell& c = f.picture.cells[i];
        const char ch = c.literal ? c.ch : f.text[slot++];
        kit::detail::put_cell(w, f.row, f.col + static_cast<int>(i),
                              {static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr)});
    }
}

// The text as the field would leave it: right-aligned for numbers.
std::string settled(const Field& f) {
    return f.conv == '9' ? pic::align_right(f.text) : f.text;
}

// One field being edited. `pos` runs from 0 to n, n standing just past the
// last position once it has been typed into (the cursor shows on the last).
class Editor {
public:
    Editor(Form& f, Window& w) : form_(f), win_(&w) {}

    int run() {
        enter(form_.start >= 0 && form_.start < count() ? form_.start : 0);
        for (;;) {
            show();
            const kit::detail::Input in = kit::detail::read_input();
            win_ = kit::detail::find_window(form_.window);
            if (!win_) return 1;   // the window went away under the form
            if (in.click) {
                click(in.row, in.col);
                continue;
            }
            const int k = in.key;
            switch (k) {
            case key::Esc:
                if (wgetesc()) return 1;
                break;
            case key::Enter:
                if (!leave()) break;
                if (cur_ + 1 == count()) return finish();
                enter(cur_ + 1);
                break;
            case key::Tab:
            case key::Down:
                if (leave()) enter((cur_ + 1) % count());
                break;
            case key::ShiftTab:
            case key::Up:
                if (leave()) enter((cur_ + count() - 1) % count());
                break;
            case key::Left:
                fresh_ = false;
                if (pos_ > 0) --pos_;
                break;
            case key::Right:
                fresh_ = false;
                if (pos_ < n() - 1) ++pos_;
                break;
            case key::Home:
                fresh_ = false;
                pos_ = 0;
                break;
            case key::End: {
                fresh_ = false;
                const auto last = field().text.find_last_not_of(' ');
                pos_ = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
                break;
            }
            case key::Backspace:
                fresh_ = false;
                if (pos_ > 0) erase(--pos_);
                break;
            case key::Delete:
                fresh_ = false;
                if (pos_ < n()) erase(pos_);
                break;
            default:
                if (key::is_printable(k)) type(k);
                break;
            }
        }
    }

private:
    Field& field() { return form_.fields[static_cast<std::size_t>(cur_)]; }
    int count() const { return static_cast<int>(form_.fields.size()); }
    int n() { return field().picture.stored(); }

    void enter(int index) {
        cur_ = index;
        pos_ = 0;
        fresh_ = field().mode == 2;
        whelpcat(field().help);
    }

    void show() {
        Field& f = field();
        draw(*win_, f, form_.textattr);
        if (n() == 0) return;
        const int slot = std::min(pos_, n() - 1);
        const int col = f.col + f.picture.slots[static_cast<std::size_t>(slot)];
        kit::detail::set_cursor(win_->in_top() + f.row, win_->in_left() + col);
    }

    // A field is left only blank or fitting its picture (and its check).
    bool leave() {
        Field& f = field();
        std::string text = settled(f);
        if (!pic::fits(f.picture, text, f.conv)) return false;
        if (f.validate) {
            std::vector<char> scratch(text.begin(), text.end());
            scratch.push_back('\0');
            if (f.validate(scratch.data()) == 0) return false;
            const std::size_t len = std::min(std::strlen(scratch.data()), text.size());
            text.replace(0, len, scratch.data(), len);
        }
        f.text = text;
        draw(*win_, f, form_.fieldattr);
        return true;
    }

    void type(int k) {
        Field& f = field();
        if (n() == 0) return;
        int ch = k;
        if (f.conv == 'U' && ch < 0x80) ch = std::toupper(ch);
        // Typing into a full field changes its last character; it never moves on.
        const int at = std::min(pos_, n() - 1);
        const char p = f.picture.cells[static_cast<std::size_t>(f.picture.slots[static_cast<std::size_t>(at)])].ch;
        if (!pic::accepts(p, ch)) {
            refuse();
            return;
        }
        if (fresh_) {
            f.text.assign(f.text.size(), ' ');
            fresh_ = false;
        }
        f.text[static_cast<std::size_t>(at)] = static_cast<char>(ch);
        pos_ = at + 1;
    }

    // A character the field cannot hold changes nothing, and the user hears
    // so: it is never taken in and dropped later.
    static void refuse() { refusal_tone(); }

    void erase(int at) {
        std::string& t = field().text;
        if (at < 0 || at >= static_cast<int>(t.size())) return;
        t.erase(static_cast<std::size_t>(at), 1);
        t.push_back(' ');
    }

    void click(int row, int col) {
        for (int i = 0; i < count(); ++i) {
            const Field& f = form_.fields[static_cast<std::size_t>(i)];
            const int r = win_->in_top() + f.row, c = win_->in_left() + f.col;
            const int width = static_cast<int>(f.picture.cells.size());
            if (row != r || col < c || col >= c + width) continue;
            if (i != cur_ && !leave()) return;
            if (i != cur_) enter(i);
            // The cursor goes to the stored position at or after the click.
            for (int s = 0; s < f.picture.stored(); ++s)
                if (c + f.picture.slots[static_cast<std::size_t>(s)] >= col) {
                    pos_ = s;
                    fresh_ = false;
                    return;
                }
            return;
        }
    }

    int finish() {
        for (Field& f : form_.fields) {
            const std::string text = settled(f);
            std::memcpy(f.buffer, text.data(), text.size());
            f.buffer[text.size()] = '\0';
        }
        return 0;
    }

    Form& form_;
    Window* win_;
    int cur_ = 0;
    int pos_ = 0;
    bool fresh_ = false;
};

}  // namespace

namespace kit::detail {
void reset_forms() { form() = Form{}; }
}  // namespace kit::detail

void winpbeg(int fieldattr, int textattr) {
    Form& f = form();
    f = Form{};
    f.begun = true;
    f.window = whandle();
    f.fieldattr = fieldattr & 0xFF;
    f.textattr = textattr & 0xFF;
}

int winpdef(int row, int col, char* buffer, const char* picture, int conv, int mode,
            int (*validate)(char*), int help) {
    Form& form_ = form();
    Window* w = kit::detail::find_window(form_.window);
    if (!form_.begun || !w || !buffer || !picture) return 1;
    Field f;
    f.row = std::clamp(row, -10000, 10000);
    f.col = std::clamp(col, -10000, 10000);
    f.buffer = buffer;
    f.picture = pic::parse(picture);
    f.conv = conv;
    f.mode = mode;
    f.validate = validate;
    f.help = help;
    const std::size_t n = static_cast<std::size_t>(f.picture.stored());
    if (n == 0) return 1;
    f.text.assign(n, ' ');
    if (mode != 0) {
        // The present text, as far as it goes; the rest of the field is blank.
        for (std::size_t i = 0; i < n && buffer[i]; ++i) f.text[i] = buffer[i];
    }
    draw(*w, f, form_.fieldattr);
    form_.fields.push_back(std::move(f));
    return 0;
}

void winpfield(int field) { form().start = field; }

int winpread() {
    Form& f = form();
    Window* w = kit::detail::find_window(f.window);
    int result = 1;
    if (f.begun && w && !f.fields.empty()) {
        const int category = whelpcurrent();
        const bool shown = kit::detail::cursor_shown();
        kit::detail::show_cursor(true);
        Editor editor(f, *w);
        result = editor.run();
        kit::detail::show_cursor(shown);
        whelpcat(category);
        // What the form shows after it ends: every field as it was left.
        if (Window* still = kit::detail::find_window(f.window))
            for (const Field& field : f.fields) draw(*still, field, f.fieldattr);
    } else if (f.begun && w) {
        result = 0;
    }
    f = Form{};
    return result;
}
