// fairlog-publish from its command line to its exit status: every file of the
// league is read, strictly, and every page built in memory before anything
// is written, so a damaged file never leaves a site half made, and OUTDIR is
// replaced only by a complete new site.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "data/strict_league.h"
#include "publish/pages.h"

namespace publish {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitTrouble = 2;   // damaged or unreadable file, bad command line, site not written

// Runs the command: `words` are the arguments after the program's name,
// `fairdefs` the FAIRDEFS value (null when unset). --help goes to `out`; every
// message goes to `err` as "fairlog-publish: FILE: what is wrong".
int RunPublish(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err);

// Every file the site is made of, read from the league `source` names
// (strictly), or the first damage found. fairlog-serve reads the league
// through it too.
std::optional<strict::Problem> ReadLeague(const strict::LeagueSource& source, LeagueRecords& league);

}  // namespace publish
