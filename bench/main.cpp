// fairlog_bench: Fairlog's costs at league scale, each as a ratio against a
// baseline measured in the same run on the same machine, beside its target.
//
//   fairlog_bench            every figure at full size (32,767 players and courses)
//   fairlog_bench --quick    every benchmark once on a small league, no targets judged
//   --dir=PATH               where the data directories go (default: bench/data beside
//                            this program, on the disk the build lives on)
//   --repetitions=N          timings taken N times, the median kept (default 5)
//   --check                  exit with status 1 when a target is missed
//   --rotation-long=S        seconds of the long Rotating Pairs run per field (default 60)
//   --publish-only           only the publishing figures
//   --startup-only           only start-up to the menu
//   --timings-only           only the timed benchmarks, none of the whole-program
//                            harnesses (terminal bytes, memory, start-up, publish, serve)
// Google Benchmark's own options (--benchmark_filter=...) are passed through.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_league.h"
#include "ui/league.h"
#include "bench_terminal.h"
#include "figures.h"
#include "harnesses.h"
#include "rotation_bench.h"
#include "serve_load.h"

namespace {

using bench::config;

// Resolves the running binary through /proc, so children can be started from the same executable
// whatever the current directory. readlink adds no terminating zero, hence the string is built
// from the returned length. On failure the result is empty, and directory_of then gives ".",
// making the default data directory "./data".
std::string self_path() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

// Cuts at the last slash: "/a/b/prog" gives "/a/b", and a bare name gives ".". For "/prog" the
// result is empty, which still works once "/data" is appended.
std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool starts(const char* arg, const char* prefix) {
    return std::strncmp(arg, prefix, std::strlen(prefix)) == 0;
}

// The table printed at the end.
class Table {
public:
    // The heading is printed on construction, so the table has to be created after the benchmarks
    // and child runs have finished their own output.
    explicit Table(bool judge) : judge_(judge) {
        std::printf("\n%-34s %14s %14s %10s  %-24s %s\n", "figure", "measured", "baseline", "ratio",
                    "target", judge ? "" : "(quick run: not judged)");
    }
    // The caller decides `met`; here it turns into a verdict. In a quick run the verdict stays
    // blank and nothing is counted, whatever `met` says.
    void row(const std::string& figure, const std::string& measured, const std::string& baseline,
             const std::string& ratio, const std::string& target, bool met) {
        const char* verdict = !judge_ ? "" : met ? "ok" : "MISSED";
        if (judge_ && !met) ++missed_;
        std::printf("%-34s %14s %14s %10s  %-24s %s\n", figure.c_str(), measured.c_str(),
                    baseline.c_str(), ratio.c_str(), target.c_str(), verdict);
    }
    // Same columns as row(), but it never touches the miss count, so these lines cannot change the
    // exit status.
    void info(const std::string& figure, const std::string& measured, const std::string& baseline,
              const std::string& ratio, const std::string& note) {
        std::printf("%-34s %14s %14s %10s  %s\n", figure.c_str(), measured.c_str(), baseline.c_str(),
                    ratio.c_str(), note.c_str());
    }
    // In a judged run a figure without a measurement counts as a missed target, so --check cannot
    // pass just because something failed to run.
    void missing(const std::string& figure, const std::string& why) {
        if (judge_) ++missed_;
        std::printf("%-34s %s\n", figure.c_str(), why.c_str());
    }
    int missed() const { return missed_; }

private:
    bool judge_;
    int missed_ = 0;
};

// Takes seconds and picks the unit at one millisecond: 0.00042 gives "420.00 us", 0.0123 gives
// "12.30 ms".
std::string ms(double seconds) {
    char buf[32];
    if (seconds < 1e-3) std::snprintf(buf, sizeof buf, "%.2f us", seconds * 1e6);
    else std::snprintf(buf, sizeof buf, "%.2f ms", seconds * 1e3);
    return buf;
}

std::string times(double ratio) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fx", ratio);
    return buf;
}

// Expects a fraction, not a percentage: 0.0123 prints as "1.23%".
std::string percent(double ratio) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", ratio * 100);
    return buf;
}

