// The standings site's league-night pages: the season's schedule, the team
// standings week by week, and a page per night played with its cards,
// matches, skins and the standings after it, each "as of" the last night
// played and linked to the others and to the index. Pure: they are made from
// the records read, as the site's other pages are.
#pragma once

#include <string>
#include <vector>

#include "data/season/season_store.h"
#include "publish/pages.h"

namespace publish {

// Where a night's page is: "nights/2026-05-05.html".
std::string NightPage(const season::Date& date);

// The league-night pages added to `site` when the league has a schedule
// (none otherwise), and a line of links to them on index.html.
void AddSeasonPages(std::vector<SiteFile>& site, const LeagueRecords& league, const season::SeasonRead& season);

}  // namespace publish
