// The Rotating Pairs draw at league sizes: seasons of 10 weeks for fields of
// 12 to 40 players drawn with the program's settings, each week drawn again
// by a long run of the same search on the same history, and the time of one
// draw of 40 players after nine weeks against the greedy start alone.
#include "rotation_bench.h"

#include <cstdio>

#include "bench_league.h"
#include "figures.h"
#include "data/rotation/draw.h"

namespace bench {

namespace {

constexpr int kWeeks = 10;

std::vector<rotation::Player> field(int count) {
    std::vector<rotation::Player> players;
    // Averages spread over the field, not in clock-number order.
    for (int n = 0; n < count; ++n)
        players.push_back({1000 + n, static_cast<float>((n * 7919) % 97) / 10.0f});
    return players;
}

std::string week(int k) {
    char date[32];
    std::snprintf(date, sizeof date, "04-%02d-2027", k + 1);
    return date;
}

// The history of a season of the program's draws.
std::vector<rotation::Round> season(const std::vector<rotation::Player>& players) {
    std::vector<rotation::Round> history;
    for (int k = 0; k < kWeeks; ++k)
        history.push_back(rotation::round_of(rotation::draw_round(players, history, week(k)), players, week(k)));
    return history;
}

void Draw(benchmark::State& state, long long iterations) {
    const std::vector<rotation::Player> players = field(40);
    std::vector<rotation::Round> history = season(players);
    history.pop_back();  // nine weeks on file, the tenth drawn
    rotation::DrawOptions options;
    options.iterations = iterations;
    for (auto _ : state) benchmark::DoNotOptimize(rotation::draw_round(players, history, week(kWeeks - 1), options));
}

}  // namespace

double& rotation_long_run_seconds() {
    static double seconds = -1;
    return seconds;
}

RotationQuality measure_rotation_quality() {
    const double long_s = rotation_long_run_seconds() >= 0 ? rotation_long_run_seconds() : config().quick ? 0.2 : 60.0;
    const std::vector<int> sizes = config().quick ? std::vector<int>{12, 40} : std::vector<int>{12, 16, 24, 32, 40};
    // The program's restarts, each as long as the program's, and many more
    // of them: its first restarts are the program's own, and the time limit
    // ends it.
    const rotation::DrawOptions program;
    rotation::DrawOptions long_run;
    long_run.restarts = program.restarts * 100000;
    long_run.iterations = program.iterations * 100000;
    long_run.time_limit = std::chrono::milliseconds(static_cast<long long>(long_s * 1000 / kWeeks) + 1);
    RotationQuality q;
    for (int count : sizes) {
        const std::vector<rotation::Player> players = field(count);
        RotationSeason s{count, 0, 0};
        // Each week the long run draws on the history the program's own draws
        // made, so the two draws of a week face the same pairs' past.
        std::vector<rotation::Round> history;
        for (int k = 0; k < kWeeks; ++k) {
            const rotation::Draw d = rotation::draw_round(players, history, week(k), program);
            s.repeats += d.repeats;
            s.long_run_repeats += rotation::draw_round(players, history, week(k), long_run).repeats;
            history.push_back(rotation::round_of(d, players, week(k)));
        }
        q.repeats += s.repeats;
        q.long_run_repeats += s.long_run_repeats;
        q.seasons.push_back(s);
    }
    return q;
}

void register_rotation_benchmarks() {
    shared_settings(benchmark::RegisterBenchmark("rotation/draw_40_players", [](benchmark::State& s) {
        Draw(s, rotation::DrawOptions{}.iterations);
    }));
    shared_settings(benchmark::RegisterBenchmark("rotation/greedy_start_40_players", [](benchmark::State& s) {
        Draw(s, 0);
    }));
}

}  // namespace bench
