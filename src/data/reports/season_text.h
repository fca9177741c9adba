// The league nights' reports as bytes: Weekly Results, Match Standings and
// Skins, printed by the Team Maint. and League Reports handlers. Pure: the
// nights come worked out from data/season/, the text goes through PrintText
// (CR LF, a form feed once a page holds more than 53 lines, and at the end).
// Every one marks the season's rainouts up to its night.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"
#include "data/season/night_results.h"
#include "data/season/skins.h"
#include "text/local_time.h"

namespace reports {

// The night chosen: every card of its date (of the players on a team and
// the substitutes) with points, points to shoot for and relative points;
// each match with both teams' players, absences and substitutes, totals and
// the winner; the byes; the night's skins on its main course; the standings
// after it. A rain-out or cancelled night says so and prints the standings.
std::string weekly_results_text(const season::NightContext& context, const std::vector<course_rec>& courses,
                                const season::Night& night, const std::string& header, const text::LocalTime& now,
                                const season::StrokesReceived& received = {});

// Week by week through the last night played: each match's totals and who
// won, the byes, rain-outs and cancelled nights; then the standings.
std::string match_standings_text(const season::NightContext& context, const std::string& header,
                                 const text::LocalTime& now);

// The skins of a night on a course, hole by hole, with what was carried in,
// what is carried on or split, and who won how many.
std::string skins_text(const season::NightContext& context, const std::vector<course_rec>& courses,
                       const season::Night& night, const course_rec& course, const std::string& header,
                       const text::LocalTime& now, const season::StrokesReceived& received = {});

// "Week 2 - Tuesday 05-19-2026", with " - rained out: week 2 played
// 05-26-2026" or " - cancelled: no play, no results" when so.
std::string night_title(const season::Schedule& schedule, const season::Night& night);

// Skins counted whole ("3") or with a share of a split ("1.50").
std::string skins_count(double skins);

}  // namespace reports
