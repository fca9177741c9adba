// The full and league rosters as the user prints them: the paper prompt, the
// diagnostic window naming each printed player, the page breaks, and the bytes
// the printer file receives.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "kit/kit.h"
#include "roster/roster_print.h"
#include "ui/attributes.h"
#include "ui/settings.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;

constexpr const char* kPrompt = "Press <ENTER> to begin printing... <ESC> to abort";
constexpr int kBorders = 0x1E;   // the default border colour

const std::string kFullHeading =
    "\r\n\r\n          The Fairlog - Full Roster\r\n\r\n\r\n"
    "          Name                   Player #  Points  Avg\r\n\r\n";
const std::string kMemberHeading =
    "\r\n\r\n          The Fairlog - Member Roster\r\n\r\n\r\n"
    "          Name                   Player #  Points  Avg\r\n\r\n";

// Adams is not a league member.
const std::vector<member_rec> kThree = {member(7, "Carl", "Adams", 0, -0.5f, 4),
                                        member(1234, "John", "Smith", 1, 3.5f, 12),
                                        member(56789, "Al", "Young", 1, 0.0f, 0)};

const char* kAdamsRow = "Adams, Carl                             7    4   -0.50\r\n";
const char* kSmithRow = "Smith, John                          1234   12   +3.50\r\n";
const char* kYoungRow = "Young, Al                           56789    0   +0.00\r\n";

// Runs one roster handler on the league in the session's directory; the child
// ends with 0 when every window it opened is closed again.
void RunRoster(void (*handler)(), int diag_flg) {
    InitColors();
    ReadMemberFile();
    settings.diag_flg = diag_flg;
    handler();
    kit::terminal().exit_program(whandle() == 0 ? 0 : 1);
}

const ft::Frame* FrameWith(Session& app, std::string_view needle) {
    for (const ft::Frame& f : app.frames())
        if (f.screen.shows(needle)) return &f;
    return nullptr;
}

TEST(RosterDiagLine, NamesThePlayerAndBlanksTheRestOfTheLine) {
    EXPECT_EQ(RosterDiagLine(member(1, "John", "Smith")),
              "Now printing:  Smith, John" + std::string(27, ' '));
    // The longest name still has its five blanks, and a short one leaves
    // nothing of a longer one shown before it.
    const std::string longest = RosterDiagLine(member(1, "Abcdefghijklmn", "Opqrstuvwxyzab"));
    EXPECT_EQ(longest, "Now printing:  Opqrstuvwxyzab, Abcdefghijklmn" + std::string(8, ' '));
    EXPECT_EQ(RosterDiagLine(member(1, "", "Lee")).size(), longest.size());
}

TEST(FullRoster, PromptsThenNamesEachPlayerWhilePrintingEveryOne) {
    ft::TempLeague tmp(kThree);
    Session app([] { RunRoster(FullRoster, 1); }, tmp);
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(16, 14, 49), kPrompt) << s.dump();
    const auto title = s.row(15).find(" Position paper in printer ");
    ASSERT_NE(title, std::string::npos) << s.dump();
    EXPECT_LT(title, 15u);
    EXPECT_EQ(s.attr(15, static_cast<int>(title)), kBorders);
    // Keys other than Enter and Esc change nothing.
    const std::string before = s.dump();
    app.type('x', ' ', 'Y', key::Down, key::Tab);
    EXPECT_EQ(app.screen().dump(), before);
    EXPECT_FALSE(tmp.has("FAIRLOG.PRN"));

    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(tmp.bytes("FAIRLOG.PRN"),
              kFullHeading + kAdamsRow + kSmithRow + kYoungRow + "\f");
    for (const char* name : {"Adams, Carl", "Smith, John", "Young, Al"})
        EXPECT_EQ(app.shown_for(std::string("Now printing:  ") + name + "     "), 100) << name;
    const ft::Frame* f = FrameWith(app, "Now printing:  Smith, John");
    ASSERT_NE(f, nullptr);
    // From inside column 1 of the message window, titled at the right.
    EXPECT_EQ(f->screen.text(16, 12, 31), "Now printing:  Smith, John     ");
    const std::string top = f->screen.row(15);
    const auto diag = top.find(" Diagnostic Window ");
    ASSERT_NE(diag, std::string::npos) << f->screen.dump();
    EXPECT_GT(diag, 40u);
    EXPECT_EQ(f->screen.attr(15, static_cast<int>(diag) + 1), kBorders);
    // A shorter name does not show the end of the longer one before it.
    const ft::Frame* young = FrameWith(app, "Now printing:  Young, Al");
    ASSERT_NE(young, nullptr);
    EXPECT_EQ(young->screen.text(16, 12, 53), "Now printing:  Young, Al" + std::string(29, ' '));
}

