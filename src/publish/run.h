// fairlog-publish from its command line to its exit status: the league's
// files are read once, strictly, and each page is written into the new site
// as soon as it is made; a damaged file stops the run, the new site is
// removed, and OUTDIR is replaced only by a complete new site.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/strict_league.h"
#include "publish/pages.h"
#include "publish/site_dir.h"

namespace publish {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitTrouble = 2;   // damaged or unreadable file, bad command line, site not written

// Runs the command: `words` are the arguments after the program's name,
// `fairdefs` the FAIRDEFS value (null when unset). --help goes to `out`; every
// message goes to `err` as "fairlog-publish: FILE: what is wrong".
int RunPublish(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err);

// For fairlog-serve, which serves the same pages from memory: the league's
// lists read as the command reads them (strictly), or the first damage found;
// and every page of the site made in memory from them and the players' cards
// in `datadir` (a player whose files are damaged shown without cards, the
// first damage in `*problem`).
std::optional<strict::Problem> ReadLeague(const strict::LeagueSource& source, LeagueRecords& league);
std::vector<SiteFile> BuildSite(const std::string& datadir, const LeagueRecords& league,
                                std::optional<strict::Problem>* problem = nullptr);

}  // namespace publish
