// Defining teams as a user does it, through the whole program: the pick list
// with its team marks, the two questions, the numbering of teams, and the team
// file left at the end of every way out, byte for byte. The previous teams
// survive a kill, Ctrl-C or a failing disk at any point of the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/league_fixture.h"
#include "support/session.h"
#include "teams/define_team.h"
#include "teams_fixture.h"

namespace {

using ft::member;
using ft::Session;
using namespace teams_test;

const std::vector<std::string> kNoTeamFile = {"FRLMEMBR.DAT", "FRLSETUP.DAT"};
const std::vector<std::string> kWithTeamFile = {"FRLMEMBR.DAT", "FRLSETUP.DAT", "FRLTEAMS.DAT"};

// Teams 1 to 3 on file; Dunn is on none.
const std::string kThreeTeams = "1 Ames Al 1\r\n2 Baker Bo 2\r\n3 Cole Cy 3\r\n";

// A script of the dialog: a digit picks that entry, E is Esc, Y and N answer
// a question by its letter.
void Script(Session& app, std::string_view script) {
    for (char c : script) {
        if (c >= '0' && c <= '9')
            Pick(app, c - '0');
        else if (c == 'E')
            app.type(key::Esc);
        else
            app.type(c);
    }
    app.screen();   // the program has done what the keys asked
}

// The mark area and name of entry n as the pick window shows it (the window
// holds as many rows as the league has players, less one).
std::string Entry(Session& app, int n, int width = 14) {
    return app.screen().text(kFirstEntryRow + n, kEntryCol, width);
}
const std::string kBar = "\xB3";

// ---- the pieces ------------------------------------------------------------------

TEST(TeamMark, TwoCharactersOfTeamNumberThenTheLine) {
    struct Case {
        int team;
        const char* mark;
    } cases[] = {{0, "  \xB3"}, {3, " 3\xB3"}, {12, "12\xB3"}, {99, "99\xB3"}, {100, "##\xB3"},
                 {32767, "##\xB3"}};
    for (const Case& c : cases) {
        char entry[36] = "   Smith, Adam";
        teams::put_team_mark(entry, c.team);
        EXPECT_EQ(std::string(entry), std::string(c.mark) + "Smith, Adam") << c.team;
    }
}

TEST(FirstNewTeam, OneAboveTheHighestTeamOnFile) {
    const auto lines_of = [](std::vector<int> numbers) {
        std::vector<teams::TeamLine> lines(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i) lines[i].teamnum = numbers[i];
        return lines;
    };
    EXPECT_EQ(teams::first_new_team({}), 1);
    EXPECT_EQ(teams::first_new_team(lines_of({1, 2, 3})), 4);
    // Out of order by hand: numbering on from the last line would put new
    // players on team 4 and leave team 7 out of the file written back.
    EXPECT_EQ(teams::first_new_team(lines_of({7, 3})), 8);
    EXPECT_EQ(teams::first_new_team(lines_of({32767})), 32767);
}

// ---- building teams from nothing ----------------------------------------------

struct ScriptCase {
    const char* what;
    const char* script;
    const char* file;   // nullptr: no team file is left
};

class FreshTeams : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(FreshTeams, LeaveTheTeamFileOfTheirAnswers) {
    const ScriptCase& c = GetParam();
    ft::TempLeague tmp(Four(), {}, Quiet());
    Session app(tmp);
    Open(app, 'D');
    Script(app, c.script);
    const ft::Screen& s = app.screen();
    if (c.file) {
        EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), c.file);
        EXPECT_EQ(tmp.files(), kWithTeamFile);
        EXPECT_EQ(app.shown_for("Not enough teams selected"), 0);
    } else {
        EXPECT_EQ(app.shown_for("Not enough teams selected"), 2000);
        EXPECT_EQ(tmp.files(), kNoTeamFile);
    }
    // Back on the menu, every window of the dialog closed.
    EXPECT_FALSE(s.shows("Team Member Selection Directions")) << s.dump();
    EXPECT_TRUE(s.shows("Define a Team")) << s.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FreshTeams,
    ::testing::Values(
        ScriptCase{"AmesAndBakerThenCole", "01EY2EN", "1 Ames Al 1\r\n1 Baker Bo 2\r\n2 Cole Cy 3\r\n"},
        ScriptCase{"AmesAlone", "0EN", nullptr},
        ScriptCase{"NobodyPicked", "EN", nullptr},
        ScriptCase{"EmptySecondTeamWritesNoLine", "0EYEN", "1 Ames Al 1\r\n"},
        ScriptCase{"YesWithoutAPickKeepsTheNumber", "0EYEY2EN", "1 Ames Al 1\r\n2 Cole Cy 3\r\n"},
        ScriptCase{"EscAtTheQuestionIsYes", "0EE2EN", "1 Ames Al 1\r\n2 Cole Cy 3\r\n"},
        ScriptCase{"MemberListOrderWithinATeam", "20EY1EN",
                   "1 Ames Al 1\r\n1 Cole Cy 3\r\n2 Baker Bo 2\r\n"},
        ScriptCase{"TeamOrderWhateverThePickOrder", "3EY0EY1EN",
                   "1 Dunn Di 4\r\n2 Ames Al 1\r\n3 Baker Bo 2\r\n"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

TEST(DefineTeam, ShowsDirectionsMarksAndTheTeamBeingBuilt) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    Session app(tmp);
    Open(app, 'D');
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(8, 39, 34), " Team Member Selection Directions ") << s.dump();
    EXPECT_EQ(s.text(10, 40, 31), "Select team members by pressing");
    EXPECT_EQ(s.text(11, 40, 31), "<RETURN>. When all members have");
    EXPECT_EQ(s.text(12, 40, 21), "selected press <ESC>.");
    EXPECT_EQ(s.ch(13, 39), 0xCD);
    EXPECT_EQ(s.ch(13, 75), 0xCD);
    EXPECT_NE(s.text(14, 39, 37).find("Now building team #1"), std::string::npos);
    // The pick window: no title, every entry with the line in its third column.
    EXPECT_EQ(s.ch(8, 2), 0xC9);
    EXPECT_EQ(s.ch(12, 37), 0xBC);
    EXPECT_EQ(s.text(8, 3, 34), std::string(34, '\xCD'));
    EXPECT_EQ(Entry(app, 0), "  " + kBar + "Ames, Al   ");
    EXPECT_EQ(Entry(app, 2), "  " + kBar + "Cole, Cy   ");
    EXPECT_EQ(s.attr(kFirstEntryRow, kEntryCol), kBars);

    Script(app, "1");
    EXPECT_EQ(Entry(app, 1), " 1" + kBar + "Baker, Bo  ");
    // The list comes back with its bar on the entry picked last.
    EXPECT_EQ(app.screen().attr(kFirstEntryRow + 1, kEntryCol), kBars);
    EXPECT_EQ(app.screen().attr(kFirstEntryRow, kEntryCol), kWindows);
    Script(app, "EY");
    EXPECT_NE(app.screen().text(14, 39, 37).find("Now building team #2"), std::string::npos);
    EXPECT_EQ(app.screen().attr(kFirstEntryRow + 1, kEntryCol), kBars);
    app.type(key::Enter);   // Baker again, without moving the bar
    EXPECT_TRUE(app.screen().shows("This person is already on a team"));
}

