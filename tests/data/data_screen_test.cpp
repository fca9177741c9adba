// What the league data shows on screen: the duplicate message, the diagnostic
// window of a master-file rewrite and its waits, the messages of failed writes,
// and the pick lists with their titles. Each runs headless with a virtual clock.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "ui/league.h"
#include "data/lists.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "ui/pick_lists.h"
#include "data/record_codec.h"
#include "data/score_file.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/settings.h"
#include "support/league_fixture.h"
#include "support/session.h"
#include "support/faults.h"

namespace {

using ft::course;
using ft::member;
using ft::Session;
using file_io::Op;
namespace faults = file_io::file_faults;

// Ends the child with a status the test reads back: 0 when `ok`.
void finish(bool ok) { kit::terminal().exit_program(ok ? 0 : 1); }

// The first frame that shows `needle`, or null.
const ft::Frame* frame_with(Session& app, std::string_view needle) {
    // Frames are searched in the order they were shown, so a text that stays up over several
    // frames gives the earliest of them. The pointer goes into the session's own frames; callers
    // test it for null with ASSERT_NE before reading through it.
    for (const ft::Frame& f : app.frames())
        if (f.screen.shows(needle)) return &f;
    return nullptr;
}

// The list is in name order while the numbers run 3, 1, 2, so a rewrite that followed the numbers
// would show up as a different order of names.
const std::vector<member_rec> kThree = {member(3, "Carl", "Jones"), member(1, "Adam", "Smith"),
                                        member(2, "Bob", "Smith")};

// The second player has another number and the same name in capitals, so it is the name, compared
// without regard to case, that makes the duplicate.
TEST(DataScreen, ADuplicatePlayerIsRefusedForTwoSeconds) {
    ft::TempLeague tmp({member(1, "Adam", "Smith")});
    Session app(
        [] {
            // The child runs this function in place of the whole program, so it has to set up the
            // colours and read the file before it uses the league.
            InitColors();
            ReadMemberFile();
            const bool added = AddMemberToLeague(member(2, "ADAM", "SMITH"));
            // Both halves matter: the call must report the refusal and the list must still hold
            // one player. The exit status is the only thing that carries the result back to the
            // test.
            finish(!added && league.nummembers() == 1);
        },
        tmp);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for("This is a duplicate record"), 2000);
}

TEST(DataScreen, ADuplicateCourseGetsTheSameMessage) {
    ft::TempLeague tmp({}, {course("North Nine")});
    Session app(
        [] {
            InitColors();
            ReadCourseFile();
            // As with players, the name differs in case alone, and the course count must stay at 1
            // after the refusal.
            finish(!AddCourseToLeague(course("NORTH NINE")) && league.numcourses() == 1);
        },
        tmp);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for("This is a duplicate record"), 2000);
}

// Up to 3000 / wait records the full pause is kept, and beyond that it is 3000 / records rounded
// down. With a wait of 100, 30 records still get 100, 31 get 96 (3000 / 31 = 96.8) and 32767 get
// 0. With a wait of 250 the limit is 12 records, and 13 get 230. No records at all must give the
// plain wait and not a division by zero.
TEST(DiagPause, ShortensEachPauseSoARewriteWaitsThreeSecondsAtMost) {
    struct Case {
        unsigned wait;
        std::size_t records;
        unsigned pause;
    } cases[] = {
        {100, 0, 100},  {100, 3, 100},   {100, 30, 100},   {100, 31, 96},
        {100, 200, 15}, {100, 32767, 0}, {250, 12, 250},   {250, 13, 230},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiagPauseMs(c.wait, c.records), c.pause) << c.wait << " ms, " << c.records << " records";
        // Rounding down keeps the total within the limit: 31 pauses of 96 make 2976 ms, 13 of 230
        // make 2990.
        EXPECT_LE(DiagPauseMs(c.wait, c.records) * c.records, std::max<std::size_t>(3000, c.wait));
    }
}

TEST(DataScreen, ALargeLeaguesRewriteNamesEveryPlayerWithinThreeSeconds) {
    std::vector<member_rec> many;
    for (int i = 0; i < 200; ++i) {
        char last[15];
        std::snprintf(last, sizeof last, "P%03d", i);
        many.push_back(member(i + 1, "Al", last));
    }
    ft::TempLeague tmp(many);
    Session app(
        [] {
            InitColors();
            ft::OpenLeagueHere();
            ReadMemberFile();
            settings.diag_flg = 1;
            SaveMemberFile("Roster saved", SettingsDiagWindow());
            finish(whandle() == 0);
        },
        tmp);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.now_ms(), 3000);
    for (const char* name : {"P000, Al", "P100, Al", "P199, Al"})
        EXPECT_EQ(app.shown_for(std::string("Now writing record for: ") + name), 15) << name;
}

