// The score histories driven through the whole program: the player and course
// lists, the Which Data menu (only with an archive file), the sections each
// history prints byte for byte, and the messages that end or shorten it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "history_fixture.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::course;
using ft::member;
using ft::Session;
using fixtures::kNorthNineBlock;
using fixtures::kNorthNineLine;
using fixtures::kSmithLatestHeading;
using fixtures::kSmithOldHeading;
using history_test::kPlayerTitle;

constexpr unsigned char kDoubleTL = 0xC9, kDoubleBR = 0xBC;
constexpr int kBars = 0x70, kBorders = 0x1E, kWindows = 0x2F, kQsel = 0x1C;

// Jones, Carl (3) and Smith, John (1234) in list order.
const std::vector<member_rec> kPlayers = {member(3, "Carl", "Jones"), member(1234, "John", "Smith")};
const std::vector<course_rec> kCourses = {
    course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5}),
    course("South", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4}),
};

const std::string kSouthLine = "3 4 5 6 4 4 4 2 4 South: 36.0 4 4 4 4 4 4 4 4 4 09:05:07 03-01-2026";
const std::string kLowerLine = "4 4 3 5 4 4 4 3 5 north nine: 35.5 4 4 3 5 4 4 4 3 5 08:00:00 07-01-1989";

const std::string kSouthBlock =
    "South                           36.0 -  03-01-2026  09:05:07\r\n"
    "Par    4 4 4 4 4 4 4 4 4 = 36\r\n"
    "Score  3 4 5 6 4 4 4 2 4 = 36\r\n"
    "Points 4 2 1 0 2 2 2 8 2 = 23\r\n"
    "\r\n";
const std::string kLowerBlock =
    "north nine                      35.5 -  07-01-1989  08:00:00\r\n"
    "Par    4 4 3 5 4 4 4 3 5 = 36\r\n"
    "Score  4 4 3 5 4 4 4 3 5 = 36\r\n"
    "Points 2 2 2 2 2 2 2 2 2 = 18\r\n"
    "\r\n";

// Diagnostics off; window text in a colour of its own, to tell the Which
// Data title's colour from the border's.
ft::LeagueOptions Quiet() {
    ft::LeagueOptions o;
    o.setup.diag_flg = 0;
    o.setup.colors[1] = kWindows;
    return o;
}

// Both players and both courses unless a test says otherwise.
struct Fixture : history_test::PrintingLeague {
    explicit Fixture(std::vector<member_rec> players = kPlayers,
                     std::vector<course_rec> courses = kCourses, ft::LeagueOptions o = Quiet())
        : PrintingLeague(std::move(players), std::move(courses), std::move(o)) {}
};

// Opens a history from the Roster menu (Y: the player's, P: per course) and
// picks Smith, the second player.
void PickSmith(Session& app, char entry) {
    app.screen();
    app.type('R', entry, key::Down, key::Enter);
}

bool ShowsWhichData(const ft::Screen& s) { return s.shows(" Which Data "); }

TEST(History, WithoutAnArchiveTheLatestScoresPrintAtOnce) {
    Fixture f;
    f.tmp.write_scores(1234, {kNorthNineLine, kSouthLine});
    Session app(f.options());
    app.screen();
    app.type('R', 'Y');
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.ch(10, 12), kDoubleTL) << s.dump();
        EXPECT_EQ(s.ch(13, 47), kDoubleBR) << s.dump();   // two players: rows 10 to 13
        const auto title = s.row(10).find(kPlayerTitle);
        ASSERT_NE(title, std::string::npos);
        EXPECT_EQ(s.attr(10, static_cast<int>(title) + 1), kBorders);
        EXPECT_EQ(s.text(11, 13, 14), "   Jones, Carl");
    }
    app.type(key::Down, key::Enter);
    const ft::Screen& s = app.screen();
    for (const ft::Frame& frame : app.frames()) EXPECT_FALSE(ShowsWhichData(frame.screen));
    EXPECT_EQ(f.printed(), kSmithLatestHeading + kNorthNineBlock + kSouthBlock + "\f");
    // The player list is back for the next history.
    EXPECT_EQ(s.ch(10, 12), kDoubleTL) << s.dump();
    EXPECT_NE(s.row(10).find(kPlayerTitle), std::string::npos);
    app.type(key::Esc);
    EXPECT_FALSE(app.screen().shows(kPlayerTitle));
    EXPECT_TRUE(app.screen().shows("PlaYer History"));
}