TEST(DefineTeam, ThePickWindowGrowsWithTheLeagueUpToTwelveRows) {
    std::vector<member_rec> twenty;
    for (int i = 0; i < 20; ++i) {
        std::string last = "Player";
        last += static_cast<char>('A' + i);
        twenty.push_back(member(i + 1, "Al", last));
    }
    ft::TempLeague tmp(twenty, {}, Quiet());
    Session app(tmp);
    Open(app, 'D');
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.ch(21, 37), 0xBC) << s.dump();
    EXPECT_EQ(s.text(20, 6, 10), "PlayerL, A");
    EXPECT_FALSE(s.shows("PlayerM"));
    Script(app, "9");
    for (int i = 0; i < 10; ++i) app.type(key::Down);
    app.type(key::Enter);
    Script(app, "EYEN");
    EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), "1 PlayerJ Al 10\r\n1 PlayerT Al 20\r\n");
}

TEST(DefineTeam, APlayerOnATeamLeavesItOnlyWhenTheUserSaysSo) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    Session app(tmp);
    Open(app, 'D');
    Script(app, "01EY");   // Ames and Baker on team 1; building team 2

    Script(app, "0");
    const ft::Screen& s = app.screen();
    EXPECT_EQ(MessageRow(s), Centred("This person is already on a team")) << s.dump();
    EXPECT_EQ(s.text(11, 7, 18), " Remove from Team ");
    // No is the answer offered first.
    EXPECT_EQ(s.attr(13, 6), kBars);
    EXPECT_NE(s.attr(12, 6), kBars);
    app.type(key::Enter);
    EXPECT_EQ(Entry(app, 0), " 1" + kBar + "Ames, Al   ");
    EXPECT_FALSE(app.screen().shows("This person is already on a team"));

    Script(app, "0");
    app.type(key::Esc);   // Esc keeps him too
    EXPECT_EQ(Entry(app, 0), " 1" + kBar + "Ames, Al   ");

    Script(app, "0Y");
    EXPECT_EQ(Entry(app, 0), "  " + kBar + "Ames, Al   ");
    EXPECT_EQ(app.screen().attr(kFirstEntryRow, kEntryCol), kBars);
    Script(app, "0");
    EXPECT_EQ(Entry(app, 0), " 2" + kBar + "Ames, Al   ");
    Script(app, "EN");
    EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), "1 Baker Bo 2\r\n2 Ames Al 1\r\n");
}

