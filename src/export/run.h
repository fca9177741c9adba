// fairlog-export from its command line to its exit status: the table is built
// whole in memory before anything is written, so a damaged file never leaves
// half a table behind, and FILE is replaced only by a complete new version.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace exporter {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitTrouble = 2;   // damaged or unreadable file, bad command line, output not written

// Runs the command: `words` are the arguments after the program's name,
// `fairdefs` the FAIRDEFS value (null when unset). The table goes to `out`
// (or to the --out file), every message to `err` as "fairlog-export: FILE:
// what is wrong".
int RunExport(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err);

}  // namespace exporter
