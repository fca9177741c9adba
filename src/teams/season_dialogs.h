// What the league nights' dialogs share (Schedule Weeks, Absences and Subs,
// Match Standings, Weekly Results, Skins, New Season): the season's files
// read with a message when one is damaged, the nights and players as pick
// lists, the cards the nights need, and a change committed through the door
// with its message.
#pragma once

#include <string>
#include <vector>

#include "data/change_door.h"
#include "data/season/night_results.h"
#include "data/season/skins.h"
#include "data/season/season_store.h"
#include "data/team_file.h"

// The season's files as they stand. False, after saying which file cannot
// be read and why, when one is damaged.
bool ReadSeasonFiles(season::SeasonRead& out);
// The team file's lines (none without a file). False, told, when it cannot be read.
bool ReadTeamLines(std::vector<teams::TeamLine>& lines);
// Both, and a schedule drawn: "No schedule has been drawn (Schedule Weeks)"
// when there is none.
bool ReadSeasonWithSchedule(season::SeasonRead& season, std::vector<teams::TeamLine>& lines);

// Today, by the terminal's clock.
season::Date Today();

// A pick list of `entries` titled `title`, its bar first on `first`. The
// index picked, -1 for Esc.
int PickLine(const std::vector<std::string>& entries, const char* title, int first = 0, int help = 0);

// A night as its pick list entry shows it: "Week 1  Tue 05-05-2026  1-4 2-3 bye 5".
std::string NightEntry(const season::Night& night);
// The night a list of nights opens on: the first dated on or after today
// (the last when all are past).
int NightToStartOn(const std::vector<const season::Night*>& nights);

// The cards of the nights' players (night_cards.h) read from the data
// directory, a notice shown meanwhile.
season::CardsByPlayer LoadNightCards(const season::SeasonRead& season, const std::vector<teams::TeamLine>& lines);

// The plan committed; on failure the message says why and nothing changed.
// True when made.
bool CommitAndTell(door::Plan& plan);
// A season file's whole new content added to `plan`; false (told) when the
// file could not be read for its image.
bool PlanSeasonFile(door::Plan& plan, const char* name, const std::string& bytes);

// The teams have just been defined (teams/define_team.cpp): when a schedule
// is drawn and the teams are not the ones drawn, asks whether to draw the
// remaining weeks (those after today) again for them, and does so on Yes.
void OfferRedrawAfterTeamsChanged();

// The strokes each player receives on a hole for the nights' net skins: the
// seam where handicaps give them (by the holes' stroke index). Until the
// league keeps handicaps it gives none, and the skins are gross.
season::StrokesReceived NightStrokesReceived();
