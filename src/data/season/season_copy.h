// A finished season kept for the record: the data directory as it stands
// copied into SEASONS/<year>/ of the data directory, made atomically (built
// whole in a hidden directory beside it, then renamed in) and read-only, so
// that fairlog-export and fairlog-publish read it with --data like any league.
//
// Copied: every regular file at the top of the data directory (the league's
// files, the help file, the printer file...), and the set-up file when it
// lives elsewhere; not copied: folders (the change log, earlier seasons),
// symbolic links, temporaries (*.tmp) and hidden files (the lock).
#pragma once

#include <string>

namespace season {

struct SeasonCopy {
    bool made = false;
    std::string name;    // "2026", or "2026-2" when a season of that year is kept already
    std::string path;    // the directory made, ending in '/'
    int err = 0;         // when not made: errno of the failure
    std::string file;    // and the file or directory it failed on
};

// Copies `datadir` (ending in '/') and the set-up file at `setup_path` for
// the season of `year`. On failure nothing is left behind.
SeasonCopy copy_season(const std::string& datadir, const std::string& setup_path, int year);

}  // namespace season