TEST(MemberRoster, SkipsNonMembersAndNamesOnlyThePrintedOnes) {
    ft::TempLeague tmp(kThree);
    // What the printer file held already stays in front of the new report.
    tmp.write("FAIRLOG.PRN", "earlier\r\n\f");
    Session app([] { RunRoster(MemberRoster, 1); }, tmp);
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(tmp.bytes("FAIRLOG.PRN"),
              "earlier\r\n\f" + kMemberHeading + kSmithRow + kYoungRow + "\f");
    EXPECT_EQ(app.shown_for("Now printing:  Adams"), 0);
    EXPECT_EQ(app.shown_for("Now printing:  Smith, John     "), 100);
}

// n players "P001, First" ... with clock numbers 1000 + n; every third one is
// not a league member.
std::vector<member_rec> Numbered(int n) {
    std::vector<member_rec> players;
    for (int i = 1; i <= n; ++i) {
        char last[24];
        std::snprintf(last, sizeof last, "P%03d", i);
        players.push_back(member(1000 + i, "First", last, i % 3 == 0 ? 0 : 1,
                                 static_cast<float>(i) / 4.0f, static_cast<int>(i % 30)));
    }
    return players;
}

std::string NumberedRow(int i) {
    char name[40], numbers[64];
    std::snprintf(name, sizeof name, "P%03d, First", i);
    std::snprintf(numbers, sizeof numbers, "%9d   %2d   %+.2f\r\n", 1000 + i, i % 30, i / 4.0);
    std::string row = name;
    row.resize(32, ' ');
    return row + numbers;
}

TEST(FullRoster, FiftyFivePlayersPutTheLastOnPageTwo) {
    ft::TempLeague tmp(Numbered(55));
    Session app([] { RunRoster(FullRoster, 0); }, tmp);
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    std::string expected = kFullHeading;
    for (int i = 1; i <= 55; ++i) {
        expected += NumberedRow(i);
        if (i == 54) expected += '\f';
    }
    expected += '\f';
    EXPECT_EQ(tmp.bytes("FAIRLOG.PRN"), expected);
    // With diagnostics off no window appears and nothing waits.
    EXPECT_EQ(FrameWith(app, "Diagnostic Window"), nullptr);
    EXPECT_EQ(app.shown_for("Now printing"), 0);
}

TEST(MemberRoster, CountsOnlyPrintedPlayersTowardsThePage) {
    // 81 players, 54 of them members: the members fill exactly one page.
    ft::TempLeague tmp(Numbered(81));
    Session app([] { RunRoster(MemberRoster, 0); }, tmp);
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    std::string expected = kMemberHeading;
    for (int i = 1; i <= 81; ++i)
        if (i % 3 != 0) expected += NumberedRow(i);
    expected += "\f\f";
    EXPECT_EQ(tmp.bytes("FAIRLOG.PRN"), expected);
}

TEST(FullRoster, NoPlayersPrintsTheHeadingsAndTheFormFeed) {
    ft::TempLeague tmp;
    Session app([] { RunRoster(FullRoster, 1); }, tmp);
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(tmp.bytes("FAIRLOG.PRN"), kFullHeading + "\f");
    EXPECT_EQ(FrameWith(app, "Cannot allocate"), nullptr);
}

TEST(FullRoster, EscAtThePromptPrintsNothing) {
    ft::TempLeague tmp(kThree);
    Session app([] { RunRoster(FullRoster, 1); }, tmp);
    app.type(key::Esc);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_FALSE(tmp.has("FAIRLOG.PRN"));
    EXPECT_EQ(FrameWith(app, "Diagnostic Window"), nullptr);
}

}  // namespace
