// The Rotating Pairs draw: how close its groupings come to what a long run of
// the same search finds. What a draw costs is a benchmark of its own
// (register_rotation_benchmarks in figures.h).
#pragma once

#include <string>
#include <vector>

namespace bench {

// Seconds the long run spends on each field's season (`--rotation-long=S`),
// a tenth of it on each week's draw: 60 in a full run, 0.2 in a quick one.
double& rotation_long_run_seconds();

// One field's season of 10 weeks, the program's draws fed back as the
// history: repeated pairs (past meetings of the pairs each week's groups hold,
// added over the weeks) of the program's draws and of a long run's draw on
// each week's same history.
struct RotationSeason {
    int players = 0;
    long long repeats = 0;
    long long long_run_repeats = 0;
};
struct RotationQuality {
    std::vector<RotationSeason> seasons;
    long long repeats = 0;           // over every field
    long long long_run_repeats = 0;
};
RotationQuality measure_rotation_quality();

}  // namespace bench
