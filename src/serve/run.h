// fairlog-serve from its command line to its exit status: the league found
// and read, the server started, then served until SIGINT or SIGTERM.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace serve {

inline constexpr int kExitOk = 0;
inline constexpr int kExitTrouble = 2;   // bad command line, no league, cannot listen

// `words` are the arguments after the program's name, `fairdefs` the FAIRDEFS
// value (null when unset). Says where it listens on `out` ("fairlog-serve:
// serving DIR on http://127.0.0.1:8080/"), every trouble on `err`. SIGINT and
// SIGTERM must be blocked in every thread (main does so) so that it can wait
// for them.
int RunServe(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err);

}  // namespace serve
