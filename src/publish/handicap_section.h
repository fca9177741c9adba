// The standings site's handicap parts (publish/handicap_records.h holds what
// they are made from): a ranking by handicap index (league, nine holes) on
// the index page, and a player's handicap record on his page, each card with
// the why of its change. Pure; empty strings while handicaps are off.
#pragma once

#include <string>

#include "publish/pages.h"

namespace publish {

// "<h2 id="handicap-index">Handicap Index (league, nine holes)</h2>" and a
// sortable table: place, name (linked to his page), I.D., index, scores on
// record; lowest index first, players without one after, in member order.
std::string HandicapRanking(const LeagueRecords& league);

// The player's index and a table of his cards: #, date, course, strokes,
// playing handicap, net, adjusted gross, rating, slope, differential (those
// used now marked), the index after, and the why of each change.
std::string HandicapRecordSection(const LeagueRecords& league, const member_rec& player);

}  // namespace publish
