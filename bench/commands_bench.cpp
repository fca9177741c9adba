// The companion commands as whole processes against what a user would use
// instead, measured in the same run: fairlog-import members against sqlite3's
// .import of the same CSV, fairlog-export scores against reading every score
// file and writing the same CSV bytes (the floor), at 100, 1,000 and the
// run's own number of players.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_league.h"
#include "data/file_names.h"
#include "data/master_files.h"
#include "data/record_codec.h"
#include "data/score_line.h"
#include "figures.h"
#include "text/cp437.h"

// POSIX leaves this declaration to the program. run() passes it on, so the children get the same
// environment.
extern char** environ;

namespace bench {

namespace {

// Runs `argv` to its end, its output to /dev/null; false when it did not exit 0.
bool run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers lead into argv's own strings, which outlive the spawn. The const_cast is there
    // to meet the argument type of posix_spawnp.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // A name without a slash, such as sqlite3, is looked up on PATH. An error comes back as the
    // return value, not through errno.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal counts as a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads config() when called, so the run's options have to be set before the benchmarks are
// registered.
std::vector<int> sizes() {
    if (config().quick) return {100, 300};
    return {100, 1000, config().players};
}

// The members table as fairlog-export writes it, for `n` players.
std::string members_csv(int n) {
    std::string csv = "Player #,First Name,Last Name,League Member,Average,Points To Shoot For,Rounds Counted\r\n";
    for (const member_rec& m : make_members(n)) {
        char avg[32];
        std::snprintf(avg, sizeof avg, "%+.2f", static_cast<double>(m.avg));
        // Fields go in unquoted, which works because the generated names hold no comma, quote or
        // line break. An average of 3.5 is written +3.50.
        csv += std::to_string(m.clocknum) + "," + text::cp437_to_utf8(field_text(m.first_name)) + "," +
               text::cp437_to_utf8(field_text(m.last_name)) + "," + (m.status ? "yes" : "no") + "," + avg + "," +
               std::to_string(m.points) + "," + std::to_string(m.num_of_entrys) + "\r\n";
    }
    return csv;
}

// A league of `n` players with 20 cards each (the last 5 in the archive file).
struct ScoresLeague {
    DataDir dir;
    std::vector<member_rec> members;
    explicit ScoresLeague(int n) : members(make_members(n)) {
        const std::vector<course_rec> courses = make_courses(4);
        write_bytes(dir / kMemberFileName, EncodeMemberFile(members));
        write_bytes(dir / kCourseFileName, EncodeCourseFile(courses));
        for (std::size_t p = 0; p < members.size(); ++p) {
            std::string active, archive;
            for (int c = 0; c < 20; ++c) {
                int strokes[9];
                // Strokes run from 3 to 6: p = 1, c = 2, h = 3 gives 3 + 6 % 4 = 5.
                for (int h = 0; h < 9; ++h) strokes[h] = 3 + static_cast<int>((p + c + h) % 4);
                // Cards are a month apart, oldest first: c = 0 falls in January 2020 and c = 19 in
                // August 2021, so the archive gets January to May 2020. Days stop at 28, which
                // every month has.
                const text::LocalTime when{2020 + c / 12, 1 + c % 12, 1 + static_cast<int>(p % 28), 17, 0, 0, 0};
                (c < 5 ? archive : active) += FormatScoreLine(strokes, courses[(p + c) % courses.size()], when);
            }
            write_bytes(ScoreFileName(dir.path(), members[p].clocknum), active);
            write_bytes(ArchiveFileName(dir.path(), members[p].clocknum), archive);
        }
    }
};

void register_for(int n) {
    const std::string size = "/" + std::to_string(n);
    // The CSV is written once, at registration, outside the timings. Both import lambdas hold
    // csv_dir because they run after this function has returned, and the directory is removed with
    // its last owner.
    auto csv_dir = std::make_shared<DataDir>();
    const std::string csv = *csv_dir / "members.csv";
    write_bytes(csv, members_csv(n));

    shared_settings(benchmark::RegisterBenchmark(("commands/import_members" + size).c_str(), [csv, csv_dir](benchmark::State& st) {
        for (auto _ : st) {
            // Each iteration imports into a new, empty directory; making and removing it stays out
            // of the time.
            st.PauseTiming();
            auto league = std::make_unique<DataDir>();
            st.ResumeTiming();
            if (!run({FAIRLOG_IMPORT_BIN, "--data", league->path(), "members", csv, "--apply"})) st.SkipWithError("import failed");
            st.PauseTiming();
            league.reset();
            st.ResumeTiming();
        }
    }));
    shared_settings(benchmark::RegisterBenchmark(("commands/sqlite3_import" + size).c_str(), [csv, csv_dir](benchmark::State& st) {
        for (auto _ : st) {
            st.PauseTiming();
            auto db = std::make_unique<DataDir>();
            st.ResumeTiming();
            // The database is new each time, so .import creates the table and takes its column
            // names from the CSV's header row. The whole dot command is a single argument.
            if (!run({"sqlite3", *db / "league.db", ".import --csv " + csv + " members"})) st.SkipWithError("sqlite3 failed");
            st.PauseTiming();
            db.reset();
            st.ResumeTiming();
        }
    }));

    // Made when first measured, kept for the floor beside it.
    auto league = std::make_shared<std::unique_ptr<ScoresLeague>>();
    auto made = [league, n] {
        if (!*league) *league = std::make_unique<ScoresLeague>(n);
        return league->get();
    };
    shared_settings(benchmark::RegisterBenchmark(("commands/export_scores" + size).c_str(), [made](benchmark::State& st) {
        // Called before the loop, so building the league is not timed.
        ScoresLeague* l = made();
        for (auto _ : st)
            if (!run({FAIRLOG_EXPORT_BIN, "--data", l->dir.path(), "scores", "--out", l->dir / "scores.csv"}))
                st.SkipWithError("export failed");
    }));
    shared_settings(benchmark::RegisterBenchmark(("commands/export_scores_floor" + size).c_str(), [made](benchmark::State& st) {
        ScoresLeague* l = made();
        // One untimed export supplies the bytes, so the floor does not depend on the export
        // benchmark having run.
        if (!run({FAIRLOG_EXPORT_BIN, "--data", l->dir.path(), "scores", "--out", l->dir / "scores.csv"})) {
            st.SkipWithError("export failed");
            return;
        }
        const std::string bytes = read_bytes(l->dir / "scores.csv");
        for (auto _ : st) {
            // Every score file read, then the same CSV bytes written.
            std::size_t read = 0;
            // Two files a player: 2,000 reads at 1,000 players.
            for (const member_rec& m : l->members) {
                read += read_bytes(ArchiveFileName(l->dir.path(), m.clocknum)).size();
                read += read_bytes(ScoreFileName(l->dir.path(), m.clocknum)).size();
            }
            // Keeps the compiler from treating the total as unused.
            benchmark::DoNotOptimize(read);
            write_bytes(l->dir / "floor.csv", bytes);
        }
    }));
}

}  // namespace

void register_command_benchmarks() {
    for (const int n : sizes()) register_for(n);
}

// These sizes end the benchmark names, so a caller can rebuild one such as
// commands/export_scores/1000.
std::vector<int> command_sizes() { return sizes(); }

}  // namespace bench
