// What the score-history screen tests share: a league whose printer is a file
// of its own in the league's directory, and the player list's title.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/records.h"
#include "report_fixtures.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace history_test {

// The title of the player list a history is picked from.
constexpr const char* kPlayerTitle = " <RETURN> to select ";

// A league in a temporary directory, printing to printer.out there (or to the
// file a test names).
struct PrintingLeague {
    PrintingLeague(std::vector<member_rec> players, std::vector<course_rec> courses, ft::LeagueOptions o)
        : tmp(std::move(players), std::move(courses), std::move(o)) {}
    ft::SessionOptions options(const std::filesystem::path& printer = {}) const {
        ft::SessionOptions o = tmp.options();
        o.env = {{"FAIRPRN", (printer.empty() ? tmp / "printer.out" : printer).string()}};
        return o;
    }
    // What reached the printer ("" when nothing did), and whether anything did.
    std::string printed() const { return ft::read_file(tmp / "printer.out"); }
    bool anything_printed() const { return std::filesystem::exists(tmp / "printer.out"); }

    ft::TempLeague tmp;
};

}  // namespace history_test