// Takes nanoseconds, unlike ms(), which takes seconds; 1500 prints as "1.50 us CPU".
std::string us(long long ns) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f us CPU", static_cast<double>(ns) / 1000);
    return buf;
}

std::string bytes(long long n) { return std::to_string(n) + " B"; }

// Divides by 1 << 20, so 3145728 bytes print as "3.00 MiB"; the cast comes first to keep the
// fraction.
std::string mib(long long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f MiB", static_cast<double>(n) / (1 << 20));
    return buf;
}

// A timing pair: subject against baseline, by real time.
void ratio_row(Table& t, const bench::CollectingReporter& r, const std::string& figure,
               const std::string& subject, const std::string& baseline, double target) {
    // Results are looked up by the exact name they were registered under, so renaming a benchmark
    // means changing the strings in main() too.
    const bench::Timing* s = r.find(subject);
    const bench::Timing* b = r.find(baseline);
    // Names the first of the pair that was not found, the subject before the baseline. Leaving one
    // out with a filter in a full run therefore counts as a miss.
    if (!s || !b) return t.missing(figure, "not measured (" + (s ? baseline : subject) + ")");
    const double ratio = s->real_s / b->real_s;
    char tgt[32];
    std::snprintf(tgt, sizeof tgt, "<= %.1fx", target);
    // The unrounded ratio is compared, so 1.304 against a target of 1.3 prints as "1.30x" and is
    // still a miss.
    t.row(figure, ms(s->real_s), ms(b->real_s), times(ratio), tgt, ratio <= target);
}

// A timing pair shown for what it explains, with no target of its own.
void info_row(Table& t, const bench::CollectingReporter& r, const std::string& figure,
              const std::string& subject, const std::string& baseline, const std::string& note) {
    const bench::Timing* s = r.find(subject);
    const bench::Timing* b = r.find(baseline);
    // An absent timing drops the line silently, since an explanatory row has no target to miss.
    if (!s || !b) return;
    t.info(figure, ms(s->real_s), ms(b->real_s), times(s->real_s / b->real_s), note);
}

// Start-up to the menu, less its required pause, against a minimal curses
// program's start.
void startup_row(Table& t, const bench::StartUp& startup) {
    if (!startup.ok) return t.missing("start-up to the menu", startup.error);
    const double ratio = startup.program_s / startup.ncurses_s;
    t.row("start-up to the menu vs minimal curses", ms(startup.program_s), ms(startup.ncurses_s), times(ratio),
          "<= 2.0x", ratio <= 2.0);
}

