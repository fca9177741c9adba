/*
 * Loads a season's four files one after another into one structure. Each is fetched as bytes under
 * a size limit and handed to its own parser, and the first that fails ends the reading with its
 * path and reason. A file that does not exist is no failure and leaves its part at the default.
 */
#include "data/season/season_store.h"

#include <cerrno>
#include <cstring>

#include "data/file_names.h"
#include "sys/file_io.h"

namespace season {

namespace {

// The file's bytes, nothing when it is not there; a problem when it is there
// and cannot be read.
std::optional<SeasonProblem> bytes_of(const std::string& path, std::optional<std::string>& bytes) {
    // The caller uses one buffer for all four files; without this a missing file would seem to
    // hold the bytes of the one before.
    bytes.reset();
    if (!file_io::exists(path)) return std::nullopt;
    int err = 0;
    bytes = file_io::read_bounded(path, kMaxSeasonFileBytes, &err);
    if (!bytes)
        return SeasonProblem{path, err == EFBIG ? std::string("larger than 4 MB") : std::strerror(err)};
    return std::nullopt;
}

}  // namespace

std::optional<SeasonProblem> read_season(const std::string& dir, SeasonRead& out) {
    // Clears what an earlier read left. After a problem, out holds only the files read before it,
    // so it is not a full season.
    out = SeasonRead{};
    std::optional<std::string> bytes;
    std::string why;
    const std::string schedule = dir + kScheduleFileName;
    if (auto p = bytes_of(schedule, bytes)) return p;
    if (bytes) {
        auto parsed = parse_schedule(*bytes, &why);
        if (!parsed) return SeasonProblem{schedule, why};
        out.data.schedule = std::move(*parsed);
        out.has_schedule = true;
    }
    const std::string absences = dir + kAbsencesFileName;
    if (auto p = bytes_of(absences, bytes)) return p;
    if (bytes) {
        auto parsed = parse_absences(*bytes, &why);
        if (!parsed) return SeasonProblem{absences, why};
        out.data.absences = std::move(*parsed);
    }
    const std::string settings = dir + kNightSettingsName;
    if (auto p = bytes_of(settings, bytes)) return p;
    if (bytes) {
        auto parsed = parse_night_settings(*bytes, &why);
        if (!parsed) return SeasonProblem{settings, why};
        out.data.settings = *parsed;
    }
    const std::string kept = dir + kResultsFileName;
    if (auto p = bytes_of(kept, bytes)) return p;
    if (bytes) {
        auto parsed = KeptPoints::parse(*bytes, &why);
        if (!parsed) return SeasonProblem{kept, why};
        out.data.kept = std::move(*parsed);
    }
    return std::nullopt;
}

}  // namespace season
