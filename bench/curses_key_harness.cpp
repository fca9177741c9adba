// CPU of a pick-list key through the real curses terminal, against a minimal
// ncurses program doing the same redraw. Both run in a child on an 80 x 25
// pty (run_on_pty), the parent reading everything they write, so the cost of
// the bytes reaching a terminal is in both. Each child takes some keys to
// settle, then times kKeys keys with its own process CPU clock (user and
// system) and writes the figure to the terminal as a marker.
#include <curses.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench_league.h"
#include "harnesses.h"
#include "real_curses.h"
#include "ui/pick_lists.h"
#include "kit/curses_terminal.h"
#include "kit/keys.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/settings.h"
#include "ui/league.h"

namespace bench {

namespace {

constexpr int kSettleKeys = 40;
constexpr int kKeys = 400;
// The list window of score entry's player list: rows 6..18, columns 35..70.
constexpr int kTop = 6, kLeft = 35, kBottom = 18, kRight = 70;

long long cpu_ns() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The per-key figure a child marked, or -1.
long long marked_ns(const std::string& out) {
    const std::string start = std::string(kMarkStart) + "keycpu";
    const std::size_t at = out.find(start);
    if (at == std::string::npos) return -1;
    return std::atoll(out.c_str() + at + start.size());
}

// The real curses terminal for drawing; the keys scripted: PgDn to the middle
// of the list, then Down and Up in turn, timed after the first kSettleKeys.
class KeyedCurses final : public OnRealCurses {
public:
    KeyedCurses(kit::CursesTerminal& real, int pages) : OnRealCurses(real), pages_(pages) {}

    kit::Event next_event(std::chrono::milliseconds limit) override {
        if (limit.count() <= 0) return {};   // nothing typed ahead: keys come at waits
        kit::Event e;
        e.kind = kit::EventKind::Key;
        if (pages_ > 0) {
            --pages_;
            e.key = key::PgDn;
            return e;
        }
        if (keys_ == kSettleKeys) start_ns_ = cpu_ns();
        if (keys_ == kSettleKeys + kKeys) {
            // Up to here the terminal has had every byte the keys made.
            std::fflush(stdout);
            mark("keycpu" + std::to_string((cpu_ns() - start_ns_) / kKeys));
            e.key = key::Esc;
            return e;
        }
        e.key = keys_++ % 2 == 0 ? key::Down : key::Up;
        return e;
    }
    kit::LocalTime now() override { return kit::LocalTime{}; }
    void sleep(std::chrono::milliseconds) override {}

private:
    int pages_;
    int keys_ = 0;
    long long start_ns_ = 0;
};

}  // namespace

void key_cpu_child(const std::string& dir) {
    if (::chdir(dir.c_str()) != 0) std::_Exit(7);
    const int players = config().players;
    kit::CursesTerminal real;
    const int window = std::min(players + 1, kBottom - kTop);
    KeyedCurses keyed(real, players / 2 / (window - 1));
    kit::set_terminal(&keyed);
    kit_reset();
    InitColors();
    league.members = make_members(players);
    char** names = BuildMemberPickList();
    if (!names) real.exit_program(8);
    wpickstr(kTop, kLeft, kTop + window, kRight, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr,
             attrs.bars.attr, names, AddCrsTitle);
    FreePickList(names);
    real.exit_program(0);
}

void ncurses_key_child() {
    std::setlocale(LC_ALL, "");
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) std::_Exit(8);
    cbreak();
    noecho();
    nonl();
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);   // the desktop
    init_pair(2, COLOR_YELLOW, COLOR_CYAN);  // the list window
    init_pair(3, COLOR_WHITE, COLOR_RED);    // the bar
    // A full screen behind the list, as the program has its menus behind it.
    wbkgd(stdscr, COLOR_PAIR(1));
    for (int r = 0; r < 25; ++r) mvwhline(stdscr, r, 0, ACS_CKBOARD, 80);
    WINDOW* box_win = newwin(kBottom - kTop + 1, kRight - kLeft + 1, kTop, kLeft);
    wbkgd(box_win, COLOR_PAIR(2));
    box(box_win, 0, 0);
    mvwaddstr(box_win, 0, 2, " Select Player ");
    wnoutrefresh(stdscr);
    const std::vector<member_rec> players = make_members(config().players);
    const int rows = kBottom - kTop - 1;
    const int width = kRight - kLeft - 1;
    int bar = static_cast<int>(players.size()) / 2;
    int top = bar - rows / 2;
    // The list's redraw: every visible row, the bar's in its colour.
    const auto draw = [&] {
        for (int r = 0; r < rows; ++r) {
            const member_rec& m = players[static_cast<std::size_t>(top + r)];
            char line[64];
            const int n = std::snprintf(line, sizeof line, " %-*.*s", width - 1, width - 1, m.last_name);
            (void)n;
            wattrset(box_win, COLOR_PAIR(top + r == bar ? 3 : 2));
            mvwaddnstr(box_win, r + 1, 1, line, width);
        }
        wrefresh(box_win);
    };
    draw();
    long long start = 0;
    for (int k = 0; k < kSettleKeys + kKeys; ++k) {
        if (k == kSettleKeys) start = cpu_ns();
        bar += k % 2 == 0 ? 1 : -1;
        draw();
    }
    std::fflush(stdout);
    mark("keycpu" + std::to_string((cpu_ns() - start) / kKeys));
    endwin();
    delscreen(screen);
    std::exit(0);
}

KeyCpu measure_key_cpu() {
    KeyCpu r;
    DataDir dir;
    const PtyRun program = run_on_pty("--key-cpu-child", dir.path());
    const PtyRun minimal = run_on_pty("--ncurses-key-child", "");
    if (!program.ok || !minimal.ok) {
        r.error = program.ok ? minimal.error : program.error;
        return r;
    }
    r.program_ns = marked_ns(program.out);
    r.ncurses_ns = marked_ns(minimal.out);
    if (r.program_ns <= 0 || r.ncurses_ns <= 0) {
        r.error = r.program_ns <= 0 ? "the program's pick list did not report" : "the ncurses program did not report";
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace bench
