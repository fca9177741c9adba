// The site's pages, each made by a small builder (pages.cpp, on the parts of
// page_parts.h) into a PageSink: the index with the rankings and teams (their
// first kRowsPerPage rows; the rest on pages of their own under rankings/),
// a page per player, a page (or more) per course, the latest pairings, and
// the shared style sheet, script and player list. SiteBuilder takes the
// league's cards player by player, as they are read, keeps a few numbers of
// each (card_store.h) and no strings, and then hands over each page to be
// written as it is made. Pure: nothing here reads or writes a file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/records.h"
#include "data/rotation/history_file.h"
#include "data/strict_league.h"
#include "data/team_file.h"
#include "publish/handicap_records.h"
#include "publish/page_sink.h"

namespace publish {

// The league's lists the site is made of, as read from its files (the cards
// come one player at a time, to SiteBuilder).
struct LeagueRecords {
    std::string header = "The Fairlog";   // code page 437, as the set-up file holds it
    int points_eq[5] = {1, 2, 4, 8, 16};
    std::vector<member_rec> members;                // member-list order
    std::vector<course_rec> courses;                // course-list order
    std::vector<teams::TeamLine> teams;
    std::optional<rotation::Round> pairings;        // the latest Rotating Pairs round kept, if any
    std::optional<HandicapRecords> handicaps;       // none while handicaps are off
    bool season = false;                            // a league-night schedule is drawn (publish/season_pages.h)
};

// Where a player's and a course's pages are, from the site's top: by clock
// number (a positive number, so a safe name), and by the course's place in
// the course list, counted from 1.
std::string PlayerPage(std::int32_t clocknum);
std::string CoursePage(std::size_t index);

// A page to be written: its path in the site and what makes its bytes. The
// maker may only be called before the next call on the builder.
using PageMaker = std::function<void(PageSink&)>;
using EmitPage = std::function<bool(const std::string& path, const PageMaker& make)>;

class SiteBuilder {
public:
    // `league` must outlive the builder.
    explicit SiteBuilder(const LeagueRecords& league);
    ~SiteBuilder();
    SiteBuilder(const SiteBuilder&) = delete;
    SiteBuilder& operator=(const SiteBuilder&) = delete;

    // The cards of league.members[i] (its archive file, then its active
    // file, each oldest first), for every i in turn. False when `emit` said
    // stop.
    bool add_member(std::size_t i, const std::vector<strict::StoredCard>& cards, const EmitPage& emit);

    // After the last member: the shared files, a page per player (under the
    // first player of each clock number), per course, the long tables'
    // further pages, the pairings, and index.html last.
    bool finish(const EmitPage& emit);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace publish
