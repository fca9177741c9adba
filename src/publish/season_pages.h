// The standings site's league-night pages: the season's schedule
// (schedule.html), the team standings week by week (teams.html), and a page
// per night played (nights/<date>.html) with its cards, matches, skins and
// the standings after it, each "as of" the last night played, linked to one
// another and, through every page's navigation, to the rest of the site.
// They are made from the season's files and the cards of the players the
// nights look at, kept as the site reads the league player by player.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "data/season/night_results.h"
#include "data/season/season_store.h"
#include "data/strict_league.h"
#include "publish/pages.h"

namespace publish {

// Where a night's page is: "nights/2026-05-05.html".
std::string NightPage(const season::Date& date);

// The cards of the players on a team and of the substitutes, kept while the
// league's cards go by a player at a time; the others are not kept.
class SeasonCards {
public:
    SeasonCards(const LeagueRecords& league, const season::SeasonRead& season);
    // One player's cards as read (the archive's, then the active file's).
    void add(const std::vector<strict::StoredCard>& cards);
    const season::CardsByPlayer& cards() const { return cards_; }

private:
    std::unordered_set<std::int32_t> wanted_;
    season::CardsByPlayer cards_;
};

// The league-night pages, each handed to `emit`; none without a schedule.
// False when `emit` said stop.
bool EmitSeasonPages(const LeagueRecords& league, const season::SeasonRead& season, const SeasonCards& cards,
                     const EmitPage& emit);

}  // namespace publish
