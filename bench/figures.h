// What a run measured, gathered as the benchmarks report, and the settings
// every timing of a run shares.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// One benchmark's figure: seconds per iteration, the median over the run's
// repetitions.
struct Timing {
    double real_s = 0;
    double cpu_s = 0;
};

// Prints as the console reporter does and keeps each benchmark's median.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    // The figure of the benchmark registered under `name`, or null.
    const Timing* find(const std::string& name) const;
    int cpus() const { return cpus_; }

private:
    std::map<std::string, std::vector<Timing>> iterations_;
    std::map<std::string, Timing> medians_;
    int cpus_ = 0;
};

// Gives a registered benchmark the run's repetitions (or, in a quick run, a
// couple of iterations) and millisecond units.
benchmark::internal::Benchmark* shared_settings(benchmark::internal::Benchmark* b);

// The league sizes of the scaling figures, smallest first, the run's own size last.
std::vector<int> scaling_sizes();

// The registrations, one per file.
void register_file_benchmarks();      // member-file rewrite, start-up load, points ranking
void register_score_card_benchmarks();
void register_picklist_benchmarks();
void register_pdf_benchmarks();      // a points ranking as PDF
void register_rotation_benchmarks();  // rotation_bench.h
void register_ranking_floor_benchmark();   // the points ranking's no-printf floor
void register_sqlite_benchmarks();         // a card committed to SQLite, if built with it
void register_scaling_benchmarks();        // card, status change, added player by league size
void register_team_scores_benchmarks();
void register_handicap_benchmarks();       // turning handicaps on, a card with them on
void register_nights_benchmarks();         // Weekly Results of a league night
void register_command_benchmarks();   // fairlog-import members, fairlog-export scores, their floors
std::vector<int> command_sizes();     // the league sizes those are measured at

}  // namespace bench
