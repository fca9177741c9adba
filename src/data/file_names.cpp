#include "data/file_names.h"

std::string ScoreFileName(const std::string& dir, std::int32_t clocknum) {
    return dir + std::to_string(clocknum) + ".DAT";
}

std::string ArchiveFileName(const std::string& dir, std::int32_t clocknum) {
    return dir + std::to_string(clocknum) + "B.DAT";
}

std::string BackupFileName(const std::string& dir) { return dir + kArchiveJournalName; }

std::string HandicapFileName(const std::string& dir, std::int32_t clocknum) {
    return dir + std::to_string(clocknum) + ".HCP";
}

namespace {

// The league's files with a fixed name.
constexpr const char* kFixedLeagueFiles[] = {
    kMemberFileName, kCourseFileName, kTeamFileName, kSetupFileName, kArchiveJournalName, kPairingHistoryName,
    kHandicapRulesName, kHandicapCoursesName, kHandicapBasisName,
    kEntryCodesName,
    // League nights.
    kScheduleFileName, kAbsencesFileName, kNightSettingsName, kResultsFileName,
};

// The league's files named for a player: an optional minus, one to ten
// digits of his clock number, then one of these endings.
constexpr const char* kPlayerFileEndings[] = {
    ".DAT",    // his active score file
    "B.DAT",   // his archive
    ".HCP",    // his handicap record
};

}  // namespace

bool IsLeagueFileName(std::string_view name) {
    for (const char* fixed : kFixedLeagueFiles)
        if (name == fixed) return true;
    std::size_t i = name.starts_with('-') ? 1 : 0;
    const std::size_t first = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    if (i == first || i - first > 10) return false;
    const std::string_view tail = name.substr(i);
    for (const char* ending : kPlayerFileEndings)
        if (tail == ending) return true;
    return false;
}