TEST(DefineTeam, NoPlayersNoDialog) {
    ft::TempLeague tmp({}, {}, Quiet());
    Session app(tmp);
    Open(app, 'D');
    EXPECT_EQ(app.shown_for("No Members found on file"), 3000);
    EXPECT_FALSE(app.screen().shows("Team Member Selection Directions"));
    EXPECT_FALSE(tmp.has("FRLTEAMS.DAT"));
}

// ---- building on the teams on file ---------------------------------------------

TEST(DefineTeam, ARerunNumbersOnFromTheTeamsOnFile) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    tmp.write("FRLTEAMS.DAT", kThreeTeams);
    Session app(tmp);
    Open(app, 'D');
    EXPECT_NE(app.screen().text(14, 39, 37).find("Now building team #4"), std::string::npos)
        << app.screen().dump();
    EXPECT_EQ(Entry(app, 0), " 1" + kBar + "Ames, Al   ");
    EXPECT_EQ(Entry(app, 1), " 2" + kBar + "Baker, Bo  ");
    EXPECT_EQ(Entry(app, 2), " 3" + kBar + "Cole, Cy   ");
    Script(app, "3EN");
    EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), kThreeTeams + "4 Dunn Di 4\r\n");
    EXPECT_EQ(tmp.files(), kWithTeamFile);
}

TEST(DefineTeam, TwoDigitTeamsFillTheMarkAndWiderOnesShowAsHashes) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    tmp.write("FRLTEAMS.DAT", "3 Ames Al 1\r\n11 Baker Bo 2\r\n");
    {
        Session app(tmp);
        Open(app, 'D');
        EXPECT_NE(app.screen().text(14, 39, 37).find("Now building team #12"), std::string::npos);
        EXPECT_EQ(Entry(app, 0), " 3" + kBar + "Ames, Al   ");
        Script(app, "2");
        EXPECT_EQ(Entry(app, 2), "12" + kBar + "Cole, Cy   ");
        Script(app, "EN");
        EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), "3 Ames Al 1\r\n11 Baker Bo 2\r\n12 Cole Cy 3\r\n");
    }
    tmp.write("FRLTEAMS.DAT", "150 Cole Cy 3\r\n");
    Session app(tmp);
    Open(app, 'D');
    EXPECT_EQ(Entry(app, 2), "##" + kBar + "Cole, Cy   ");
    Script(app, "3EN");
    EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), "150 Cole Cy 3\r\n151 Dunn Di 4\r\n");
}

// Esc and No at once writes the teams back in team order, without the lines
// of players no longer on the list; names with blanks are one player's line.
TEST(DefineTeam, LeavingAtOnceWritesTheSameTeamsBack) {
    struct Case {
        const char* what;
        std::vector<member_rec> players;
        std::string on_file;
        std::string after;
    };
    const Case cases[] = {
        {"unchanged", Four(), kThreeTeams, kThreeTeams},
        {"deleted player dropped", Four(), "1 Ames Al 1\r\n2 Gone Guy 99\r\n2 Baker Bo 2\r\n3 Cole Cy 3\r\n",
         kThreeTeams},
        {"LF line ends and a damaged line", Four(), "1 Ames Al 1\n??\n2 Baker Bo 2\n3 Cole Cy 3", kThreeTeams},
        {"out of order by hand", Four(), "3 Cole Cy 3\r\n1 Ames Al 1\r\n2 Baker Bo 2\r\n", kThreeTeams},
        {"names with blanks", {member(1, "Al", "Ames"), member(5, "Mary Ann", "Van Dyke")},
         "1 Ames Al 1\r\n2 Van Dyke Mary Ann 5\r\n", "1 Ames Al 1\r\n2 Van Dyke Mary Ann 5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp(c.players, {}, Quiet());
        tmp.write("FRLTEAMS.DAT", c.on_file);
        Session app(tmp);
        Open(app, 'D');
        Script(app, "EN");
        app.screen();
        EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), c.after);
        EXPECT_EQ(tmp.files(), kWithTeamFile);
    }
}

TEST(DefineTeam, TakingEveryoneOffTheTeamsDeletesTheFile) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    tmp.write("FRLTEAMS.DAT", kThreeTeams);
    Session app(tmp);
    Open(app, 'D');
    Script(app, "0Y1Y2YEN");
    app.screen();
    EXPECT_EQ(tmp.files(), kNoTeamFile);
    EXPECT_EQ(app.shown_for("Not enough teams selected"), 0);
}

// ---- the previous teams are safe --------------------------------------------------

