// Deleting players and changing their league status, driven through the whole
// program as a user would: the pick window, the Yes/No menus, the messages,
// and the member file and score files afterwards, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "roster/change_members.h"
#include "roster_fixture.h"
#include "shell/app.h"
#include "support/faults.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;
using roster_test::Bytes;
using roster_test::Diagnostics;
using roster_test::PlayerBytes;

constexpr unsigned char kDoubleTL = 0xC9, kDoubleBR = 0xBC;

// Jones, Carl (3); Smith, Adam (1); Smith, Bob (2) in list order.
const std::vector<member_rec> kThree = {member(3, "Carl", "Jones"), member(1, "Adam", "Smith"),
                                        member(2, "Bob", "Smith")};
const std::vector<PlayerBytes> kThreeBytes = {{3, "Carl", "Jones"}, {1, "Adam", "Smith"},
                                              {2, "Bob", "Smith"}};

// A text as the message window's inside row shows it: centred in 54 columns.
std::string Centred(const std::string& text) {
    std::string row(54, ' ');
    row.replace(static_cast<std::size_t>((55 - static_cast<int>(text.size())) / 2), text.size(), text);
    return row;
}

// Opens a Roster entry and moves the pick bar down `steps` entries.
void Pick(Session& app, char entry, int steps) {
    app.screen();
    app.type('R', entry);
    for (int i = 0; i < steps; ++i) app.type(key::Down);
}

// ---- the pure part -------------------------------------------------------------

TEST(LeagueStatus, ANewMemberShootsForTwoAtLeast) {
    struct Case {
        int status, points, status_after, points_after;
    } cases[] = {{0, 0, 1, 2}, {0, 1, 1, 2}, {0, 2, 1, 2}, {0, 5, 1, 5}, {1, 0, 0, 0}, {1, 7, 0, 7}};
    for (const Case& c : cases) {
        member_rec m = member(1, "Adam", "Smith", c.status, 0.0f, c.points);
        ToggleLeagueStatus(m);
        EXPECT_EQ(m.status, c.status_after) << c.status << "/" << c.points;
        EXPECT_EQ(m.points, c.points_after) << c.status << "/" << c.points;
    }
}

// ---- deleting ------------------------------------------------------------------

TEST(DeletePlayer, ThePickWindowIsSizedByTheNumberOfPlayers) {
    struct Case {
        int players;
        int bottom;
    } cases[] = {{3, 14}, {11, 22}, {12, 22}, {30, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        std::vector<member_rec> players;
        for (int i = 0; i < c.players; ++i) {
            std::string last = "Player";
            last += static_cast<char>('A' + i / 26);
            last += static_cast<char>('a' + i % 26);
            players.push_back(member(i + 1, "Al", last));
        }
        ft::TempLeague tmp(players, {}, Diagnostics(false));
        Session app(tmp);
        Pick(app, 'D', 0);
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.ch(10, 12), kDoubleTL) << s.dump();
        EXPECT_EQ(s.ch(c.bottom, 47), kDoubleBR) << s.dump();
        EXPECT_TRUE(s.text(10, 12, 36).find(" <RETURN> to select ") != std::string::npos);
        EXPECT_EQ(s.text(11, 13, 15), "   PlayerAa, Al");
        if (c.players >= 12) {
            // Eleven rows show; the twelfth player is reached by scrolling.
            EXPECT_FALSE(s.shows("PlayerAl, Al"));
            for (int i = 0; i < 11; ++i) app.type(key::Down);
            EXPECT_TRUE(app.screen().shows("PlayerAl, Al"));
        }
    }
}

