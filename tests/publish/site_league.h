// The league the publish tests run on, written by the program's own writers
// (the master files, FormatScoreLine's card lines, DefineTeam's team lines):
// 16 players, some names with apostrophes, code page 437 letters or HTML's
// special characters, ties in points and in averages; 3 courses; 60 cards,
// the older ones of most players in the archive file; four teams. The set-up
// file (in a directory of its own, FAIRDEFS) names the data directory, a
// header and a points table that is not the built-in one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/records.h"
#include "support/league_fixture.h"

namespace publish_test {

// One card as the test expects to see it.
struct ExpectedCard {
    std::string line;     // the score-file line, without its line end
    std::string date;     // MM-DD-YYYY
    std::size_t course;   // index in the course list
    long long strokes = 0, par = 0, points = 0;
    bool archived = false;
};

class SiteLeague {
public:
    SiteLeague();
    ~SiteLeague();
    SiteLeague(const SiteLeague&) = delete;
    SiteLeague& operator=(const SiteLeague&) = delete;

    static const int kPoints[5];
    static const char* const kHeader;   // code page 437

    const std::vector<member_rec>& members() const { return members_; }
    const std::vector<course_rec>& courses() const { return courses_; }
    // A player's cards in the order his page lists them: archive, then active.
    const std::vector<ExpectedCard>& cards(std::int32_t clocknum) const;
    std::size_t card_count() const;

    ft::TempLeague& data() { return data_; }
    const std::filesystem::path& setup_dir() const { return setup_dir_; }
    // A directory that holds nothing but what a test puts there: the working
    // directory and the place of OUTDIR.
    const std::filesystem::path& scratch() const { return scratch_; }

private:
    std::vector<member_rec> members_;
    std::vector<course_rec> courses_;
    ft::TempLeague data_;
    std::filesystem::path setup_dir_;
    std::filesystem::path scratch_;
    std::vector<std::pair<std::int32_t, std::vector<ExpectedCard>>> cards_;
};

// A fresh empty temporary directory.
std::filesystem::path FreshDir(const char* stem);

}  // namespace publish_test