// Ames taken off his team and Dunn put on team 4, then the dialog stops dead.
TEST(DefineTeamSafety, AKillDuringTheDialogLeavesThePreviousTeams) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    tmp.write("FRLTEAMS.DAT", kThreeTeams);
    {
        Session app(tmp);
        Open(app, 'D');
        Script(app, "0Y3EY");
        ASSERT_NE(app.screen().text(14, 39, 37).find("Now building team #5"), std::string::npos);
        ASSERT_TRUE(app.running());
    }   // the session's end kills the program
    EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), kThreeTeams);
    EXPECT_EQ(tmp.files(), kWithTeamFile);
}

TEST(DefineTeamSafety, CtrlCDuringTheDialogLeavesThePreviousTeams) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    tmp.write("FRLTEAMS.DAT", kThreeTeams);
    Session app(tmp);
    Open(app, 'D');
    Script(app, "0Y3");
    app.ctrl_break();
    EXPECT_FALSE(app.running());
    EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), kThreeTeams);
    EXPECT_EQ(tmp.files(), kWithTeamFile);
}

// FRLTEAMS.OLD, as an older program could leave it behind, is not read and
// not touched: the teams are those of FRLTEAMS.DAT, or none.
TEST(DefineTeamSafety, ALeftoverBackupIsNeitherReadNorTouched) {
    const std::string old = "1 Dunn Di 4\r\n5 Cole Cy 3\r\n";
    {
        ft::TempLeague tmp(Four(), {}, Quiet());
        tmp.write("FRLTEAMS.DAT", kThreeTeams);
        tmp.write("FRLTEAMS.OLD", old);
        Session app(tmp);
        Open(app, 'D');
        EXPECT_NE(app.screen().text(14, 39, 37).find("Now building team #4"), std::string::npos);
        Script(app, "EN");
        app.screen();
        EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), kThreeTeams);
        EXPECT_EQ(tmp.bytes("FRLTEAMS.OLD"), old);
    }
    ft::TempLeague tmp(Four(), {}, Quiet());
    tmp.write("FRLTEAMS.OLD", old);
    Session app(tmp);
    Open(app, 'D');
    EXPECT_NE(app.screen().text(14, 39, 37).find("Now building team #1"), std::string::npos);
    EXPECT_EQ(Entry(app, 0), "  " + kBar + "Ames, Al   ");
    Script(app, "0EYEN");
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), "1 Ames Al 1\r\n");
    EXPECT_EQ(tmp.bytes("FRLTEAMS.OLD"), old);
}

// A disk that refuses one step: the user is told, and the previous teams stay
// as they were with nothing else left in the directory.
TEST(DefineTeamSafety, AFailingDiskLeavesThePreviousTeams) {
    struct Case {
        const char* what;
        file_io::Op op;
        const char* message;
        bool dialog_opens;
    } cases[] = {
        {"unreadable team file", file_io::Op::Read, "Error opening FRLTEAMS.DAT file", false},
        {"no new file can be made", file_io::Op::Open, "Error opening new team data file", false},
        {"the new file cannot replace the old", file_io::Op::Rename, "Error opening new team data file",
         true},
        {"the new file cannot be written", file_io::Op::Write, "Error opening new team data file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp(Four(), {}, Quiet());
        tmp.write("FRLTEAMS.DAT", kThreeTeams);
        const file_io::Op op = c.op;
        // The team file, and the spare its new content would go through.
        Session app(
            [op] {
                ft::fail_on_files(
                    op,
                    [](std::string_view n) {
                        return n.find("FRLTEAMS") != std::string_view::npos || n.find("SPARE") != std::string_view::npos;
                    },
                    EACCES, ft::Hits::Every);
                fairlog_main();
            },
            tmp);
        Open(app, 'D');
        if (c.dialog_opens) {
            ASSERT_TRUE(app.screen().shows("Team Member Selection Directions")) << app.screen().dump();
            Script(app, "3EN");
        }
        EXPECT_EQ(app.shown_for(c.message), 2000) << app.screen().dump();
        EXPECT_FALSE(app.screen().shows("Team Member Selection Directions"));
        EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), kThreeTeams);
        EXPECT_EQ(tmp.files(), kWithTeamFile);
    }
}

TEST(DefineTeamSafety, ATeamFileThatCannotBeDeletedIsSaidSo) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    tmp.write("FRLTEAMS.DAT", kThreeTeams);
    Session app([] { FailingOn(file_io::Op::Remove, "FRLTEAMS.DAT", true); }, tmp);
    Open(app, 'D');
    Script(app, "0Y1Y2YEN");
    EXPECT_EQ(app.shown_for("Error removing definition file... Teams not cleared"), 2000);
    EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), kThreeTeams);
}

}  // namespace
