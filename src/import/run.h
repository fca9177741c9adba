// fairlog-import from its command line to its exit status: the CSV file is
// read and every row checked against the league before anything is written;
// with --apply, and only when no row was refused, the new files are put in
// as one change through the change door (data/change_door.h).
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace importer {

// Exit statuses, as fairlog-export's.
inline constexpr int kExitOk = 0;
inline constexpr int kExitTrouble = 2;   // a row refused, a damaged file, the directory in use, a bad command line

// Runs the command: `words` are the arguments after the program's name,
// `fairdefs` the FAIRDEFS value (null when unset). What each row adds or why
// it is refused goes to `out`, one line per row; every other message to `err`
// as "fairlog-import: what".
int RunImport(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err);

}  // namespace importer
