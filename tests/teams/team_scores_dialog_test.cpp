// The team score sheet as the user prints it through the whole program: the
// bytes the printer file (FAIRPRN) receives, byte for byte, the lines that are
// skipped with their message, and the messages that stop the report before
// anything is printed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/league_fixture.h"
#include "support/session.h"
#include "teams_fixture.h"

namespace {

using ft::course;
using ft::member;
using ft::Session;
using namespace teams_test;

// The pars add up to 36, the total that Block expects on its Par line.
const course_rec kNorth = course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const text::LocalTime kEntered{1989, 6, 15, 14, 2, 33};
// Points 15 with the built-in table.
const std::string kNorthCard = ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorth, kEntered);
// An older card, before the latest one.
const std::string kOlderCard = ft::score_line({9, 9, 9, 9, 9, 9, 9, 9, 9}, kNorth, text::LocalTime{1989, 6, 1});

// The 2:02 PM here follows from the 14:02 start time that Sheet::options sets.
const std::string kHeading =
    "              The Fairlog - Team Scores Report\r\n"
    "                         2:02 PM  June 15, 1989\r\n"
    "\r\n";

std::string Banner(int team) {
    return "    ************ Scores for Team #" + std::to_string(team) + " ***********\r\n";
}

// The North Nine card's block for a player whose relative points are `rel`.
std::string Block(int team, const std::string& name, const std::string& rel) {
    // The points follow from score against par: one over par earns 1 and par earns 2. Holes 1, 4
    // and 5 are one over, so the card makes 3 x 1 + 6 x 2 = 15. Only the team, the name and the
    // relative points vary between blocks, so each test that expects one must write kNorthCard as
    // the player's latest card.
    return "Team #" + std::to_string(team) + " - " + name + " \r\n" +
           "North Nine -- 06-15-1989 14:02:33\r\n"
           "Par    4 4 3 5 4 4 4 3 5 = 36\r\n"
           "Score  5 4 3 6 5 4 4 3 5 = 39\r\n"
           "Points 1 2 2 1 1 2 2 2 2 = 15    Relative points = " +
           rel + "\r\n\r\n";
}

std::string Total(int team, const std::string& points) {
    return "Total Points for team #" + std::to_string(team) + " = " + points + "\r\n\r\n\r\n";
}

// One league on disk together with the printer file its report goes to. Tests declare it before
// the Session, so it is destroyed after it, and they write score and team files through tmp before
// the program starts.
struct Sheet {
    explicit Sheet(std::vector<member_rec> players) : tmp(std::move(players), {kNorth}, Quiet()) {}

    // An empty printer name stands for printer.out in the league's own directory, the file that
    // printed() and printed_anything() look at. A test passes its own path only to get a printer
    // that cannot be opened.
    ft::SessionOptions options(std::string printer = {}) const {
        ft::SessionOptions o = tmp.options();
        o.env = {{"FAIRPRN", printer.empty() ? (tmp / "printer.out").string() : printer}};
        // A fixed clock, without which the heading could not be compared byte for byte.
        o.start = text::LocalTime{1989, 6, 15, 14, 2, 0};
        return o;
    }
    bool printed_anything() const { return tmp.has("printer.out"); }
    std::string printed() const { return tmp.bytes("printer.out"); }

    // Team Scores from the menu, then Enter at the paper prompt.
    void print(Session& app) const {
        // The prompt is checked before Enter is typed, so a report that stopped early fails here
        // with a dump of the screen and not only as a difference in the printed bytes.
        Open(app, 'T');
        EXPECT_TRUE(app.screen().shows(" Position paper in printer ")) << app.screen().dump();
        app.type(key::Enter);
        app.screen();
    }

    ft::TempLeague tmp;
};

TEST(TeamScores, PrintsTheLatestCardWithItsRelativePointsAndTheTotal) {
    // The last argument, 12, is what the card is measured against: 15 - 12 gives the +3 expected
    // below.
    Sheet sheet({member(1234, "John", "Smith", 1, 3.0f, 12)});
    // The card of nines stands first in the file and must not show up in the sheet; only the
    // latest card counts.
    sheet.tmp.write_scores(1234, {kOlderCard, kNorthCard});
    sheet.tmp.write("FRLTEAMS.DAT", "1 Smith John 1234\r\n");
    Session app(sheet.options());
    sheet.print(app);
    EXPECT_EQ(sheet.printed(), kHeading + Banner(1) + Block(1, "John Smith", "+3") + Total(1, "+3") + "\f");
    // The prompt is gone and nothing stands in its place.
    EXPECT_FALSE(app.screen().shows("Press <ENTER> to begin printing"));
}

