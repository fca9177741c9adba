// fairlog-log, the league's change log from the command line:
//   fairlog-log [--data DIR] list        every change kept: number, time, state, description
//   fairlog-log [--data DIR] show N      what change N touched, file by file
//   fairlog-log [--data DIR] undo [N]    takes back the latest change (as Options, Undo
//                                        does), or change N when it is the newest in
//                                        effect (an undo among them: its change comes back)
// The league is found as fairlog-export finds it. Undo refuses while the
// program holds the data directory, and holds it itself while it works.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace logcmd {

inline constexpr int kExitOk = 0;
inline constexpr int kExitTrouble = 2;   // bad command line, no league, damaged log, nothing done

// `words` after the program's name, `fairdefs` the FAIRDEFS value (null when
// unset), `now` the time an undo's entry is stamped with.
int RunLog(const std::vector<std::string_view>& words, const char* fairdefs, const std::string& now, std::FILE* out,
           std::FILE* err);

}  // namespace logcmd
