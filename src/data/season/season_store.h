// The season's files read from a data directory: the schedule, the
// absences, the nights' settings and the kept points (each missing file
// stands for an empty one, the settings for their defaults). Read-only; the
// program changes them through the change door, with these bytes.
#pragma once

#include <optional>
#include <string>

#include "data/season/night_results.h"

namespace season {

// The most of one of these files that is read.
inline constexpr std::size_t kMaxSeasonFileBytes = std::size_t{4} << 20;

struct SeasonRead {
    SeasonData data;
    bool has_schedule = false;   // SCHEDULE.DAT is there
};

// A file that cannot be read or does not read as its kind: the file's name
// and what is wrong.
struct SeasonProblem {
    std::string file;   // the path as opened
    std::string what;
};

std::optional<SeasonProblem> read_season(const std::string& dir, SeasonRead& out);

}  // namespace season