TEST(History, TheWhichDataMenuAsksOnlyWhenThereIsAnArchive) {
    Fixture f;
    f.tmp.write_scores(1234, {kSouthLine});
    f.tmp.write_archive(1234, {kNorthNineLine});
    Session app(f.options());
    PickSmith(app, 'Y');
    {
        const ft::Screen& s = app.screen();
        ASSERT_TRUE(ShowsWhichData(s)) << s.dump();
        EXPECT_EQ(s.ch(12, 20), kDoubleTL);
        EXPECT_EQ(s.ch(15, 40), kDoubleBR);
        const auto title = s.row(12).find(" Which Data ");
        EXPECT_LT(title, 24u);
        EXPECT_EQ(s.attr(12, static_cast<int>(title) + 1), kWindows);
        EXPECT_EQ(s.text(13, 22, 16), "       All      ");
        EXPECT_EQ(s.text(14, 22, 16), "      Recent    ");
        EXPECT_EQ(s.attr(14, 22), kBars);   // Recent first
        EXPECT_EQ(s.attr(13, 29), kQsel);   // the A of All
    }
    // Esc: back to the player list, nothing printed.
    app.type(key::Esc);
    {
        const ft::Screen& s = app.screen();
        EXPECT_FALSE(ShowsWhichData(s));
        EXPECT_NE(s.row(10).find(kPlayerTitle), std::string::npos) << s.dump();
        EXPECT_FALSE(f.anything_printed());
    }
    // Recent: the active file alone.
    app.type(key::Down, key::Enter, key::Enter);
    app.screen();
    EXPECT_EQ(f.printed(), kSmithLatestHeading + kSouthBlock + "\f");
    // All by its letter: the old scores first, each section closed by its form feed.
    std::filesystem::remove(f.tmp / "printer.out");
    app.type(key::Down, key::Enter, 'A');
    app.screen();
    EXPECT_EQ(f.printed(), kSmithOldHeading + kNorthNineBlock + "\f" + kSmithLatestHeading + kSouthBlock + "\f");
    // Jones has no archive: no menu for him.
    std::filesystem::remove(f.tmp / "printer.out");
    f.tmp.write_scores(3, {});
    app.type(key::Up, key::Enter);
    app.screen();
    for (const ft::Frame& frame : app.frames()) EXPECT_FALSE(ShowsWhichData(frame.screen));
    EXPECT_EQ(f.printed(), "\r\n\r\nThe Fairlog - Latest Scores for Jones, Carl\r\n\r\n\r\n\f");
}

TEST(PerCourseHistory, PrintsOnlyTheChosenCourseWhateverItsCase) {
    Fixture f;
    f.tmp.write_scores(1234, {kNorthNineLine, kSouthLine, kLowerLine});
    Session app(f.options());
    PickSmith(app, 'P');
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.ch(12, 12), kDoubleTL) << s.dump();
        EXPECT_EQ(s.ch(15, 55), kDoubleBR) << s.dump();   // two courses: rows 12 to 15
        EXPECT_NE(s.row(12).find(kPlayerTitle), std::string::npos);
        EXPECT_EQ(s.text(13, 13, 10), "North Nine");
    }
    app.type(key::Enter);
    app.screen();
    EXPECT_EQ(f.printed(), kSmithLatestHeading + kNorthNineBlock + kLowerBlock + "\f");
    // Esc at the course list ends the report.
    app.type(key::Down, key::Enter, key::Esc);
    EXPECT_FALSE(app.screen().shows(kPlayerTitle));
    EXPECT_TRUE(app.screen().shows("Per Course History"));
}

TEST(PerCourseHistory, ACourseNeverPlayedPrintsTheHeadingAndFormFeedOnly) {
    std::vector<course_rec> courses = kCourses;
    courses.push_back(course("Woods", 34.0f));
    Fixture f(kPlayers, courses);
    f.tmp.write_scores(1234, {kNorthNineLine, kSouthLine});
    Session app(f.options());
    PickSmith(app, 'P');
    app.type(key::End, key::Enter);
    app.screen();
    EXPECT_EQ(f.printed(), kSmithLatestHeading + "\f");
}

// The points are worked out with the table in force, not the one of entry.
TEST(History, PointsFollowThePointsTableInForce) {
    ft::LeagueOptions o = Quiet();
    o.setup.points_eq[0] = 3;   // Bogey
    Fixture f(kPlayers, kCourses, o);
    f.tmp.write_scores(1234, {kNorthNineLine});
    Session app(f.options());
    PickSmith(app, 'Y');
    app.screen();
    std::string block = kNorthNineBlock;
    block.replace(block.find("Points 1 2 2 1 1 2 2 2 2 = 15"), 29, "Points 3 2 2 3 3 2 2 2 2 = 21");
    EXPECT_EQ(f.printed(), kSmithLatestHeading + block + "\f");
}

TEST(History, AnEmptyActiveFilePrintsTheHeadingAndFormFeedOnly) {
    Fixture f;
    f.tmp.write("1234.DAT", "");
    Session app(f.options());
    PickSmith(app, 'Y');
    app.screen();
    EXPECT_EQ(f.printed(), kSmithLatestHeading + "\f");
}

// The messages that end a history before anything prints.
TEST(History, MessagesThatEndTheReport) {
    struct Case {
        const char* what;
        std::vector<member_rec> players;
        std::vector<course_rec> courses;
        bool printer_ready;
        std::vector<ft::Keys> keys;
        const char* message;
    };
    const Case cases[] = {
        {"no players", {}, kCourses, true, {'R', 'Y'}, "No members found on file"},
        {"no courses", kPlayers, {}, true, {'R', 'Y'}, "No courses found on file"},
        {"no courses, per course", kPlayers, {}, true, {'R', 'P'}, "No courses found on file"},
        {"printer", kPlayers, kCourses, false, {'R', 'P'},
         "Printer error detected... check printer then try again"},
        {"no score file", kPlayers, kCourses, true, {'R', 'Y', key::Enter},
         "No Score data found for selected member"},
        {"no score file, per course", kPlayers, kCourses, true, {'R', 'P', key::Enter},
         "No Score data found for selected member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.players, c.courses);
        f.tmp.write_archive(3, {kNorthNineLine});   // an archive alone is no score data
        Session app(c.printer_ready ? f.options() : f.options(f.tmp / "gone" / "lp"));
        app.screen();
        for (const ft::Keys& k : c.keys) app.type({k});
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for(c.message), 2000);
        EXPECT_FALSE(s.shows(kPlayerTitle)) << s.dump();
        EXPECT_FALSE(ShowsWhichData(s));
        EXPECT_TRUE(s.shows("Per Course History")) << s.dump();   // back at the menu
        EXPECT_FALSE(f.anything_printed());
    }
}

}  // namespace