// The head, a middle player, the tail and the only player, each deleted with
// its score files; the list closes up behind it.
TEST(DeletePlayer, RemovesThePlayerAndHisScoreFiles) {
    struct Case {
        const char* what;
        std::vector<member_rec> players;
        int steps;
        const char* gone;
        std::vector<PlayerBytes> left;
    };
    const Case cases[] = {
        {"head", kThree, 0, "   Jones, Carl", {kThreeBytes[1], kThreeBytes[2]}},
        {"middle", kThree, 1, "   Smith, Adam", {kThreeBytes[0], kThreeBytes[2]}},
        {"tail", kThree, 2, "   Smith, Bob", {kThreeBytes[0], kThreeBytes[1]}},
        {"only", {member(57, "Gus", "Lee")}, 0, "   Lee, Gus", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp(c.players, {}, Diagnostics(false));
        for (const member_rec& m : c.players) {
            tmp.write_scores(m.clocknum, {"a line"});
            tmp.write_archive(m.clocknum, {"an old line"});
        }
        Session app(tmp);
        Pick(app, 'D', c.steps);
        app.type(key::Enter);
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(16, 11, 54), Centred(std::string("Going to delete:  ") + c.gone)) << s.dump();
        EXPECT_EQ(s.text(11, 6, 15), " Store Changes ");
        EXPECT_EQ(s.text(12, 7, 18), "       Yes        ");
        EXPECT_EQ(s.text(13, 7, 18), "       No         ");
        app.type(key::Enter);   // the bar starts on Yes
        app.screen();
        EXPECT_EQ(app.shown_for(std::string(c.gone) + "  - has been deleted"), 2000);
        const std::string bytes = tmp.bytes("FRLMEMBR.DAT");
        EXPECT_EQ(bytes, Bytes(c.left));
        EXPECT_TRUE(tmp.has("FRLMEMBR.DAT"));
        // Only the deleted player's files went, and nothing was left behind.
        std::vector<std::string> expected = {"FRLMEMBR.DAT", "FRLSETUP.DAT"};
        for (const member_rec& m : c.players) {
            if (std::string(c.gone).find(m.last_name) != std::string::npos &&
                std::string(c.gone).find(m.first_name) != std::string::npos)
                continue;
            expected.push_back(std::to_string(m.clocknum) + ".DAT");
            expected.push_back(std::to_string(m.clocknum) + "B.DAT");
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(tmp.files(), expected);
    }
}

TEST(DeletePlayer, PlayerFiftySevenTakesOnlyHisOwnFiles) {
    ft::TempLeague tmp({member(5, "Al", "Ames"), member(57, "Gus", "Lee"), member(570, "Ned", "Nye")},
                       {}, Diagnostics(false));
    for (int n : {5, 57, 570}) tmp.write_scores(n, {"a line"});
    tmp.write_archive(57, {"an old line"});
    Session app(tmp);
    Pick(app, 'D', 1);
    app.type(key::Enter, 'Y');
    app.screen();
    EXPECT_FALSE(tmp.has("57.DAT"));
    EXPECT_FALSE(tmp.has("57B.DAT"));
    EXPECT_EQ(tmp.files(), (std::vector<std::string>{"5.DAT", "570.DAT", "FRLMEMBR.DAT", "FRLSETUP.DAT"}));
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{5, "Al", "Ames"}, {570, "Ned", "Nye"}}));
}

TEST(DeletePlayer, APlayerWithoutScoreFilesGoesWithoutAWord) {
    ft::TempLeague tmp(kThree);   // diagnostics on
    Session app(tmp);
    Pick(app, 'D', 1);
    app.type(key::Enter, 'Y');
    app.screen();
    EXPECT_EQ(app.shown_for("   Smith, Adam  - has been deleted"), 2000);
    EXPECT_EQ(app.shown_for("Cannot"), 0);
    // The rewrite after a deletion shows the diagnostic window.
    EXPECT_EQ(app.shown_for("Now writing record for: Smith, Bob"), 100);
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({kThreeBytes[0], kThreeBytes[2]}));
}

// Esc on the pick list, or No, changes nothing and writes nothing; Esc in the
// Yes/No menu does nothing at all.
TEST(DeletePlayer, EscOrNoLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        std::vector<ft::Keys> keys;
    };
    const Case cases[] = {
        {"Esc on the list", {key::Esc}},
        {"No by its letter", {key::Enter, 'N'}},
        {"No with the bar", {key::Enter, key::Down, key::Enter}},
        {"Esc, then No", {key::Enter, key::Esc, 'N'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp(kThree, {}, Diagnostics(false));
        tmp.write_scores(1, {"a line"});
        // A trailing partial record: any rewrite would drop it.
        const std::string before = tmp.bytes("FRLMEMBR.DAT") + "partial";
        tmp.write("FRLMEMBR.DAT", before);
        Session app(tmp);
        Pick(app, 'D', 1);
        for (const ft::Keys& k : c.keys) {
            app.type({k});
            if (k.codes == std::vector<int>{key::Esc} && c.keys.size() > 1) {
                // Still asking.
                EXPECT_TRUE(app.screen().shows(" Store Changes "));
            }
        }
        const ft::Screen& s = app.screen();
        EXPECT_FALSE(s.shows(" Store Changes "));
        EXPECT_FALSE(s.shows("Going to delete"));
        EXPECT_EQ(app.shown_for("has been deleted"), 0);
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), before);
        EXPECT_TRUE(tmp.has("1.DAT"));
    }
}

