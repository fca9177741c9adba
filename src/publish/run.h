// fairlog-publish from its command line to its exit status: the league's
// files are read once, strictly, and each page is written into the new site
// as soon as it is made; a damaged file stops the run, the new site is
// removed, and OUTDIR is replaced only by a complete new site.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace publish {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitTrouble = 2;   // damaged or unreadable file, bad command line, site not written

// Runs the command: `words` are the arguments after the program's name,
// `fairdefs` the FAIRDEFS value (null when unset). --help goes to `out`; every
// message goes to `err` as "fairlog-publish: FILE: what is wrong".
int RunPublish(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err);

}  // namespace publish
