/*
 * Joins path and name without adding a separator, so an empty dir gives a name relative to the
 * working directory.
 */
#include "data/file_names.h"

std::string ScoreFileName(const std::string& dir, std::int32_t clocknum) {
    return dir + std::to_string(clocknum) + ".DAT";
}

std::string ArchiveFileName(const std::string& dir, std::int32_t clocknum) {
    return dir + std::to_string(clocknum) + "B.DAT";
}

std::string BackupFileName(const std::string& dir) { return dir + kArchiveJournalName; }
