// Clearing the teams through the whole program: the warning and its question,
// and the team file gone only after Yes, with the message that says how it went.
#include <gtest/gtest.h>

#include <string>

#include "support/league_fixture.h"
#include "support/session.h"
#include "teams_fixture.h"

namespace {

using ft::Session;
using namespace teams_test;

const std::string kTeams = "1 Ames Al 1\r\n2 Baker Bo 2\r\n";

TEST(ClearTeams, AsksUnderItsWarningWithYesOfferedFirst) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    tmp.write("FRLTEAMS.DAT", kTeams);
    Session app(tmp);
    Open(app, 'C');
    const ft::Screen& s = app.screen();
    EXPECT_EQ(MessageRow(s), Centred("You are about to CLEAR all defined teams")) << s.dump();
    EXPECT_EQ(s.text(11, 7, 22), " Continue Operation ? ");
    EXPECT_EQ(s.attr(12, 6), kBars);
    EXPECT_NE(s.attr(13, 6), kBars);
}

TEST(ClearTeams, YesDeletesTheTeamFile) {
    ft::TempLeague tmp(Four(), {}, Quiet());
    tmp.write("FRLTEAMS.DAT", kTeams);
    Session app(tmp);
    Open(app, 'C');
    app.type(key::Enter);
    EXPECT_EQ(app.shown_for("Team definition file successfully removed"), 2000);
    EXPECT_FALSE(app.screen().shows("You are about to CLEAR")) << app.screen().dump();
    EXPECT_FALSE(tmp.has("FRLTEAMS.DAT"));
}

TEST(ClearTeams, NoOrEscLeavesTheTeamFile) {
    for (int answer : {static_cast<int>('N'), key::Esc}) {
        ft::TempLeague tmp(Four(), {}, Quiet());
        tmp.write("FRLTEAMS.DAT", kTeams);
        Session app(tmp);
        Open(app, 'C');
        app.type(answer);
        const ft::Screen& s = app.screen();
        EXPECT_FALSE(s.shows("You are about to CLEAR")) << s.dump();
        EXPECT_EQ(app.shown_for("removed"), 0);
        EXPECT_EQ(app.shown_for("Teams not cleared"), 0);
        EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), kTeams);
    }
}

// A file the system will not delete, and no file at all: either way nothing
// was removed, and the user is told so.
TEST(ClearTeams, AFileThatIsNotRemovedIsSaidSo) {
    {
        ft::TempLeague tmp(Four(), {}, Quiet());
        tmp.write("FRLTEAMS.DAT", kTeams);
        Session app([] { FailingOn(file_io::Op::Remove, "FRLTEAMS.DAT", true); }, tmp);
        Open(app, 'C');
        app.type('Y');
        EXPECT_EQ(app.shown_for("Error removing definition file... Teams not cleared"), 2000);
        EXPECT_EQ(tmp.bytes("FRLTEAMS.DAT"), kTeams);
    }
    ft::TempLeague tmp(Four(), {}, Quiet());
    Session app(tmp);
    Open(app, 'C');
    app.type('Y');
    EXPECT_EQ(app.shown_for("Error removing definition file... Teams not cleared"), 2000);
    EXPECT_EQ(app.shown_for("successfully removed"), 0);
}

}  // namespace