// Team 2 has no card to print: no banner, and team 1's total waits for team 3.
TEST(TeamScores, ATeamWithoutCardsPrintsNothingAndEachSkippedLineIsTold) {
    Sheet sheet({member(1, "Al", "Ames"), member(2, "Bo", "Baker"), member(3, "Cy", "Cole", 1, 0.0f, 15),
                 member(4, "Di", "Dunn", 1, 0.0f, 19)});
    sheet.tmp.write_scores(1, {kNorthCard});
    sheet.tmp.write_scores(3, {kNorthCard});
    sheet.tmp.write_scores(4, {kNorthCard});
    sheet.tmp.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n2 Baker Bo 2\r\n2 Gone Guy 99\r\n3 Cole Cy 3\r\n3 Dunn Di 4\r\n");
    sheet.tmp.write_scores(99, {kNorthCard});   // left behind by a deleted player
    Session app(sheet.options());
    Open(app, 'T');
    app.type(key::Enter);
    // Two messages share the 3 s a rewrite's diagnostic window may stand.
    EXPECT_EQ(app.shown_for("Cannot find score data file for: Baker, Bo"), 1500);
    EXPECT_EQ(app.shown_for("Cannot find score data file for: Gone, Guy"), 1500);
    EXPECT_EQ(app.shown_for("Cannot find score data file for: Ames, Al"), 0);
    EXPECT_EQ(sheet.printed(), kHeading + Banner(1) + Block(1, "Al Ames", "+15") + Total(1, "+15") +
                                   Banner(3) + Block(3, "Cy Cole", "+0") + Block(3, "Di Dunn", "-4") +
                                   Total(3, "-4") + "\f");
}

TEST(TeamScores, APlayerWhoseFileHoldsNoCardIsSkipped) {
    Sheet sheet({member(1, "Al", "Ames"), member(2, "Bo", "Baker")});
    sheet.tmp.write("2.DAT", "");
    sheet.tmp.write_scores(1, {kNorthCard});
    sheet.tmp.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n1 Baker Bo 2\r\n");
    Session app(sheet.options());
    Open(app, 'T');
    app.type(key::Enter);
    EXPECT_EQ(app.shown_for("Cannot find score data file for: Baker, Bo"), 2000);
    EXPECT_EQ(sheet.printed(), kHeading + Banner(1) + Block(1, "Al Ames", "+15") + Total(1, "+15") + "\f");
}

// The line's names split at their last blank; the sheet and the message use
// the names as the member list holds them.
TEST(TeamScores, NamesWithBlanksAreOnePlayersLine) {
    Sheet sheet({member(1, "Al", "Ames"), member(77, "Mary Ann", "Van Dyke"), member(78, "Jo", "Van Horn")});
    sheet.tmp.write_scores(1, {kNorthCard});
    sheet.tmp.write_scores(77, {kNorthCard});
    sheet.tmp.write("FRLTEAMS.DAT", "1 Van Dyke Mary Ann 77\r\n1 Van Horn Jo 78\r\n2 Ames Al 1\r\n");
    Session app(sheet.options());
    Open(app, 'T');
    app.type(key::Enter);
    EXPECT_EQ(app.shown_for("Cannot find score data file for: Van Horn, Jo"), 2000);
    EXPECT_EQ(sheet.printed(), kHeading + Banner(1) + Block(1, "Mary Ann Van Dyke", "+15") + Total(1, "+15") +
                                   Banner(2) + Block(2, "Al Ames", "+15") + Total(2, "+15") + "\f");
}

// The message names the player as the lists do, last name first, accents
// and all (code page 437 on the screen).
TEST(TeamScores, TheMessageNamesThePlayerLastNameFirst) {
    Sheet sheet({member(1, "Al", "Ames"), member(2, "Bj\x94rn", "\x8Fstr\x94m")});
    sheet.tmp.write_scores(1, {kNorthCard});
    sheet.tmp.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n1 \x8Fstr\x94m Bj\x94rn 2\r\n");
    Session app(sheet.options());
    Open(app, 'T');
    app.type(key::Enter);
    EXPECT_EQ(app.shown_for("Cannot find score data file for: \x8Fstr\x94m, Bj\x94rn"), 2000);
    EXPECT_EQ(app.shown_for("Bj\x94rn, \x8Fstr\x94m"), 0);
}

// A league of thousands without a card waits no more than the 3 s a rewrite's
// diagnostic window may stand, however many messages there are; each still
// shows, in team file order.
TEST(TeamScores, TheMessagesForPlayersWithoutACardWaitThreeSecondsInAll) {
    std::vector<member_rec> players;
    std::string teams;
    for (int i = 1; i <= 2000; ++i) {
        const std::string last = "P" + std::to_string(10000 + i);
        players.push_back(member(i, "Al", last));
        teams += std::to_string(1 + i / 4) + " " + last + " Al " + std::to_string(i) + "\r\n";
    }
    Sheet sheet(players);
    sheet.tmp.write("FRLTEAMS.DAT", teams);
    Session app(sheet.options());
    Open(app, 'T');
    const long long start = app.now_ms();
    app.type(key::Enter);
    app.screen();
    long long shown = 0;
    for (int i : {1, 2, 1000, 2000}) {
        const long long each = app.shown_for("Cannot find score data file for: P" + std::to_string(10000 + i) + ", Al");
        EXPECT_GT(each, 0) << i;
        shown += each;
    }
    EXPECT_EQ(shown, 4) << "3000 ms shared by 2000 messages: 1 ms each";
    // The whole print, its last notice included, stays within 3 s and that
    // notice's second.
    EXPECT_LE(app.now_ms() - start, 3000 + 1000 + 200);
    EXPECT_EQ(sheet.printed(), kHeading + "\f");
}

