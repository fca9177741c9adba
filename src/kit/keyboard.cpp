// Key waits, the key queue, the idle hook, Ctrl-Break, timed waits and tones.
// Every wait for the user goes through read_input, so F1, Ctrl-Break and a
// hang-up are dealt with in one place whatever dialog is up.
#include <chrono>
#include <cstring>
#include <deque>

#include "kit/help_state.h"
#include "kit/input.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/window_stack.h"

namespace kit::detail {
namespace {

// How long one terminal wait lasts before the idle hook runs again (the clock
// shows seconds).
constexpr std::chrono::milliseconds kIdleTick{50};

struct InputState {
    std::deque<int> queue;          // kbput
    std::deque<Event> typeahead;    // events read while looking for a Ctrl-Break
    void (*idle)() = nullptr;
    void (*on_break)() = nullptr;
    bool esc_on = true;
    bool in_idle = false;
    unsigned long long reads = 0;   // calls of read_input
};

InputState& state() {
    static InputState s;
    return s;
}

void run_break() {
    if (state().on_break) state().on_break();
    else terminal().exit_program(0);
}

bool is_help_key(int k) {
    const HelpDefinition& def = help_definition();
    return def.defined && help_enabled() && def.hotkey != 0 && k == def.hotkey;
}

// F1: the viewer opens over whatever is on screen; afterwards the dialog finds
// its active window, cursor and help category as it left them.
void run_help() {
    Viewer viewer = help_viewer();
    if (!viewer) return;
    const int active = whandle();
    const ScreenBuffer& before = compose();
    const int crow = before.cursor_row, ccol = before.cursor_col;
    const bool shown = before.cursor_visible;
    const int category = whelpcurrent();
    help_set_enabled(false);
    viewer();
    help_set_enabled(true);
    whelpcat(category);
    if (find_window(active)) wactiv(active);
    set_cursor(crow, ccol);
    show_cursor(shown);
}

void run_idle() {
    InputState& s = state();
    if (!s.idle || s.in_idle) return;
    s.in_idle = true;
    s.idle();
    s.in_idle = false;
}

// Turns one terminal event into input; false when it was dealt with here.
bool take(const Event& e, Input& out) {
    switch (e.kind) {
    case EventKind::None: return false;
    case EventKind::Key:
        if (is_help_key(e.key)) {
            run_help();
            return false;
        }
        out = {e.key, false, 0, 0};
        return true;
    case EventKind::Mouse:
        switch (e.button) {
        case MouseButton::Left: out = {0, true, e.mouse_row, e.mouse_col}; return true;
        case MouseButton::Right: out = {key::Esc, false, 0, 0}; return true;
        case MouseButton::WheelUp: out = {key::Up, false, 0, 0}; return true;
        case MouseButton::WheelDown: out = {key::Down, false, 0, 0}; return true;
        }
        return false;
    case EventKind::Break: run_break(); return false;
    case EventKind::Hangup:
        // The terminal is gone: nothing can be shown, and nothing is lost by
        // ending now (the program keeps no unsaved work between dialogs).
        terminal().exit_program(0);
    }
    return false;
}

}  // namespace

Input read_input() {
    InputState& s = state();
    ++s.reads;
    for (;;) {
        if (!s.queue.empty()) {
            const int k = s.queue.front();
            s.queue.pop_front();
            return {k, false, 0, 0};
        }
        Input in;
        if (!s.typeahead.empty()) {
            const Event e = s.typeahead.front();
            s.typeahead.pop_front();
            if (take(e, in)) return in;
            continue;
        }
        run_idle();
        terminal().present(compose());
        if (take(terminal().next_event(kIdleTick), in)) return in;
    }
}

bool keys_queued() { return !state().queue.empty(); }

unsigned long long inputs_read() { return state().reads; }

void drop_typed_ahead() {
    state().typeahead.clear();
    for (int i = 0; i < 256; ++i) {
        const kit::Event e = kit::terminal().next_event(std::chrono::milliseconds{0});
        if (e.kind == kit::EventKind::None) break;
        if (e.kind == kit::EventKind::Break || e.kind == kit::EventKind::Hangup) {
            Input ignored;
            take(e, ignored);
        }
    }
}

void reset_input() { state() = InputState{}; }

}  // namespace kit::detail

using namespace kit::detail;

void kbput(int k) { state().queue.push_back(k); }

void kbclear() {
    state().queue.clear();
    // Whatever the terminal holds typed ahead goes too; a Ctrl-Break among it
    // still counts.
    drop_typed_ahead();
}

int getxch() {
    const Input in = read_input();
    return in.click ? key::Enter : in.key;
}

int getchf(const char* accept, int defch) {
    for (;;) {
        int k = getxch();
        if (k == key::Esc) return 0;
        if (k == key::Enter && defch != 0) k = defch;
        if (k > 0 && k < 256 && accept && std::strchr(accept, k)) {
            if (key::is_printable(k)) {
                const char echo[2] = {static_cast<char>(k), 0};
                wputs(echo);
            }
            return k;
        }
    }
}

void kbidle(void (*hook)()) { state().idle = hook; }

void wsetesc(bool on) { state().esc_on = on; }
bool wgetesc() { return state().esc_on; }

void setbreak(void (*handler)()) { state().on_break = handler; }

void kit_check_break() {
    kit::Terminal& t = kit::terminal();
    if (!t.break_pending()) return;
    // Keys that were typed before the Ctrl-Break are kept for the next read.
    for (int i = 0; i < 256; ++i) {
        const kit::Event e = t.next_event(std::chrono::milliseconds{0});
        if (e.kind == kit::EventKind::None) break;
        if (e.kind == kit::EventKind::Break) break;
        state().typeahead.push_back(e);
    }
    run_break();
}

void kit_present() { kit::terminal().present(compose()); }

void delay(unsigned ms) {
    kit_check_break();
    kit_present();
    kit::terminal().sleep(std::chrono::milliseconds{ms});
    kit_check_break();
}

void sound(unsigned hz) {
    if (hz <= 18) return;
    kit::terminal().sound(static_cast<int>(hz > 0x7FFFFFFFu ? 0x7FFFFFFFu : hz));
}

void nosound() { kit::terminal().nosound(); }

void refusal_tone() {
    constexpr unsigned kRefusalHz = 220;
    constexpr unsigned kRefusalMs = 80;
    sound(kRefusalHz);
    kit::terminal().bell();
    delay(kRefusalMs);
    nosound();
}

int videoinit() {
    // A colour VGA-class display: never the CGA card that would need snow-free writes.
    return 3;
}

int msinit() { return kit::terminal().has_mouse() ? 1 : 0; }
// The terminal owns the pointer: its level, speed and bounds need nothing here.
void mssupport(int) {}
void msspeed(int, int) {}
void msvbounds(int, int) {}
void mshbounds(int, int) {}

void kit_reset() {
    reset_windows();
    reset_input();
    reset_help();
    reset_menus();
    reset_forms();
}