TEST(DeletePlayer, NoPlayersNoList) {
    ft::TempLeague tmp({}, {}, Diagnostics(false));
    Session app(tmp);
    Pick(app, 'D', 0);
    app.screen();
    EXPECT_EQ(app.shown_for("No members found on file"), 2000);
    EXPECT_FALSE(app.screen().shows(" <RETURN> to select "));
    EXPECT_FALSE(tmp.has("FRLMEMBR.DAT"));
}

// A score file that cannot be taken away: the player stays, with both files
// and every line in them, and the user is told.
TEST(DeletePlayer, AScoreFileThatWillNotGoKeepsThePlayerWhole) {
    for (const char* file : {"1.DAT", "1B.DAT"}) {
        SCOPED_TRACE(file);
        ft::TempLeague tmp(kThree, {}, Diagnostics(false));
        tmp.write_scores(1, {"a line"});
        tmp.write_archive(1, {"an old line"});
        const std::string before = tmp.bytes("FRLMEMBR.DAT");
        Session app(
            [file] {
                ft::fail_on_files(file_io::Op::Remove, ft::named(file), EACCES, ft::Hits::First);
                fairlog_main();
            },
            tmp);
        Pick(app, 'D', 1);
        app.type(key::Enter, 'Y');
        app.screen();
        EXPECT_EQ(app.shown_for("Cannot delete score files... player not deleted"), 2000);
        EXPECT_EQ(app.shown_for("has been deleted"), 0);
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), before);
        EXPECT_EQ(tmp.score_lines(1), std::vector<std::string>{"a line"});
        EXPECT_EQ(tmp.archive_lines(1), std::vector<std::string>{"an old line"});
        EXPECT_EQ(tmp.files(), (std::vector<std::string>{"1.DAT", "1B.DAT", "FRLMEMBR.DAT", "FRLSETUP.DAT"}));
        // He is still there to pick.
        app.type('D');
        EXPECT_TRUE(app.screen().shows("   Smith, Adam"));
    }
}

// The member file refusing the deletion: nothing is deleted (his score
// files come back), he stays in the list, and the next try deletes him.
TEST(DeletePlayer, AFailedRewriteIsReportedAndTheNextTryDeletes) {
    ft::TempLeague tmp(kThree, {}, Diagnostics(false));
    const std::string before = tmp.bytes("FRLMEMBR.DAT");
    Session app(
        [] {
            ft::fail_on_files(file_io::Op::Open, ft::holding("FRLMEMBR.DAT"), ENOSPC, ft::Hits::First);
            fairlog_main();
        },
        tmp);
    Pick(app, 'D', 0);
    app.type(key::Enter, 'Y');
    app.screen();
    EXPECT_EQ(app.shown_for("Error opening FRLMEMBR.DAT file"), 2000);
    EXPECT_EQ(app.shown_for("has been deleted"), 0);
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), before);
    Pick(app, 'D', 0);
    app.type(key::Enter, 'Y');
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({kThreeBytes[1], kThreeBytes[2]}));
}

// ---- changing the league status ---------------------------------------------------

TEST(ChangeStatus, SwitchesBothWaysWithThePointsRuleAndNoDiagnosticWindow) {
    struct Case {
        int status, points;
        const char* caption;
        int status_after, points_after;
    } cases[] = {
        {0, 0, "   Smith, Adam is currently a non member", 1, 2},
        {0, 1, "   Smith, Adam is currently a non member", 1, 2},
        {0, 5, "   Smith, Adam is currently a non member", 1, 5},
        {1, 1, "   Smith, Adam is currently a member", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ft::TempLeague tmp({member(3, "Carl", "Jones"), member(1, "Adam", "Smith", c.status, 1.5f, c.points, 4)});
        Session app(tmp);   // diagnostics on
        Pick(app, 'C', 1);
        app.type(key::Enter);
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(16, 11, 54), Centred(c.caption)) << s.dump();
        EXPECT_EQ(s.text(10, 16, 15), " Change Status ");
        app.type('Y');
        app.screen();
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"),
                  Bytes({{3, "Carl", "Jones"}, {1, "Adam", "Smith", c.status_after, c.points_after, 1.5f, 4}}));
        for (const ft::Frame& f : app.frames()) EXPECT_FALSE(f.screen.shows("Diagnostic Window"));
    }
}