TEST(TeamScores, TenPlayersOnOneTeamTurnThePageAfterTheNinth) {
    std::vector<member_rec> ten;
    std::string teams;
    for (int i = 1; i <= 10; ++i) {
        // The padding gives P01 to P10, so the names sort in the same order as the clock numbers.
        const std::string last = "P" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        // Measured against 14, each card is worth 15 - 14 = +1, which makes the team's total +10.
        ten.push_back(member(i, "Al", last, 1, 0.0f, 14));
        teams += "1 " + last + " Al " + std::to_string(i) + "\r\n";
    }
    Sheet sheet(ten);
    for (int i = 1; i <= 10; ++i) sheet.tmp.write_scores(i, {kNorthCard});
    sheet.tmp.write("FRLTEAMS.DAT", teams);
    Session app(sheet.options());
    sheet.print(app);
    std::string expected = kHeading + Banner(1);
    for (int i = 1; i <= 10; ++i) {
        expected += Block(1, std::string("Al ") + ten[static_cast<std::size_t>(i - 1)].last_name, "+1");
        // The page turns between the ninth and tenth blocks. Neither the heading nor the banner is
        // repeated on the new page, and the total still covers all ten players.
        if (i == 9) expected += "\f";
    }
    expected += Total(1, "+10") + "\f";
    EXPECT_EQ(sheet.printed(), expected);
}

TEST(TeamScores, AnEmptyTeamFilePrintsTheHeadingAndAFormFeed) {
    Sheet sheet({member(1, "Al", "Ames")});
    // A team file that is present but empty is no error: the report runs without a banner or a
    // total. A missing file ends in a message instead, as MessagesThatEndTheReport shows.
    sheet.tmp.write("FRLTEAMS.DAT", "");
    Session app(sheet.options());
    sheet.print(app);
    EXPECT_EQ(sheet.printed(), kHeading + "\f");
}

TEST(TeamScores, EscAtThePromptPrintsNothing) {
    Sheet sheet({member(1, "Al", "Ames")});
    sheet.tmp.write_scores(1, {kNorthCard});
    sheet.tmp.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n");
    Session app(sheet.options());
    Open(app, 'T');
    const ft::Screen& s = app.screen();
    EXPECT_EQ(MessageRow(s), Centred("Press <ENTER> to begin printing... <ESC> to abort")) << s.dump();
    // The window's title sits one row above the message row and is 27 columns wide, counting the
    // blank at either end.
    EXPECT_EQ(s.text(15, 11, 27), " Position paper in printer ");
    // A key other than Enter or Esc must leave the prompt standing.
    app.type('x');
    EXPECT_TRUE(app.screen().shows("Press <ENTER> to begin printing"));
    app.type(key::Esc);
    EXPECT_FALSE(app.screen().shows("Press <ENTER> to begin printing"));
    // Esc must come before the printer file is created, since even an empty printer.out would
    // count as printed.
    EXPECT_FALSE(sheet.printed_anything());
}

// Each stops the report before the prompt, for 2 seconds, with nothing
// printed; the checks come in this order.
TEST(TeamScores, MessagesThatEndTheReport) {
    // Rows with two faults fix the order of the checks. Without team file and printer, the team
    // file's message wins; with no printer and an unreadable file, the printer's message wins.
    struct Case {
        const char* what;
        bool team_file;
        bool printer_ready;
        bool readable;
        const char* message;
    } cases[] = {
        {"no team file", false, true, true, "Could not find the team data file"},
        {"no team file, no printer", false, false, true, "Could not find the team data file"},
        {"no printer", true, false, true, "Printer error detected... Check printer"},
        {"no printer, unreadable file", true, false, false, "Printer error detected... Check printer"},
        {"unreadable team file", true, true, false, "Could not open team definition file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet sheet({member(1, "Al", "Ames")});
        sheet.tmp.write_scores(1, {kNorthCard});
        if (c.team_file) sheet.tmp.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n");
        // The directory does not exist, so the printer file cannot be created there.
        const std::string printer = c.printer_ready ? "" : (sheet.tmp / "no-such-dir" / "printer.out").string();
        // A copy of the flag for the lambda to capture by value, so that the program's body holds
        // no reference to the loop's case.
        const bool readable = c.readable;
        // For the unreadable file the body becomes FailingOn, which makes reads of exactly
        // FRLTEAMS.DAT fail with EACCES. The file still exists, so the run gets past the check for
        // a missing one.
        Session app(
            [readable] {
                if (readable)
                    fairlog_main();
                else
                    FailingOn(file_io::Op::Read, "FRLTEAMS.DAT", true);
            },
            sheet.options(printer));
        Open(app, 'T');
        EXPECT_EQ(app.shown_for(c.message), 2000) << app.screen().dump();
        EXPECT_FALSE(app.screen().shows("Press <ENTER> to begin printing"));
        EXPECT_FALSE(sheet.printed_anything());
    }
}

}  // namespace
