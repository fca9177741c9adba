// The site's pages, each made by a small builder from the league's records
// into a PageSink: the index with the rankings and teams, a page per player
// and a page per course. SiteBuilder takes the league's cards player by
// player, as they are read, and hands each page over as soon as it can be
// made, so nothing is held for the whole league but the member and course
// lists and a few numbers per card for the course pages. Pure: nothing here
// reads or writes a file.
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
    // file, each oldest first), for every i in turn. Emits the player's page
    // when he is the first on the member list with his clock number. False
    // when `emit` said stop.
    bool add_member(std::size_t i, const std::vector<strict::StoredCard>& cards, const EmitPage& emit);

    // After the last member: a page per course, then index.html.
    bool finish(const EmitPage& emit);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace publish
