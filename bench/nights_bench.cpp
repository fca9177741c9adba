// The Weekly Results of a league night: 4,000 cards of that night (16 teams
// of 250 players, each with the ten nights of the season so far in his
// active score file) in a league of 32,767 players, against reading those
// players' cards once. What the report adds to the reading (the team file,
// the season's files, every night's matches for the standings, the text)
// should cost no more than the reading itself.
#include <string>
#include <vector>

#include "bench_league.h"
#include "data/file_names.h"
#include "data/reports/season_text.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "data/season/night_cards.h"
#include "data/season/season_store.h"
#include "data/team_file.h"
#include "figures.h"
#include "sys/file_io.h"
#include "ui/league.h"
#include "ui/settings.h"

namespace bench {

namespace {

constexpr int kTeams = 16;
constexpr int kNightsPlayed = 10;
constexpr season::Date kFirst{2026, 5, 5};

struct NightsLeague {
    DataDir dir;
    std::vector<member_rec> members;
    std::vector<course_rec> courses;
    std::vector<std::int32_t> players;   // those with cards on the night
    season::Date night;

    NightsLeague() {
        members = make_members(config().players);
        courses = make_courses(8);
        install_league(dir, members, courses);
        const int on_teams = config().quick ? kTeams * 6 : kTeams * 250;
        const std::size_t step = members.size() / static_cast<std::size_t>(on_teams);
        std::string teams;
        std::vector<int> numbers;
        for (int t = 1; t <= kTeams; ++t) numbers.push_back(t);
        const season::Schedule schedule = season::draw_schedule(kFirst, 12, 2, numbers);
        for (int i = 0; i < on_teams; ++i) {
            const member_rec& m = members[static_cast<std::size_t>(i) * step];
            teams += teams::team_line_text(i % kTeams + 1, m);
            players.push_back(m.clocknum);
            std::string lines;
            for (int week = 0; week < kNightsPlayed; ++week) {
                const season::Date d = schedule.nights[static_cast<std::size_t>(week)].date;
                int strokes[9];
                for (int h = 0; h < 9; ++h) strokes[h] = 3 + (i + h + week) % 4;
                lines += FormatScoreLine(strokes, courses[static_cast<std::size_t>(week) % 2],
                                         text::LocalTime{d.year, d.month, d.day, 21, 0, 0});
            }
            write_bytes(ScoreFileName(dir.path(), m.clocknum), lines);
        }
        write_bytes(dir / kTeamFileName, teams);
        write_bytes(dir / kScheduleFileName, season::schedule_text(schedule));
        night = schedule.nights[kNightsPlayed - 1].date;
    }
};

NightsLeague& nights_league() {
    static NightsLeague league;
    return league;
}

// What Weekly Results does between the paper prompt and the printer.
std::string weekly_results(const NightsLeague& l) {
    season::SeasonRead season;
    season::read_season(l.dir.path(), season);
    std::vector<teams::TeamLine> lines =
        teams::read_team_file(file_io::read_file(l.dir / kTeamFileName).value_or(std::string()));
    const season::CardsByPlayer cards =
        season::load_night_cards(l.dir.path(), season::night_players(lines, season.data.absences),
                                 season.data.schedule.nights.front().date, 1);
    const season::NightContext context{league.members, lines, season.data, cards, settings.points_eq};
    return reports::weekly_results_text(context, league.courses, *season.data.schedule.on(l.night), "The Fairlog",
                                        text::LocalTime{2026, 7, 8, 9, 0, 0});
}

void WeeklyResults(benchmark::State& state) {
    NightsLeague& l = nights_league();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = weekly_results(l).size();
    const std::string text = weekly_results(l);
    // Every player's card of the night is on it.
    std::size_t rows = 0;
    for (std::size_t at = 0; (at = text.find("    +", at)) != std::string::npos; ++at) ++rows;
    if (bytes == 0 || text.find("Standings after week 10") == std::string::npos)
        state.SkipWithError("the report is not the night's");
    state.counters["cards"] = static_cast<double>(l.players.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    benchmark::DoNotOptimize(rows);
}

// Reading those players' cards once: each active score file read and every
// card in it scanned.
void BaselineReadCards(benchmark::State& state) {
    NightsLeague& l = nights_league();
    std::size_t cards = 0;
    for (auto _ : state) {
        cards = 0;
        for (const std::int32_t clock : l.players) {
            ScoreReader in(ScoreFileName(l.dir.path(), clock));
            score_rec card;
            while (ReadScoreRec(in, card)) ++cards;
        }
        benchmark::DoNotOptimize(cards);
    }
    if (cards != l.players.size() * kNightsPlayed) state.SkipWithError("not every card was read");
}

}  // namespace

void register_nights_benchmarks() {

    shared_settings(benchmark::RegisterBenchmark("nights/WeeklyResults", WeeklyResults));
    shared_settings(benchmark::RegisterBenchmark("nights/baseline_read_cards", BaselineReadCards));
}

}  // namespace bench
