// Start-up to the menu, as a user waits for it: the built fairlog started
// afresh on a pty (80 x 25, xterm-256color) in a league of config().players
// players and courses, made ready by a first start (the set-up and help files
// there, the log folder), its required waits passing at once (the title's
// pause, the chirp, a window growing: every sleep returns at once, through a
// preloaded library of the benchmark's), timed from the start of the process
// until its menu bar ("Roster Maint.") reaches the terminal. The baseline:
// fairlog_startup_floor, a minimal ncurses program that draws a screen of the
// same kind, timed the same way.
#include <algorithm>
#include <string>
#include <vector>

#include "bench_league.h"
#include "data/record_codec.h"
#include "harnesses.h"

namespace bench {

namespace {

constexpr int kRuns = 15;
constexpr const char* kMenuBar = "Roster Maint.";

// The median time to the menu bar of `runs` starts; negative when a start
// did not show it.
double time_to_menu(const PtyStart& start, std::string& error) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const PtyRun run = run_on_pty(start);
        if (!run.ok || run.first_mark_s < 0) {
            error = run.ok ? start.program + " did not show its menu bar" : run.error;
            return -1;
        }
        times.push_back(run.first_mark_s);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

StartUp measure_startup() {
    StartUp r;
    DataDir dir;
    write_bytes(dir / "FRLMEMBR.DAT", EncodeMemberFile(make_members(config().players)), true);
    write_bytes(dir / "FRLCORSE.DAT", EncodeCourseFile(make_courses(config().courses)), true);
    const PtyStart program{FAIRLOG_PROGRAM_BIN, {}, dir.path(), kMenuBar, true, FAIRLOG_NO_WAITS_LIB};
    // The first start makes the set-up and help files, as a league's first
    // start does; the ones timed find them there.
    const PtyRun first = run_on_pty(program);
    if (!first.ok || first.first_mark_s < 0) {
        r.error = "fairlog's first start did not reach the menu";
        return r;
    }
    const double program_s = time_to_menu(program, r.error);
    if (program_s < 0) return r;
    r.program_s = program_s;
    r.ncurses_s = time_to_menu(PtyStart{FAIRLOG_STARTUP_FLOOR_BIN, {}, "", kMenuBar, true, ""}, r.error);
    r.ok = r.ncurses_s > 0 && r.program_s > 0;
    if (!r.ok && r.error.empty()) r.error = "the start-up times make no sense";
    return r;
}

}  // namespace bench