// Publishing: each size against its floor and within its memory; the time
// per player against the smallest league's shows the growth.
void publish_rows(Table& t, const std::vector<bench::PublishFigure>& publishing) {
    const bench::PublishFigure* smallest = nullptr;
    for (const bench::PublishFigure& p : publishing) {
        const std::string at = std::to_string(p.players) + " players";
        if (!p.ok) {
            t.missing("publish, " + at, p.error);
            continue;
        }
        t.row("publish, " + at, ms(p.publish_s), ms(p.floor_s), times(p.publish_s / p.floor_s),
              "<= 3x one batch", p.publish_s <= 3 * p.floor_s);
        t.info("publish over its last site, " + at, ms(p.replace_s), ms(p.floor_s), times(p.replace_s / p.floor_s),
               "the old site removed as well (no target)");
        t.row("publish peak memory, " + at, mib(p.peak_bytes), "", "", "<= 64 MiB", p.peak_bytes <= (64LL << 20));
        t.info("publish site, " + at, std::to_string(p.files) + " files", mib(p.site_bytes), "", "(no target)");
        if (!smallest) {
            smallest = &p;
        } else {
            const double per = p.publish_s / p.players, base = smallest->publish_s / smallest->players;
            t.info("publish per player, " + std::to_string(p.players) + " / " + std::to_string(smallest->players),
                   ms(per), ms(base), times(per / base), "linear growth keeps this near 1x (no target)");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bench::Config& c = config();
    c.self = self_path();
    c.root = directory_of(c.self) + "/data";
    bool check = false;
    bool publish_only = false;   // only the publishing figures (they run apart from the rest)
    bool timings_only = false;   // none of the whole-program harnesses
    bool startup_only = false;   // only start-up to the menu
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (starts(argv[i], "--pty-child=")) bench::pty_child(argv[i] + 12);
        if (std::strcmp(argv[i], "--pty-child") == 0 && i + 1 < argc) bench::pty_child(argv[i + 1]);
        if (std::strcmp(argv[i], "--memory-child") == 0 && i + 1 < argc) bench::memory_child(argv[i + 1]);
        if (std::strcmp(argv[i], "--key-cpu-child") == 0 && i + 1 < argc) bench::key_cpu_child(argv[i + 1]);
        if (std::strcmp(argv[i], "--ncurses-key-child") == 0) bench::ncurses_key_child();
        if (std::strcmp(argv[i], "--publish-child") == 0 && i + 2 < argc) bench::publish_child(argv[i + 1], argv[i + 2]);
        if (std::strcmp(argv[i], "--quick") == 0) c.quick = true;
        else if (std::strcmp(argv[i], "--check") == 0) check = true;
        else if (std::strcmp(argv[i], "--publish-only") == 0) publish_only = true;
        else if (std::strcmp(argv[i], "--timings-only") == 0) timings_only = true;
        else if (std::strcmp(argv[i], "--startup-only") == 0) startup_only = true;
        else if (starts(argv[i], "--dir=")) c.root = argv[i] + 6;
        else if (starts(argv[i], "--repetitions=")) c.repetitions = std::max(1, std::atoi(argv[i] + 14));
        else if (starts(argv[i], "--rotation-long=")) bench::rotation_long_run_seconds() = std::atof(argv[i] + 16);
        else rest.push_back(argv[i]);
    }
    if (const char* dir = std::getenv("FAIRLOG_BENCH_DIR"); dir && *dir) c.root = dir;
    if (c.quick) c.players = c.courses = 300;
    if (publish_only) {
        Table t(!c.quick);
        publish_rows(t, bench::measure_publish());
        return check && t.missed() > 0 ? 1 : 0;
    }
    if (startup_only) {
        Table t(!c.quick);
        startup_row(t, bench::measure_startup());
        return check && t.missed() > 0 ? 1 : 0;
    }
    bench::terminal();   // installed before anything draws

    bench::register_file_benchmarks();
    bench::register_score_card_benchmarks();
    bench::register_picklist_benchmarks();
    bench::register_pdf_benchmarks();
    bench::register_rotation_benchmarks();
    bench::register_ranking_floor_benchmark();
    bench::register_sqlite_benchmarks();
    bench::register_scaling_benchmarks();
    bench::register_team_scores_benchmarks();
    bench::register_handicap_benchmarks();
    bench::register_nights_benchmarks();
    bench::register_command_benchmarks();
    // Repetitions of different benchmarks are interleaved, so a busy spell of
    // the machine falls on a figure and its baseline alike.
    bool interleave_given = false;
    for (char* a : rest) interleave_given |= starts(a, "--benchmark_enable_random_interleaving");
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!interleave_given && !c.quick) rest.push_back(interleave);
    int gb_argc = static_cast<int>(rest.size());
    benchmark::Initialize(&gb_argc, rest.data());
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bench::TerminalBytes term;
    bench::MemoryPeak mem;
    bench::RotationQuality rotation;
    bench::KeyCpu keycpu;
    bench::StartUp startup;
    std::vector<bench::PublishFigure> publishing;
    bench::ServeLoad serve;
    if (timings_only) {
        term.error = mem.error = keycpu.error = startup.error = serve.error = "not measured (--timings-only)";
    } else {
        term = bench::measure_terminal_output();
        mem = bench::measure_memory();
        rotation = bench::measure_rotation_quality();
        keycpu = bench::measure_key_cpu();
        startup = bench::measure_startup();
        publishing = bench::measure_publish();
        serve = bench::measure_serve_load();
    }

    Table t(!c.quick);
    ratio_row(t, reporter, "member-file rewrite", "rewrite/WriteMemberFile",
              "rewrite/baseline_write_fsync_rename", 1.3);
    ratio_row(t, reporter, "member-file save, one record differs", "rewrite/WriteMemberFile_one_record",
              "rewrite/baseline_write_fsync_rename", 1.3);
    ratio_row(t, reporter, "start-up load", "load/ReadMemberFile+ReadCourseFile",
              "load/baseline_read_into_memory", 3.0);
    if (const bench::Timing* load = reporter.find("load/ReadMemberFile+ReadCourseFile"))
        t.row("start-up load, CPU", ms(load->cpu_s), "", "", "< 100 ms CPU", load->cpu_s < 0.1);
    // A card against what durably saving the member list costs the plain
    // way (write, fsync, rename, fsync of the directory).
    ratio_row(t, reporter, "score card (established player)", "card/EnterScores_established_player",
              "rewrite/baseline_write_fsync_rename", 1.5);
    ratio_row(t, reporter, "score card (new player)", "card/EnterScores_new_player",
              "rewrite/baseline_write_fsync_rename", 1.5);
    info_row(t, reporter, "score card: the archive step", "card/EnterScores_established_player",
             "card/EnterScores_new_player", "established over new: the oldest line moved");
    // Storing the card (what SQLite's commit does) is the figure; the whole
    // card, its keys drawn and read, is shown beside it.
    ratio_row(t, reporter, "card stored vs SQLite (archive)", "card/StoreCard_established_player",
              "sqlite/card_commit_with_archive", 2.0);
    ratio_row(t, reporter, "card stored vs SQLite (no archive)", "card/StoreCard_new_player",
              "sqlite/card_commit", 2.0);
    info_row(t, reporter, "card entered vs SQLite (archive)", "card/EnterScores_established_player",
             "sqlite/card_commit_with_archive", "the whole card: its keys read, drawn and stored");
    info_row(t, reporter, "card entered vs SQLite (no archive)", "card/EnterScores_new_player",
             "sqlite/card_commit", "the same, a new player");
    {
        // Each step in the largest league against the same step in 100 players.
        const std::vector<int> sizes = bench::scaling_sizes();
        const std::string small = std::to_string(sizes.front());
        const auto name = [&](const std::string& base, int n) {
            return n == c.players && base == "card/EnterScores_established_player" ? base
                                                                                   : base + "/" + std::to_string(n);
        };
        struct Step {
            const char* figure;
            const char* base;
        };
        for (const Step& s : {Step{"card", "card/EnterScores_established_player"},
                              Step{"status change", "scale/ChangeMember"}, Step{"add one player", "scale/AddMember"}}) {
            for (std::size_t i = 1; i + 1 < sizes.size(); ++i)
                info_row(t, reporter, std::string(s.figure) + ", " + std::to_string(sizes[i]) + " / " + small,
                         name(s.base, sizes[i]), name(s.base, sizes.front()), "(no target)");
            ratio_row(t, reporter, std::string(s.figure) + ", " + std::to_string(c.players) + " / " + small,
                      name(s.base, c.players), name(s.base, sizes.front()), 1.3);
        }
    }
    {
        // Delete A Player and its Undo, against SQLite's delete of the same
        // player and cards, and how each grows with the league.
        const std::vector<int> sizes = bench::scaling_sizes();
        const std::string big = "/" + std::to_string(sizes.back()), small = "/" + std::to_string(sizes.front());
        ratio_row(t, reporter, "delete a player vs SQLite", "scale/DelMember" + big, "sqlite/delete_player", 2.0);
        ratio_row(t, reporter, "undo of the delete vs SQLite delete", "scale/UndoDelete" + big,
                  "sqlite/delete_player", 2.0);
        info_row(t, reporter, "delete a player, " + big.substr(1) + " / " + small.substr(1), "scale/DelMember" + big,
                 "scale/DelMember" + small, "(no target)");
        info_row(t, reporter, "undo of the delete, " + big.substr(1) + " / " + small.substr(1),
                 "scale/UndoDelete" + big, "scale/UndoDelete" + small, "(no target)");
    }
    ratio_row(t, reporter, "score card: its log entry (estab.)", "card/EnterScores_established_player",
              "card/EnterScores_established_player_unlogged", 1.2);
    ratio_row(t, reporter, "score card: its log entry (new)", "card/EnterScores_new_player",
              "card/EnterScores_new_player_unlogged", 1.2);
    const std::string big = std::to_string(c.quick ? 300 : 32767);
    ratio_row(t, reporter, "pick-list Down (+Up)", "picklist/Down+Up/" + big, "picklist/Down+Up/10", 1.5);
    ratio_row(t, reporter, "pick-list PgDn (+PgUp)", "picklist/PgDn+PgUp/" + big, "picklist/PgDn+PgUp/10", 1.5);
    // Writing the bytes is a memory copy into the page cache: no report made
    // with these formats comes near it, so it is no target; the floor is.
    info_row(t, reporter, "points ranking vs its write", "ranking/PointsList_to_printer_file",
             "ranking/baseline_write_same_bytes", "the bytes written alone (no target)");
    ratio_row(t, reporter, "points ranking vs no-printf floor", "ranking/PointsList_to_printer_file",
              "ranking/floor_sort_digits_write", 1.2);
    info_row(t, reporter, "points ranking, floor", "ranking/floor_sort_digits_write",
             "ranking/baseline_write_same_bytes", "sort + digits + write, no program");
    info_row(t, reporter, "points ranking, printer's job", "ranking/printer_job_same_bytes",
             "ranking/baseline_write_same_bytes", "the bytes in 4 KiB pieces, Ctrl-Break looked at between");
    info_row(t, reporter, "points ranking, printf way", "ranking/printf_sort_snprintf_write",
             "ranking/floor_sort_digits_write", "sort + snprintf rows: not a floor");
    {
        const std::string small = std::to_string(c.quick ? 100 : 1000);
        ratio_row(t, reporter, "team scores, " + std::to_string(c.players) + " / " + small,
                  "teams/TeamScores/" + std::to_string(c.players), "teams/TeamScores/" + small, 40.0);
    }
    ratio_row(t, reporter, "handicaps: turning them on", "handicaps/turn_on", "handicaps/read_cards_once", 3.0);
    ratio_row(t, reporter, "handicaps: a card with them on", "handicaps/card_on", "handicaps/card_off", 1.2);
    ratio_row(t, reporter, "weekly results vs reading its cards", "nights/WeeklyResults",
              "nights/baseline_read_cards", 2.0);
    startup_row(t, startup);
    if (keycpu.ok) {
        const double ratio = static_cast<double>(keycpu.program_ns) / static_cast<double>(keycpu.ncurses_ns);
        char r[32];
        std::snprintf(r, sizeof r, "%.2fx", ratio);
        t.row("pick-list key on curses, CPU", us(keycpu.program_ns), us(keycpu.ncurses_ns), r,
              "<= 1.3x of ncurses alone", ratio <= 1.3);
    } else {
        t.missing("pick-list key on curses", keycpu.error);
    }
    for (const int n : bench::command_sizes()) {
        const std::string size = "/" + std::to_string(n);
        ratio_row(t, reporter, "import members, " + std::to_string(n) + " rows", "commands/import_members" + size,
                  "commands/sqlite3_import" + size, 3.0);
        ratio_row(t, reporter, "export scores, " + std::to_string(n) + " players", "commands/export_scores" + size,
                  "commands/export_scores_floor" + size, 2.0);
    }
    ratio_row(t, reporter, "points ranking as PDF", "pdf/Render_points_ranking",
              "pdf/baseline_cairo_same_lines", 1.5);
    if (term.ok) {
        const double full = static_cast<double>(term.full);
        t.row("terminal: Down in a pull-down", bytes(term.down), bytes(term.full),
              percent(static_cast<double>(term.down) / full), "<= 5% of a full redraw",
              static_cast<double>(term.down) <= 0.05 * full);
        t.row("terminal: one clock tick", bytes(term.tick), bytes(term.full),
              percent(static_cast<double>(term.tick) / full), "<= 1% of a full redraw",
              static_cast<double>(term.tick) <= 0.01 * full);
        t.info("terminal: unchanged screen shown", us(term.same_present_ns),
               "", "", bytes(term.same_bytes) + " for 200 (a chirp shows it 39 times)");
        t.info("terminal: pull-down opening", bytes(term.open_pulldown), bytes(term.full),
               percent(static_cast<double>(term.open_pulldown) / full), "(no target)");
    } else {
        t.missing("terminal output", term.error);
    }
    if (mem.ok) {
        // The allowance: four times the master files, plus 8 MiB for the
        // program itself.
        const long long allowance = 4 * mem.file_bytes + (8LL << 20);
        t.row("memory: peak resident", mib(mem.peak_bytes), mib(mem.file_bytes),
              percent(static_cast<double>(mem.peak_bytes) / static_cast<double>(allowance)),
              "<= 100% of 4x files + 8 MiB", mem.peak_bytes <= allowance);
        t.info("memory: peak with no league", mib(mem.empty_peak_bytes), "", "", "(no target)");
    } else {
        t.missing("memory", mem.error);
    }
    publish_rows(t, publishing);
    if (!timings_only) {
        for (const bench::RotationSeason& s : rotation.seasons)
            t.info("rotation: repeats, " + std::to_string(s.players) + " players", std::to_string(s.repeats),
                   std::to_string(s.long_run_repeats), "", "10 weeks; long run on the same history");
        t.row("rotation: repeated pairs", std::to_string(rotation.repeats), std::to_string(rotation.long_run_repeats),
              rotation.long_run_repeats ? times(static_cast<double>(rotation.repeats) / static_cast<double>(rotation.long_run_repeats)) : "",
              "<= 1.1x the long run", 10 * rotation.repeats <= 11 * rotation.long_run_repeats);
    }
    if (const bench::Timing* draw = reporter.find("rotation/draw_40_players"))
        t.row("rotation: one draw, 40 players", ms(draw->real_s), "", "", "< 1 s", draw->real_s < 1.0);
    info_row(t, reporter, "rotation: draw vs its greedy start", "rotation/draw_40_players",
             "rotation/greedy_start_40_players", "the search over the start it improves");
    if (serve.ok) {
        const auto msf = [](double v) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f ms", v);
            return std::string(buf);
        };
        const auto over = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        const double ratio = over(serve.board_alone.p99_ms, serve.static_file.p99_ms);
        const std::string load = std::to_string(serve.clients) + " clients, " + std::to_string(serve.players) +
                                 " players; pages of " + std::to_string(serve.board_bytes / 1024) + " and " +
                                 std::to_string(serve.static_bytes / 1024) + " KiB";
        t.row("serve: board p99 vs static file", msf(serve.board_alone.p99_ms), msf(serve.static_file.p99_ms),
              times(ratio), "<= 3.0x", ratio <= 3.0);
        t.info("serve: board median vs static file", msf(serve.board_alone.p50_ms), msf(serve.static_file.p50_ms),
               times(over(serve.board_alone.p50_ms, serve.static_file.p50_ms)), load);
        t.info("serve: board p99 vs bytes in memory", msf(serve.board_alone.p99_ms), msf(serve.static_memory.p99_ms),
               times(over(serve.board_alone.p99_ms, serve.static_memory.p99_ms)),
               "the file's bytes held in memory: the floor (no target)");
        t.info("serve: board amid posts, median, p99", msf(serve.board.p50_ms), msf(serve.board.p99_ms), "",
               "in the run of 20,000 to / and /enter");
        t.info("serve: /enter page median, p99", msf(serve.enter.p50_ms), msf(serve.enter.p99_ms), "", "(no target)");
        t.info("serve: card posted median, p99", msf(serve.post.p50_ms), msf(serve.post.p99_ms), "",
               std::to_string(serve.posted) + " cards, each created and synced");
        t.row("serve: failed requests", std::to_string(serve.failed + serve.static_failed),
              std::to_string(serve.requests) + " sent", "", "none", serve.failed + serve.static_failed == 0);
        t.row("serve: cards lost or doubled", std::to_string(serve.lost + serve.doubled),
              std::to_string(serve.in_inbox) + " in inbox", "", "none", serve.lost + serve.doubled == 0 && serve.posted > 0);
    } else {
        t.missing("serve: load run", "not measured: " + serve.error);
    }
    std::printf("\n%ld cores (nproc); data on %s\n", ::sysconf(_SC_NPROCESSORS_ONLN), c.root.c_str());
    if (!c.quick) {
        if (t.missed() == 0) std::printf("every target met\n");
        else std::printf("%d target(s) missed\n", t.missed());
    }
    benchmark::Shutdown();
    return check && t.missed() > 0 ? 1 : 0;
}
