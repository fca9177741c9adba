// Start-up to the menu, as a user waits for it: this binary started afresh on
// a pty (run_on_pty) with --startup-child, which runs the program on the real
// curses terminal in a league of config().players players and courses, made
// ready by a first start (the set-up and help files there); the title's pause
// and every other specified wait pass at once on a virtual clock, and at the
// program's first key wait (the menu) the child marks. The time is from the
// start of the child to that mark reaching us. The baseline: a minimal ncurses
// program started the same way, drawing a full screen with a boxed title and
// a menu line, then marking.
#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_league.h"
#include "data/record_codec.h"
#include "harnesses.h"
#include "kit/curses_terminal.h"
#include "real_curses.h"
#include "shell/app.h"
#include "support/headless_terminal.h"

namespace bench {

namespace {

constexpr int kRuns = 15;

// The real curses terminal, a virtual clock, and the first key wait marked.
class StartupCurses final : public OnRealCurses {
public:
    explicit StartupCurses(kit::CursesTerminal& real) : OnRealCurses(real) {}
    kit::Event next_event(std::chrono::milliseconds limit) override {
        if (limit.count() <= 0) return {};
        std::fflush(stdout);
        mark("menu");
        std::_Exit(0);
    }
    text::LocalTime now() override { return headless::add_ms(text::LocalTime{2026, 5, 1, 18, 0, 0, 0}, elapsed_ms_); }
    void sleep(std::chrono::milliseconds span) override { elapsed_ms_ += span.count(); }

private:
    std::int64_t elapsed_ms_ = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The median time to the first mark of `runs` starts; negative when a start
// did not mark.
double time_to_mark(const char* option, const std::string& argument, std::string& error) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const PtyRun run = run_on_pty(option, argument);
        if (!run.ok || run.first_mark_s < 0) {
            error = run.ok ? std::string(option) + " did not reach its mark (status " + std::to_string(run.status) + ")"
                           : run.error;
            return -1;
        }
        times.push_back(run.first_mark_s);
    }
    return median(times);
}

}  // namespace

StartUp measure_startup() {
    StartUp r;
    DataDir dir;
    write_bytes(dir / "FRLMEMBR.DAT", EncodeMemberFile(make_members(config().players)), true);
    write_bytes(dir / "FRLCORSE.DAT", EncodeCourseFile(make_courses(config().courses)), true);
    // The first start makes the set-up and help files, as a league's first
    // start does; the ones timed find them there.
    const PtyRun first = run_on_pty("--startup-child", dir.path());
    if (!first.ok || first.first_mark_s < 0) {
        r.error = "the program's first start did not reach the menu";
        return r;
    }
    r.program_s = time_to_mark("--startup-child", dir.path(), r.error);
    if (r.program_s < 0) return r;
    r.ncurses_s = time_to_mark("--startup-ncurses-child", "", r.error);
    r.ok = r.ncurses_s > 0;
    return r;
}

void startup_child(const std::string& dir) {
    if (::chdir(dir.c_str()) != 0) std::_Exit(7);
    kit::CursesTerminal real;
    StartupCurses startup(real);
    kit::set_terminal(&startup);
    fairlog_main();
    std::_Exit(3);   // the program ended before it waited for a key
}

void startup_ncurses_child() {
    std::setlocale(LC_ALL, "");
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) std::_Exit(8);
    cbreak();
    noecho();
    nonl();
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_YELLOW, COLOR_CYAN);
    wbkgd(stdscr, COLOR_PAIR(1));
    for (int r = 0; r < 25; ++r) mvwhline(stdscr, r, 0, ACS_CKBOARD, 80);
    WINDOW* title = newwin(4, 80, 0, 0);
    wbkgd(title, COLOR_PAIR(2));
    box(title, 0, 0);
    mvwaddstr(title, 1, 34, "The Fairlog");
    WINDOW* bar = newwin(3, 80, 4, 0);
    wbkgd(bar, COLOR_PAIR(2));
    box(bar, 0, 0);
    mvwaddstr(bar, 1, 2, "Roster Maint.   Team Maint.   League Reports   Courses   Scores   Options");
    wnoutrefresh(stdscr);
    wnoutrefresh(title);
    wnoutrefresh(bar);
    doupdate();
    std::fflush(stdout);
    mark("menu");
    std::_Exit(0);
}

}  // namespace bench