TEST(DataScreen, TheDiagnosticWindowNamesEachPlayerFor100ms) {
    ft::TempLeague tmp(kThree);
    Session app(
        [] {
            InitColors();
            ft::OpenLeagueHere();
            ReadMemberFile();
            settings.diag_flg = 1;
            SaveMemberFile("Roster saved", SettingsDiagWindow());
            finish(whandle() == 0);   // the window is closed again
        },
        tmp);
    EXPECT_EQ(app.exit_status(), 0);
    for (const char* name : {"Jones, Carl", "Smith, Adam", "Smith, Bob"})
        EXPECT_EQ(app.shown_for(std::string("Now writing record for: ") + name), 100) << name;
    const ft::Frame* f = frame_with(app, "Now writing record for: Smith, Adam");
    ASSERT_NE(f, nullptr);
    // The message window, rows 15 to 17 from column 10: the line from inside
    // column 1, the title at the right of the top border in the border colour.
    EXPECT_EQ(f->screen.text(16, 12, 52), "Now writing record for: Smith, Adam" + std::string(17, ' '));
    const std::string top = f->screen.row(15);
    const std::size_t at = top.find(" Diagnostic Window ");
    ASSERT_NE(at, std::string::npos) << f->screen.dump();
    EXPECT_GT(at, 40u);
    EXPECT_LT(at + 19, 66u);
    InitColors();
    EXPECT_EQ(f->screen.attr(15, static_cast<int>(at) + 1), attrs.borders.attr & 0xFF);
    // A shorter name wipes out the end of the longer one before it.
    const ft::Frame* bob = frame_with(app, "Now writing record for: Smith, Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->screen.text(16, 12, 53), "Now writing record for: Smith, Bob" + std::string(19, ' '));
    EXPECT_EQ(app.now_ms(), 300);
    EXPECT_EQ(tmp.members().size(), 3u);
}

TEST(DataScreen, CoursesWait250msEach) {
    ft::TempLeague tmp({}, {course("East Nine"), course("North Nine")});
    Session app(
        [] {
            InitColors();
            ft::OpenLeagueHere();
            ReadCourseFile();
            settings.diag_flg = 1;
            SaveCourseFile("Courses saved", SettingsDiagWindow());
            finish(true);
        },
        tmp);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for("Now writing record for: North Nine       "), 250);
    EXPECT_EQ(app.now_ms(), 500);
}

TEST(DataScreen, WithDiagnosticsOffNothingShowsAndNothingWaits) {
    ft::TempLeague tmp(kThree);
    Session app(
        [] {
            InitColors();
            ft::OpenLeagueHere();
            ReadMemberFile();
            settings.diag_flg = 0;
            SaveMemberFile("Roster saved", SettingsDiagWindow());
            finish(true);
        },
        tmp);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(frame_with(app, "Diagnostic"), nullptr);
    EXPECT_EQ(app.now_ms(), 0);
}

// A rewrite whose file cannot be written is reported as a failed open once
// the diagnostic window has gone, and the old file stays whole; one the
// change log cannot take says so, and the old file stays whole too.
TEST(DataScreen, AFailedRewriteSaysSoAndKeepsTheOldFile) {
    struct {
        const char* what;
        std::function<void()> fault;
        const char* says;
    } cases[] = {
        {"the member file's renames refused",
         [] { ft::fail_on_files(Op::Rename, ft::holding("FRLMEMBR.DAT"), EIO, ft::Hits::Every); },
         "Error opening FRLMEMBR.DAT file"},
        {"a full disk", [] { faults::fail_always(Op::Write, ENOSPC); },
         "The change log cannot take the change"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp({member(1, "Adam", "Smith")});
        // A partial record after Smith's: the file is not the list, and the
        // save must write it whole.
        const std::string on_file = tmp.bytes("FRLMEMBR.DAT") + "partial";
        tmp.write("FRLMEMBR.DAT", on_file);
        Session app(
            [&] {
                InitColors();
                ft::OpenLeagueHere();
                ReadMemberFile();
                league.members = kThree;
                settings.diag_flg = 1;
                c.fault();
                SaveMemberFile("Roster saved", SettingsDiagWindow());
                finish(league.nummembers() == 3);
            },
            tmp);
        EXPECT_EQ(app.exit_status(), 0);
        EXPECT_EQ(app.shown_for(c.says), 2000) << app.screen().dump();
        EXPECT_NE(frame_with(app, "Diagnostic Window"), nullptr);
        const ft::Frame* f = frame_with(app, c.says);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->screen.shows("Diagnostic Window"));
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), on_file) << "the old file whole";
        EXPECT_EQ(tmp.files(), (std::vector<std::string>{"FRLMEMBR.DAT", "FRLSETUP.DAT"}));
    }
}

