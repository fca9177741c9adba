// The site's pages, each a function from the league's records to its bytes:
// the index with the rankings and teams, a page per player and a page per
// course. Pure: nothing here reads or writes a file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/strict_league.h"
#include "data/team_file.h"
#include "data/rotation/history_file.h"
#include "publish/handicap_records.h"

namespace publish {

// Everything the site is made of, as read from the league's files.
struct LeagueRecords {
    std::string header = "The Fairlog";   // code page 437, as the set-up file holds it
    int points_eq[5] = {1, 2, 4, 8, 16};
    std::vector<member_rec> members;                // member-list order
    std::vector<course_rec> courses;                // course-list order
    std::vector<strict::StoredCard> cards;        // players point into `members`
    std::vector<teams::TeamLine> teams;
    std::optional<rotation::Round> pairings;        // the latest Rotating Pairs round kept, if any
    std::optional<HandicapRecords> handicaps;       // none while handicaps are off
};

// One file of the site: its path inside the site ("index.html",
// "players/7.html") and its bytes.
struct SiteFile {
    std::string path;
    std::string bytes;
};

// Where a player's and a course's pages are, from the site's top: by clock
// number (a positive number, so a safe name), and by the course's place in
// the course list, counted from 1.
std::string PlayerPage(std::int32_t clocknum);
std::string CoursePage(std::size_t index);

// Every page of the site: index.html first, then one page per clock number
// on the member list (the first player of a number has it), then one per
// course.
std::vector<SiteFile> BuildSite(const LeagueRecords& league);

}  // namespace publish
