/*
 * Judges a score file by its size on disk, without opening it, and names an oversized one to the
 * user.
 */
#include "ui/score_steps.h"

#include <sys/stat.h>

#include "data/score_file.h"
#include "ui/dialogs.h"

bool ScoreFileTooLarge(const std::string& path) {
    struct stat st {};
    // A failed stat, as for a missing file, also gives false with no message; a size exactly at
    // the limit passes.
    if (::stat(path.c_str(), &st) != 0 || static_cast<unsigned long long>(st.st_size) <= kMaxScoreFileBytes)
        return false;
    const std::size_t slash = path.rfind('/');
    const std::string message =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + " is larger than 16 MB - not read";
    Error(message.c_str(), 30, 1);
    return true;
}

