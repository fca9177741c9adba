// Team Scores with every player of the league on a team of four, each with
// one card in his active score file: the sheet of 1,000 players against the
// sheet of the largest league. The work per player is a file read and a
// block of the sheet, so the sheet should grow with the league and no faster.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_league.h"
#include "bench_terminal.h"
#include "data/score_file.h"
#include "figures.h"
#include "kit/keys.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "handlers/menu_handlers.h"
#include "ui/settings.h"
#include "data/team_file.h"
#include "ui/league.h"
#include "data/score_line.h"
#include "data/file_names.h"

namespace bench {

namespace {

void TeamSheet(benchmark::State& state, int count) {
    fresh_kit();
    InitColors();
    DataDir dir;
    const std::vector<member_rec> players = make_members(count);
    const std::vector<course_rec> courses = make_courses(8);
    install_league(dir, players, courses);
    std::string teams;
    const int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, 5};
    for (std::size_t i = 0; i < players.size(); ++i) {
        teams += teams::team_line_text(static_cast<int>(i / 4) + 1, players[i]);
        write_bytes(ScoreFileName(dir.path(), players[i].clocknum),
                    FormatScoreLine(strokes, courses[i % courses.size()], kit::LocalTime{}));
    }
    write_bytes(dir / kTeamFileName, teams);
    ::unsetenv("FAIRPRN");
    const std::string printer = dir / "FAIRLOG.PRN";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(printer.c_str());
        terminal().queue(key::Enter);   // the paper prompt
        state.ResumeTiming();
        TeamScores();
    }
    terminal().clear();
    // Every player's block names him: "Team #n - first last".
    const std::string sheet = read_bytes(printer);
    std::size_t blocks = 0;
    for (std::size_t at = 0; (at = sheet.find("Relative points", at)) != std::string::npos; ++at) ++blocks;
    if (blocks != players.size()) state.SkipWithError("the sheet does not hold every player's card");
    league = League{};
}

}  // namespace

void register_team_scores_benchmarks() {
    for (int count : {config().quick ? 100 : 1000, config().players}) {
        shared_settings(benchmark::RegisterBenchmark(("teams/TeamScores/" + std::to_string(count)).c_str(),
                                                     [count](benchmark::State& s) { TeamSheet(s, count); }));
    }
}

}  // namespace bench
