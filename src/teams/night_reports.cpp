// Team Maint., Match Standings and Weekly Results: the season's nights
// worked out and printed through the print sequence every report uses. Once
// printed, the points to shoot for each night's cards were measured against
// are kept (RESULTS.DAT, one change through the door, so Undo takes it back):
// the nights' results stay what was handed out, however the players' points
// move after.
#include <string>
#include <vector>

#include "data/clock_index.h"
#include "data/file_names.h"
#include "data/reports/season_text.h"
#include "data/season/night_results.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "teams/season_dialogs.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"

namespace {

// Keeps the nights' points to shoot for that are not kept yet.
void keep_results(const season::SeasonRead& season, const std::vector<season::NightResult>& nights,
                  const std::string& what) {
    season::KeptPoints kept = season.data.kept;
    bool any = false;
    for (const season::NightResult& night : nights) any = season::keep_night(night, kept) || any;
    if (!any) return;
    door::Plan plan(what);
    if (PlanSeasonFile(plan, kResultsFileName, kept.text())) CommitAndTell(plan);
}

}  // namespace

void MatchStandings() {
    season::SeasonRead season;
    std::vector<teams::TeamLine> lines;
    if (!ReadSeasonWithSchedule(season, lines)) return;
    PrintSequence print(kPrinterFault3s);
    if (!print.ready() || !print.prompt()) return;
    print.close_prompt();
    const text::LocalTime now = kit::terminal().now();
    const season::CardsByPlayer cards = LoadNightCards(season, lines);
    const season::NightContext context{league.members, lines, season.data, cards, settings.points_eq};
    const std::string bytes = reports::match_standings_text(context, settings.headerstr, now);
    print.notice("Now printing the match standings");
    if (!print.send(bytes, "Match Standings")) return;
    const std::vector<season::NightResult> nights = season::work_out_through(context, season::Date{9999, 12, 31});
    keep_results(season, nights, "Results kept for the match standings");
}

void WeeklyResults() {
    season::SeasonRead season;
    std::vector<teams::TeamLine> lines;
    if (!ReadSeasonWithSchedule(season, lines)) return;
    std::vector<const season::Night*> nights;
    std::vector<std::string> entries;
    int start = 0;
    const season::Date today = Today();
    for (const season::Night& night : season.data.schedule.nights) {
        // The latest night that is not in the future.
        if (!(today < night.date)) start = static_cast<int>(nights.size());
        nights.push_back(&night);
        entries.push_back(NightEntry(night));
    }
    const int picked = PickLine(entries, " Weekly Results: Pick The Night ", start, help::kWeeklyResults);
    if (picked < 0) return;
    const season::Night& night = *nights[static_cast<std::size_t>(picked)];

    PrintSequence print(kPrinterFault3s);
    if (!print.ready() || !print.prompt()) return;
    print.close_prompt();
    const text::LocalTime now = kit::terminal().now();
    const season::CardsByPlayer cards = LoadNightCards(season, lines);
    const season::NightContext context{league.members, lines, season.data, cards, settings.points_eq};
    const std::string bytes =
        reports::weekly_results_text(context, league.courses, night, settings.headerstr, now, NightStrokesReceived());
    print.notice("Now printing the weekly results");
    if (!print.send(bytes, "Weekly Results")) return;
    keep_results(season, season::work_out_through(context, night.date),
                 "Results of " + season::card_text(night.date) + " kept for the standings");
}
