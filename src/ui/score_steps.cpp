/*
 * Runs the archive step on paths built from the data directory in settings and turns a failure
 * into one message. When a step fails, the score and archive files are checked for a cause of
 * their own before the general error is shown.
 */
#include "ui/score_steps.h"

#include <sys/stat.h>

#include "data/archive_step.h"
#include "data/file_names.h"
#include "data/score_file.h"
#include "ui/dialogs.h"
#include "ui/settings.h"

bool ArchiveOldestScore(std::int32_t clocknum) {
    const std::string& dir = settings.datafilepath;
    const ArchiveResult r =
        ArchiveOldestLine(ScoreFileName(dir, clocknum), ArchiveFileName(dir, clocknum), BackupFileName(dir));
    if (r == ArchiveResult::Moved) return true;
    for (const std::string& file : {ScoreFileName(dir, clocknum), ArchiveFileName(dir, clocknum)})
        if (ScoreFileTooLarge(file) || LinkRefused(file)) return false;
    Error("Cannot archive old data... file error", 20, 1);
    return false;
}

bool ScoreFileTooLarge(const std::string& path) {
    struct stat st {};
    // A file that cannot be examined counts as not too large, and one of exactly the limit still
    // passes.
    if (::stat(path.c_str(), &st) != 0 || static_cast<unsigned long long>(st.st_size) <= kMaxScoreFileBytes)
        return false;
    const std::size_t slash = path.rfind('/');
    const std::string message =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + " is larger than 16 MB - not read";
    Error(message.c_str(), 30, 1);
    return true;
}

bool RecoverArchiveStep() { return FinishArchiveStep(BackupFileName(settings.datafilepath)); }
