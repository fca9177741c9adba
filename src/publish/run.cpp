#include "publish/run.h"

#include "text/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "data/file_names.h"
#include "data/rotation/history_file.h"
#include "data/strict_league.h"
#include "publish/arguments.h"
#include "publish/pages.h"
#include "publish/season_pages.h"
#include "publish/site_dir.h"
#include "sys/file_io.h"

namespace publish {

namespace {

constexpr const char* kProgram = "fairlog-publish";

int trouble(std::FILE* err, const std::string& file, const std::string& what) {
    if (::isatty(::fileno(err))) std::fputs("\r\033[K", err);   // past a progress line
    std::fprintf(err, "%s: %s: %s\n", kProgram, file.c_str(), what.c_str());
    return kExitTrouble;
}

// The lists the site is made of, or the first damage found. The team file's
// damage is kept aside in `teams_problem`: it is told after the cards', as
// the files are read in that order.
std::optional<strict::Problem> read_lists(const strict::LeagueSource& source, LeagueRecords& league,
                                          std::optional<strict::Problem>& teams_problem) {
    league.header = source.header;
    std::copy(std::begin(source.points_eq), std::end(source.points_eq), league.points_eq);
    if (auto problem = strict::ReadMembers(source.datadir, league.members)) return problem;
    if (auto problem = strict::ReadCourses(source.datadir, league.courses)) return problem;
    teams_problem = strict::ReadTeams(source.datadir, league.teams);
    // The pairings are a courtesy of the site: read leniently, as the draw reads them.
    rotation::History history = rotation::read_history_file(source.datadir + kPairingHistoryName);
    if (!history.rounds.empty()) league.pairings = std::move(history.rounds.back());
    league.handicaps = ReadHandicapRecords(source.datadir, league.members);
    return std::nullopt;
}

}  // namespace

std::optional<strict::Problem> ReadLeague(const strict::LeagueSource& source, LeagueRecords& league) {
    std::optional<strict::Problem> teams_problem;
    if (auto problem = read_lists(source, league, teams_problem)) return problem;
    return teams_problem;
}

std::vector<SiteFile> BuildSite(const std::string& datadir, const LeagueRecords& league,
                                std::optional<strict::Problem>* problem) {
    std::vector<SiteFile> files;
    const EmitPage keep = [&](const std::string& path, const PageMaker& make) {
        StringSink sink;
        make(sink);
        files.push_back({path, sink.take()});
        return true;
    };
    SiteBuilder builder(league);
    std::vector<member_rec> one(1);
    std::vector<strict::StoredCard> cards;
    for (std::size_t i = 0; i < league.members.size(); ++i) {
        one[0] = league.members[i];
        cards.clear();
        if (auto damage = strict::ReadCards(datadir, one, cards)) {
            if (problem && !*problem) *problem = damage;
            cards.clear();
        }
        builder.add_member(i, cards, keep);
    }
    builder.finish(keep);
    return files;
}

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
    // A data directory named on the command line must hold a league: the
    // set-up file found elsewhere (in the current directory, say) does not
    // make an empty directory one, and an empty site would replace a live one.
    if (args.data_dir && !file_io::exists(source.datadir + kMemberFileName) &&
        !file_io::exists(source.datadir + kSetupFileName))
        return trouble(err, source.datadir,
                       std::string("no league here (no ") + kSetupFileName + ", no " + kMemberFileName + ")");
    LeagueRecords league;
    std::optional<strict::Problem> teams_problem;
    if (auto problem = read_lists(source, league, teams_problem)) return trouble(err, problem->file, problem->what);
    if (auto problem = CheckOutdir(args.outdir, source.datadir)) return trouble(err, problem->path, problem->what);

    season::SeasonRead nights;   // league nights (publish/season_pages.h)
    if (auto problem = season::read_season(source.datadir, nights)) return trouble(err, problem->file, problem->what);
    league.season = nights.has_schedule;
    SeasonCards night_cards(league, nights);
    // The site is written as it is made: each player's page as soon as his
    // cards are read, the course pages and the index at the end.
    SiteProblem begun;
    std::unique_ptr<NewSite> site = NewSite::begin(args.outdir, begun);
    if (!site) return trouble(err, begun.path, begun.what);
    // On a terminal, how far it has gone: a large league takes seconds.
    const bool progress = ::isatty(::fileno(err)) != 0;
    const auto show = [&](const char* what, std::size_t n, std::size_t of) {
        if (progress && (n % 500 == 0 || n == of)) std::fprintf(err, "\r%s: %s %zu of %zu", kProgram, what, n, of);
    };
    std::size_t made = 0;
    std::optional<SiteProblem> written;
    const EmitPage emit = [&](const std::string& path, const PageMaker& make) {
        written = site->add(path, make);
        if (progress && ++made % 500 == 0) std::fprintf(err, "\r%s: %zu pages written\033[K", kProgram, made);
        return !written;
    };
    SiteBuilder builder(league);
    std::vector<member_rec> one(1);
    std::vector<strict::StoredCard> cards;
    for (std::size_t i = 0; i < league.members.size(); ++i) {
        show("reading the cards of player", i + 1, league.members.size());
        one[0] = league.members[i];
        if (auto problem = strict::ReadCards(source.datadir, one, cards)) return trouble(err, problem->file, problem->what);
        if (!builder.add_member(i, cards, emit)) return trouble(err, written->path, written->what);
        night_cards.add(cards);
    }
    if (teams_problem) return trouble(err, teams_problem->file, teams_problem->what);
    if (!builder.finish(emit)) return trouble(err, written->path, written->what);
    if (!EmitSeasonPages(league, nights, night_cards, emit)) return trouble(err, written->path, written->what);
    if (progress) std::fprintf(err, "\r\033[K");
    std::string warning;
    if (auto problem = site->install(warning)) return trouble(err, problem->path, problem->what);
    if (!warning.empty()) std::fprintf(err, "%s: %s\n", kProgram, warning.c_str());
    return kExitOk;
}

}  // namespace publish
