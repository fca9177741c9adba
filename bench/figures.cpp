/*
 * Gathers timings in seconds under each benchmark's registered name and applies the settings the
 * timings share. ReportRuns files medians apart from plain repetitions; find prefers a median and
 * falls back on the repetitions, which is the path for a quick run's single repetition.
 */
#include "figures.h"

#include <algorithm>

#include "bench_league.h"

namespace bench {

namespace {

// The multiplier is units per second, hence the division: 250 ms / 1000 = 0.25 s.
double seconds(double value, benchmark::TimeUnit unit) {
    return value / benchmark::GetTimeUnitMultiplier(unit);
}

std::string base_name(const benchmark::BenchmarkReporter::Run& run) {
    // The name as registered, without the "/repeats:5" and "_median" GB adds.
    benchmark::BenchmarkName n = run.run_name;
    n.repetitions.clear();
    n.min_time.clear();
    n.iterations.clear();
    n.time_type.clear();
    return n.str();
}

}  // namespace

bool CollectingReporter::ReportContext(const Context& context) {
    cpus_ = context.cpu_info.num_cpus;
    return ConsoleReporter::ReportContext(context);
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // A failed run stores nothing, so find returns null if no other run left a figure under
        // that name.
        if (run.error_occurred) continue;
        const Timing t{seconds(run.GetAdjustedRealTime(), run.time_unit),
                       seconds(run.GetAdjustedCPUTime(), run.time_unit)};
        const std::string name = base_name(run);
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") medians_[name] = t;
        } else {
            iterations_[name].push_back(t);
        }
    }
}

const Timing* CollectingReporter::find(const std::string& name) const {
    if (auto it = medians_.find(name); it != medians_.end()) return &it->second;
    auto it = iterations_.find(name);
    if (it == iterations_.end() || it->second.empty()) return nullptr;
    // Only single repetitions come this way; take the middle one all the same.
    std::vector<Timing> v = it->second;
    std::sort(v.begin(), v.end(), [](const Timing& a, const Timing& b) { return a.real_s < b.real_s; });
    // Static so the returned pointer outlives the call; a later fallback lookup of the same name
    // overwrites the value behind it.
    static std::map<std::string, Timing> kept;
    kept[name] = v[v.size() / 2];
    return &kept[name];
}

std::vector<int> scaling_sizes() {
    // Nothing sorts these sizes, so the last is the largest only if players exceeds 100 here, or
    // 10000 in the full list.
    if (config().quick) return {100, config().players};
    return {100, 1000, 10000, config().players};
}

benchmark::internal::Benchmark* shared_settings(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    if (config().quick) {
        // A fixed iteration count replaces the library's own search for a long enough run.
        b->Iterations(2)->Repetitions(1);
    } else {
        b->Repetitions(config().repetitions)->DisplayAggregatesOnly(true);
    }
    return b;
}

}  // namespace bench
