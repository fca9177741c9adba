#include "kit/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <exception>
#include <string>

#include "text/cp437.h"
#include "text/letter_fold.h"
#include "kit/curses_keys.h"
#include "kit/host_memory.h"
#include "kit/pc_colors.h"

// Last, so that none of its macros reach the declarations above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kTooSmall = "Please make this window at least 80 x 25 for Fairlog";
// Longest single wait inside curses, so a signal is seen promptly even where
// the read is restarted after it.
constexpr milliseconds kPollSlice{50};
constexpr int kEscDelayMs = 25;

// Written only by the signal handlers, read at the program's safe points.
volatile std::sig_atomic_t g_break = 0;
volatile std::sig_atomic_t g_hangup = 0;
// Whether curses owns the terminal, so every way out knows to give it back.
volatile std::sig_atomic_t g_curses_active = 0;

void give_terminal_back() {
    if (g_curses_active) {
        g_curses_active = 0;
        curs_set(1);
        endwin();
    }
}

extern "C" void on_break(int) { g_break = 1; }
extern "C" void on_hangup(int) { g_hangup = 1; }
extern "C" void on_fatal(int sig) {
    // Best effort: the program is going down anyway, and a terminal left in
    // raw mode with no echo is worse than an unsafe call here.
    give_terminal_back();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void set_handler(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

// The Linux console's file descriptor when the program runs on one and may
// sound its speaker; -1 elsewhere.
int find_console_speaker() {
    for (int fd : {STDOUT_FILENO, STDIN_FILENO}) {
        char kb_type = 0;
        if (ioctl(fd, KDGKBTYPE, &kb_type) == 0 && ioctl(fd, KIOCSOUND, 0) == 0) return fd;
    }
    return -1;
}

// Terminals often send keys in another terminal's way than their terminfo
// entry says (tmux or PuTTY under TERM=xterm, rxvt), and the cursor keys in
// both of their forms: ESC O B while the keypad is in application mode, ESC [ B
// from terminals and multiplexers that ignore the mode. Curses would read an
// unbound one as Esc and stray characters. Sequences the entry already binds
// are left alone.
void teach_common_key_sequences() {
    struct Binding {
        const char* sequence;
        int key;
    };
    static constexpr Binding kBindings[] = {
        {"\033[A", KEY_UP},    {"\033OA", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033OB", KEY_DOWN},
        {"\033[C", KEY_RIGHT}, {"\033OC", KEY_RIGHT}, {"\033[D", KEY_LEFT},  {"\033OD", KEY_LEFT},
        {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
        {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
        {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
        {"\033OP", KEY_F(1)},  {"\033[11~", KEY_F(1)},
        {"\033[Z", KEY_BTAB},
    };
    for (const auto& b : kBindings)
        if (key_defined(b.sequence) == 0) define_key(b.sequence, b.key);
}

}  // namespace

struct CursesTerminal::State {
    SCREEN* screen = nullptr;
    bool utf8 = false;
    ColorDepth depth = ColorDepth::None;
    int pair_of[16][8];          // colour pair of each fg/bg, -1 until first used
    int next_pair = 1;
    wchar_t wide[256];           // what each byte shows as in a UTF-8 locale
    ScreenBuffer shown{};        // the last buffer presented, for redraws
    bool presented = false;      // whether `shown` has been drawn at all
    // The cells last handed to curses, so a frame hands over only what
    // changed; invalid after a resize, a shell or the too-small notice, when
    // curses' own copy no longer holds them.
    Cell drawn[kRows][kCols];
    bool drawn_valid = false;
    bool too_small = false;
    bool mouse = false;
    int speaker_fd = -1;
    int cursor_mode = -1;        // as last given to curs_set

    short pair_for(const TextStyle& style) {
        if (depth == ColorDepth::None) return 0;
        // Pair 0 is grey on black without being asked for.
        if (style.fg == COLOR_WHITE && style.bg == COLOR_BLACK) return 0;
        int& pair = pair_of[style.fg][style.bg];
        if (pair < 0) {
            pair = 0;
            if (next_pair < COLOR_PAIRS && next_pair <= SHRT_MAX &&
                init_pair(static_cast<short>(next_pair), static_cast<short>(style.fg),
                          static_cast<short>(style.bg)) == OK)
                pair = next_pair++;
        }
        return static_cast<short>(pair);
    }

    void put_cell(int row, int col, const Cell& cell) {
        const TextStyle style = style_for(cell.attr, depth);
        attr_t a = A_NORMAL;
        if (style.bold) a |= A_BOLD;
        if (style.blink) a |= A_BLINK;
        if (style.reverse) a |= A_REVERSE;
        wchar_t text[2] = {L' ', L'\0'};
        if (utf8) {
            text[0] = wide[cell.ch];
        } else {
            const text::NarrowGlyph g = text::cp437_narrow(cell.ch);
            if (g.line_set) {
                const chtype acs = NCURSES_ACS(g.ch);
                text[0] = static_cast<wchar_t>(acs & A_CHARTEXT);
                a |= static_cast<attr_t>(acs & A_ATTRIBUTES & ~A_COLOR);
            } else {
                text[0] = static_cast<wchar_t>(static_cast<unsigned char>(g.ch));
            }
        }
        cchar_t cc;
        setcchar(&cc, text, a, pair_for(style), nullptr);
        // The bottom-right cell of an exactly 80 x 25 terminal reports ERR
        // (the cursor cannot move past it) although it is drawn.
        mvwadd_wch(stdscr, row, col, &cc);
    }

    void set_cursor(int mode) {
        if (mode != cursor_mode && curs_set(mode) != ERR) cursor_mode = mode;
    }

    void draw() {
        const int rows = getmaxy(stdscr);
        const int cols = getmaxx(stdscr);
        if (rows < kRows || cols < kCols) {
            too_small = true;
            drawn_valid = false;
            werase(stdscr);
            mvwaddnstr(stdscr, 0, 0, kTooSmall, std::max(cols, 0));
            set_cursor(0);
            wrefresh(stdscr);
            return;
        }
        if (too_small) {
            too_small = false;
            werase(stdscr);
            drawn_valid = false;
        }
        for (int r = 0; r < kRows; ++r) {
            const Cell* row = shown.cells[r];
            Cell* had = drawn[r];
            if (drawn_valid && std::memcmp(row, had, sizeof drawn[r]) == 0) continue;
            for (int c = 0; c < kCols; ++c)
                if (!drawn_valid || row[c] != had[c]) put_cell(r, c, row[c]);
            std::memcpy(had, row, sizeof drawn[r]);
        }
        drawn_valid = true;
        set_cursor(shown.cursor_visible ? 1 : 0);
        wmove(stdscr, std::clamp(shown.cursor_row, 0, kRows - 1),
              std::clamp(shown.cursor_col, 0, kCols - 1));
        wrefresh(stdscr);
    }

    // The terminal was resized: curses knows the new size already.
    void redraw_all() {
        werase(stdscr);
        drawn_valid = false;
        draw();
    }

    // True when a read came back empty because the terminal is gone (the pty
    // closed without a SIGHUP reaching us, or standard input ended).
    static bool input_gone() {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return false;
        if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
        // Input that is not a terminal (a file, /dev/null) stays readable once
        // it has ended: a read that found nothing though it could go on at
        // once is the end, and the end is for good.
        return (p.revents & POLLIN) != 0 && !isatty(STDIN_FILENO);
    }

    // The screen's text on the plain terminal, down to its last line with any.
    void write_plain_text() const {
        int last = kRows - 1;
        const auto blank = [](const Cell& c) { return c.ch == ' ' || c.ch == 0 || c.ch == 0xFF; };
        while (last >= 0 && std::all_of(&shown.cells[last][0], &shown.cells[last][kCols], blank)) --last;
        std::string out;
        for (int r = 0; r <= last; ++r) {
            int end = kCols;
            while (end > 0 && blank(shown.cells[r][end - 1])) --end;
            for (int c = 0; c < end; ++c) {
                const std::uint8_t ch = shown.cells[r][c].ch;
                if (utf8) {
                    out += text::utf8_encode(static_cast<char32_t>(wide[ch]));
                } else {
                    const text::NarrowGlyph g = text::cp437_narrow(ch);
                    out += g.line_set ? ' ' : g.ch;
                }
            }
            out += '\n';
        }
        std::fputs(out.c_str(), stdout);
        std::fflush(stdout);
    }
};

CursesTerminal::CursesTerminal() : state_(std::make_unique<State>()) {
    State& s = *state_;
    std::setlocale(LC_ALL, "");
    s.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    s.screen = newterm(nullptr, stdout, stdin);
    // A terminal without cursor addressing (TERM=dumb) would show a blank
    // screen and take keys blind: it is refused like one curses does not know.
    const char* cup = s.screen != nullptr ? tigetstr("cup") : nullptr;
    const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
    if (!addressable) {
        if (s.screen != nullptr) {
            // The terminal's own modes back, without a byte written to it.
            reset_shell_mode();
            delscreen(s.screen);
        }
        const char* term = std::getenv("TERM");
        std::fprintf(stderr, "fairlog: cannot drive this terminal (TERM=%s)\n", term ? term : "");
        std::exit(1);
    }
    g_curses_active = 1;
    static bool hooks_installed = false;
    if (!hooks_installed) {
        hooks_installed = true;
        std::atexit(give_terminal_back);
        std::set_terminate([] {
            give_terminal_back();
            std::abort();
        });
    }

    cbreak();   // Ctrl-C still raises SIGINT: that is Ctrl-Break
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscDelayMs);
    teach_common_key_sequences();

    if (has_colors() && start_color() == OK) s.depth = color_depth_for(COLORS);
    for (auto& row : s.pair_of) std::fill(std::begin(row), std::end(row), -1);

    mmask_t old_mask = 0;
    s.mouse = mousemask(static_cast<mmask_t>(wanted_mouse_events()), &old_mask) != 0;
    mouseinterval(0);   // presses are reported at once, not held back to make clicks

    for (int b = 0; b < 256; ++b) {
        const auto w = static_cast<wchar_t>(text::cp437_to_unicode(static_cast<std::uint8_t>(b)));
        // A glyph the terminal would draw two columns wide (or not at all)
        // would shift the row: a letter shows as its plain one instead.
        const auto byte = static_cast<std::uint8_t>(b);
        s.wide[b] = wcwidth(w) == 1            ? w
                    : text::is_letter(byte) ? static_cast<wchar_t>(text::plain_letter(byte))
                                            : L'?';
    }

    set_handler(SIGINT, on_break);
    set_handler(SIGTERM, on_break);
    set_handler(SIGHUP, on_hangup);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT})
        set_handler(sig, on_fatal, SA_RESETHAND);

    s.speaker_fd = find_console_speaker();
    s.set_cursor(0);
}

CursesTerminal::~CursesTerminal() {
    nosound();
    give_terminal_back();
    if (state_->screen != nullptr) delscreen(state_->screen);
}

void CursesTerminal::present(const ScreenBuffer& screen) {
    State& s = *state_;
    // Every timed wait shows the screen first, and a chirp waits a millisecond
    // at a time: showing an unchanged screen again would send nothing, but
    // handing curses every cell costs more than the whole chirp should.
    if (s.presented && std::memcmp(s.shown.cells, screen.cells, sizeof screen.cells) == 0 &&
        s.shown.cursor_row == screen.cursor_row && s.shown.cursor_col == screen.cursor_col &&
        s.shown.cursor_visible == screen.cursor_visible)
        return;
    s.shown = screen;
    s.presented = true;
    s.draw();
}

Event CursesTerminal::next_event(milliseconds limit) {
    State& s = *state_;
    const Clock::time_point deadline = Clock::now() + std::max(limit, milliseconds{0});
    for (bool first = true;; first = false) {
        if (g_hangup) return {.kind = EventKind::Hangup};
        if (g_break) {
            g_break = 0;
            return {.kind = EventKind::Break};
        }
        const Clock::time_point start = Clock::now();
        if (!first && start >= deadline) return {};
        const auto slice = std::min(std::chrono::duration_cast<milliseconds>(deadline - start), kPollSlice);
        wtimeout(stdscr, static_cast<int>(std::max<milliseconds::rep>(slice.count(), 0)));
        wint_t ch = 0;
        const int got = wget_wch(stdscr, &ch);
        if (got == ERR) {
            if (Clock::now() - start < slice / 2 && State::input_gone()) g_hangup = 1;
            continue;
        }
        if (got == KEY_CODE_YES) {
            if (ch == KEY_RESIZE) {
                s.redraw_all();
                continue;
            }
            if (ch == KEY_MOUSE) {
                MEVENT ev{};
                if (getmouse(&ev) != OK || s.too_small) continue;
                const auto button = button_for_mouse(static_cast<std::uint64_t>(ev.bstate));
                if (!button || ev.y < 0 || ev.y >= kRows || ev.x < 0 || ev.x >= kCols) continue;
                return {.kind = EventKind::Mouse, .mouse_row = ev.y, .mouse_col = ev.x, .button = *button};
            }
            const int k = key_for_function_key(static_cast<int>(ch));
            if (k != 0 && !s.too_small) return {.kind = EventKind::Key, .key = k};
            continue;
        }
        const int k = key_for_character(static_cast<char32_t>(ch));
        if (k != 0 && !s.too_small) return {.kind = EventKind::Key, .key = k};
    }
}

bool CursesTerminal::break_pending() { return g_break != 0; }

LocalTime CursesTerminal::now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    return {.year = tm.tm_year + 1900, .month = tm.tm_mon + 1, .day = tm.tm_mday,
            .hour = tm.tm_hour, .minute = tm.tm_min, .second = tm.tm_sec,
            .hundredths = static_cast<int>(ts.tv_nsec / 10'000'000)};
}

void CursesTerminal::sleep(milliseconds span) {
    if (span.count() <= 0) return;
    timespec left{static_cast<time_t>(span.count() / 1000),
                  static_cast<long>((span.count() % 1000) * 1'000'000)};
    // Ctrl-C interrupts the sleep (the handler is not restarting), so the
    // break is acted on at once.
    while (!g_break && !g_hangup) {
        timespec rest{};
        if (nanosleep(&left, &rest) == 0 || errno != EINTR) return;
        left = rest;
    }
}

void CursesTerminal::sound(int hz) {
    if (state_->speaker_fd >= 0 && hz > 0) ioctl(state_->speaker_fd, KIOCSOUND, 1193180 / hz);
}

void CursesTerminal::nosound() {
    if (state_->speaker_fd >= 0) ioctl(state_->speaker_fd, KIOCSOUND, 0);
}

void CursesTerminal::bell() {
    // Curses rings the bell where the terminal has one and flashes it where
    // it has not; both go out at once.
    if (state_->speaker_fd < 0 && !state_->too_small) beep();
}

bool CursesTerminal::has_mouse() { return state_->mouse; }

long long CursesTerminal::free_memory() { return host_free_memory(); }

void CursesTerminal::run_shell() {
    State& s = *state_;
    def_prog_mode();
    endwin();
    g_curses_active = 0;
    s.write_plain_text();

    // Ctrl-C typed in the shell reaches us too (same terminal): it is the
    // shell's, not a Ctrl-Break for the program.
    struct sigaction ignore {}, old_int {}, old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);

    const char* shell = std::getenv("SHELL");
    if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
    const pid_t pid = fork();
    if (pid == 0) {
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE})
            std::signal(sig, SIG_DFL);
        execl(shell, shell, static_cast<char*>(nullptr));
        _exit(127);   // no shell: the program simply goes on
    }
    if (pid > 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // A job-control shell may have kept the terminal for its own process group.
    struct sigaction old_ttou {};
    sigaction(SIGTTOU, &ignore, &old_ttou);
    if (isatty(STDIN_FILENO)) tcsetpgrp(STDIN_FILENO, getpgrp());
    sigaction(SIGTTOU, &old_ttou, nullptr);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);

    reset_prog_mode();
    g_curses_active = 1;
    s.cursor_mode = -1;
    clearok(curscr, TRUE);
    s.redraw_all();
}

void CursesTerminal::exit_program(int status) {
    nosound();
    give_terminal_back();
    say_farewell();
    std::exit(status);
}

}  // namespace kit
