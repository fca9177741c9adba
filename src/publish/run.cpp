#include "publish/run.h"

#include "text/command_line.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "data/file_names.h"
#include "data/rotation/history_file.h"
#include "data/strict_league.h"
#include "publish/arguments.h"
#include "publish/pages.h"
#include "publish/season_pages.h"
#include "publish/site_dir.h"

namespace publish {

namespace {

constexpr const char* kProgram = "fairlog-publish";

int trouble(std::FILE* err, const std::string& file, const std::string& what) {
    std::fprintf(err, "%s: %s: %s\n", kProgram, file.c_str(), what.c_str());
    return kExitTrouble;
}

// Every file the site is made of, or the first damage found.
std::optional<strict::Problem> read_league(const strict::LeagueSource& source, LeagueRecords& league) {
    league.header = source.header;
    std::copy(std::begin(source.points_eq), std::end(source.points_eq), league.points_eq);
    if (auto problem = strict::ReadMembers(source.datadir, league.members)) return problem;
    if (auto problem = strict::ReadCourses(source.datadir, league.courses)) return problem;
    if (auto problem = strict::ReadCards(source.datadir, league.members, league.cards)) return problem;
    if (auto problem = strict::ReadTeams(source.datadir, league.teams)) return problem;
    // The pairings are a courtesy of the site: read leniently, as the draw reads them.
    rotation::History history = rotation::read_history_file(source.datadir + kPairingHistoryName);
    if (!history.rounds.empty()) league.pairings = std::move(history.rounds.back());
    return std::nullopt;
}

}  // namespace

int RunPublish(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err) {
    const ParsedArgs parsed = ParseArgs(words);
    if (!parsed.error.empty()) {
        std::fprintf(err, "%s: %s\n%sTry '%s --help'.\n", kProgram, parsed.error.c_str(), kUsageLine, kProgram);
        return kExitTrouble;
    }
    const PublishArgs& args = parsed.args;
    if (args.help) {
        if (std::fputs(kHelp, out) < 0 || std::fflush(out) != 0)
            return trouble(err, "standard output", std::strerror(errno ? errno : EIO));
        return kExitOk;
    }
    if (args.version) {
        if (std::fputs(cli::VersionLine(kProgram).c_str(), out) < 0 || std::fflush(out) != 0)
            return trouble(err, "standard output", std::strerror(errno ? errno : EIO));
        return kExitOk;
    }

    strict::LeagueSource source;
    if (auto problem = strict::FindLeague(args.data_dir, fairdefs, source))
        return trouble(err, problem->file, problem->what);
    LeagueRecords league;
    if (auto problem = read_league(source, league)) return trouble(err, problem->file, problem->what);
    if (auto problem = CheckOutdir(args.outdir, source.datadir)) return trouble(err, problem->path, problem->what);

    season::SeasonRead nights;   // league nights (publish/season_pages.h)
    if (auto problem = season::read_season(source.datadir, nights)) return trouble(err, problem->file, problem->what);
    std::vector<SiteFile> site = BuildSite(league);
    AddSeasonPages(site, league, nights);
    std::string warning;
    if (auto problem = InstallSite(args.outdir, site, warning)) return trouble(err, problem->path, problem->what);
    if (!warning.empty()) std::fprintf(err, "%s: %s\n", kProgram, warning.c_str());
    return kExitOk;
}

}  // namespace publish
