#include "ui/score_steps.h"

#include "data/archive_step.h"
#include "data/file_names.h"
#include "ui/dialogs.h"
#include "ui/settings.h"

bool ArchiveOldestScore(std::int32_t clocknum) {
    const std::string& dir = settings.datafilepath;
    const ArchiveResult r =
        ArchiveOldestLine(ScoreFileName(dir, clocknum), ArchiveFileName(dir, clocknum), BackupFileName(dir));
    if (r == ArchiveResult::Moved) return true;
    Error("Cannot archive old data... file error", 20, 1);
    return false;
}

bool RecoverArchiveStep() { return FinishArchiveStep(BackupFileName(settings.datafilepath)); }