TEST(ChangeStatus, TheBarStartsOnNoAndEscIsIgnored) {
    ft::TempLeague tmp({member(1, "Adam", "Smith", 0, 0.0f, 0)}, {}, Diagnostics(false));
    const std::string before = tmp.bytes("FRLMEMBR.DAT") + "partial";
    tmp.write("FRLMEMBR.DAT", before);
    Session app(tmp);
    Pick(app, 'C', 0);
    app.type(key::Enter, key::Esc);
    EXPECT_TRUE(app.screen().shows(" Change Status "));
    app.type(key::Enter);
    EXPECT_FALSE(app.screen().shows(" Change Status "));
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), before);
    // Back on the menu, Esc works again.
    app.type(key::Esc);
    EXPECT_FALSE(app.screen().shows("Change Player Status"));
}

}  // namespace

namespace {

// A click acts only on the answer under it. Around " Store Changes " (rows
// 11-14, columns 5-25; Yes on row 12 and No on row 13 from column 7) a click
// on the frame, the title, the blank column inside the frame, the message
// above or the screen elsewhere answers nothing: the player and his score
// files stay. A click on No closes the box; one on Yes deletes.
TEST(DeletePlayer, OnlyAClickOnAnAnswerAnswersTheQuestion) {
    const struct {
        int row, col;
        const char* where;
    } misses[] = {
        {11, 5, "top-left corner"}, {14, 15, "bottom border"}, {12, 25, "right border"},
        {11, 10, "title"},          {12, 6, "blank inside the frame"}, {16, 30, "the message"},
        {2, 2, "the header"},       {20, 70, "the backdrop"},
    };
    ft::TempLeague tmp(kThree, {}, Diagnostics(false));
    tmp.write_scores(1, {"a line"});
    const std::string before = tmp.bytes("FRLMEMBR.DAT");
    Session app(tmp);
    Pick(app, 'D', 1);
    app.type(key::Enter);
    ASSERT_TRUE(app.screen().shows(" Store Changes "));
    for (const auto& m : misses) {
        app.click(m.row, m.col);
        EXPECT_TRUE(app.screen().shows(" Store Changes ")) << m.where;
    }
    EXPECT_EQ(app.shown_for("has been deleted"), 0);
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), before);
    EXPECT_TRUE(tmp.has("1.DAT"));

    app.click(13, 15);   // No
    EXPECT_FALSE(app.screen().shows(" Store Changes "));
    EXPECT_TRUE(app.running());
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), before);

    Pick(app, 'D', 1);
    app.type(key::Enter);
    app.click(12, 15);   // Yes
    app.screen();
    EXPECT_EQ(app.shown_for("Smith, Adam  - has been deleted"), 2000);
    EXPECT_FALSE(tmp.has("1.DAT"));
}

// A typed letter finds a player by his last name, past the three-column mark
// area every entry begins with, capitals or not: in a list of 40 the bar goes
// to the first S name below it (scrolling it into sight) and then the next.
// A first name starting with S counts for nothing.
TEST(DeletePlayer, ALetterJumpsToTheNextLastNameStartingWithIt) {
    std::vector<member_rec> players;
    int id = 0;
    for (int i = 0; i < 12; ++i) players.push_back(member(++id, "Sam", "Baker" + std::to_string(10 + i)));
    players.push_back(member(++id, "Al", "Sams"));
    players.push_back(member(++id, "Bo", "Smith"));
    players.push_back(member(++id, "Cy", "Stone"));
    for (int i = 0; i < 25; ++i) players.push_back(member(++id, "Di", "Tate" + std::to_string(10 + i)));
    ASSERT_EQ(players.size(), 40u);
    ft::TempLeague tmp(players, {}, Diagnostics(false));
    Session app(tmp);
    Pick(app, 'D', 0);
    // The bar's row: the one in the bar colour inside the list (rows 11-21).
    const auto bar_text = [&app] {
        const ft::Screen& s = app.screen();
        for (int r = 11; r <= 21; ++r)
            if (s.attr(r, 14) == 0x70) return s.text(r, 13, 14);
        return std::string("(no bar)");
    };
    app.type('S');
    EXPECT_EQ(bar_text(), "   Sams, Al   ");
    app.type('s');
    EXPECT_EQ(bar_text(), "   Smith, Bo  ");
    app.type('S');
    EXPECT_EQ(bar_text(), "   Stone, Cy  ");
    app.type('S');   // round the end, back to the first
    EXPECT_EQ(bar_text(), "   Sams, Al   ");
    app.type('t', key::Enter);
    EXPECT_TRUE(app.screen().shows("Going to delete:     Tate10, Di")) << app.screen().dump();
    app.type('N');
}

}  // namespace