TEST(DataScreen, AFailedCourseRewriteNamesTheCourseFile) {
    ft::TempLeague tmp;
    Session app(
        [] {
            InitColors();
            ft::OpenLeagueHere();
            league.courses = {course("North Nine")};
            settings.diag_flg = 0;
            ft::fail_on_files(Op::Rename, ft::holding("FRLCORSE.DAT"), EIO, ft::Hits::Every);
            SaveCourseFile("Courses saved", SettingsDiagWindow());
            finish(true);
        },
        tmp);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for("Error opening FRLCORSE.DAT file"), 2000);
    EXPECT_FALSE(tmp.has("FRLCORSE.DAT"));
}

// The callers' pattern: h = count + 1, at most 12; a window from row t to t + h.
int show_players(int top, void (*open)()) {
    char** list = BuildMemberPickList();
    if (!list) return -2;
    // The borders take two rows, which leaves h - 1 for entries: 5 players give h = 6 and 5 rows,
    // 30 players give h = 12 and 11 rows, and the rest scroll.
    const int h = std::min(league.nummembers() + 1, 12);
    const int r = wpickstr(top, 12, top + h, 47, 1, attrs.borders.attr, attrs.windows.attr, attrs.bars.attr,
                           list, open);
    // The result is a position and not a pointer into the list, so the list can be freed before
    // returning.
    FreePickList(list);
    return r;
}

TEST(DataScreen, ThirtyPlayersScrollInAnElevenRowWindow) {
    std::vector<member_rec> players;
    for (int i = 0; i < 30; ++i) {
        char last[8];
        std::snprintf(last, sizeof last, "P%02d", i);
        players.push_back(member(i + 1, "Al", last));
    }
    ft::TempLeague tmp(players);
    Session app(
        [] {
            InitColors();
            ReadMemberFile();
            // The position picked becomes the exit status, which is how the test learns the
            // choice.
            kit::terminal().exit_program(show_players(10, AddTitle));
        },
        tmp);
    const ft::Screen& first = app.screen();
    // The text is read from the corner at column 12, and substr(1) drops that corner to leave the
    // 20 characters of the title.
    EXPECT_EQ(first.text(10, 12, 21).substr(1), " <RETURN> to select ") << first.dump();
    EXPECT_EQ(first.text(11, 13, 11), "   P00, Al ");
    EXPECT_EQ(first.text(21, 13, 11), "   P10, Al ");   // 11 entries inside rows 11-21
    EXPECT_EQ(first.ch(10, 12), 0xC9);   // double-line corners at rows 10 and 22
    EXPECT_EQ(first.ch(22, 12), 0xC8);
    EXPECT_FALSE(first.shows("P11"));
    InitColors();
    EXPECT_EQ(first.attr(23, 14), attrs.shadow.attr & 0xFF);   // the shadow under the window
    EXPECT_FALSE(app.tones().empty());                          // the opening chirp
    // Eleven steps take the bar from entry 0 to entry 11, one more than the window holds, so the
    // list scrolls by a single row: P01 is at the top and P11 at the bottom under the bar.
    for (int i = 0; i < 11; ++i) app.type(key::Down);
    const ft::Screen& moved = app.screen();
    EXPECT_EQ(moved.text(11, 13, 11), "   P01, Al ");
    EXPECT_EQ(moved.text(21, 13, 11), "   P11, Al ");
    EXPECT_EQ(moved.attr(21, 13), attrs.bars.attr & 0xFF);
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 11);   // the 12th record of the list
}

TEST(DataScreen, FivePlayersFitAndTheScoreEntryTitleIsSelectPlayer) {
    std::vector<member_rec> players;
    for (int i = 0; i < 5; ++i) players.push_back(member(i + 1, "Al", std::string("Name") + char('A' + i)));
    ft::TempLeague tmp(players);
    Session app(
        [] {
            InitColors();
            ReadMemberFile();
            kit::terminal().exit_program(show_players(6, AddCrsTitle));
        },
        tmp);
    const ft::Screen& s = app.screen();
    EXPECT_NE(s.row(6).find(" Select Player "), std::string::npos) << s.dump();
    // The window starts at row 6, so its five entries fill rows 7 to 11 with no blank row before
    // the border.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.text(7 + i, 13, 12), std::string("   Name") + char('A' + i) + ", Al") << s.dump();
    EXPECT_EQ(s.ch(12, 12), 0xC8);   // h = 6: the bottom border at row 12
    app.type("x");   // every entry begins with a blank: a letter finds nothing
    app.type(key::Enter);
    // The letter did not move the bar, so Enter takes the first entry, position 0.
    EXPECT_EQ(app.exit_status(), 0);
}

}  // namespace
