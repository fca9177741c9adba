// Keys typed while the program works: those typed during a print or beneath
// any working message are dropped when it ends (they were typed blind, most
// often Esc after Esc for a prompt already answered); those typed ahead of a
// question or a menu are kept.
#include <gtest/gtest.h>

#include <string>

#include "kit/keys.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;

ft::LeagueOptions Diagnostics(bool on) {
    ft::LeagueOptions o;
    o.setup.diag_flg = on ? 1 : 0;
    return o;
}

struct League {
    ft::TempLeague tmp{{member(1, "Al", "Ames", 1, 1.5f, 6, 2), member(2, "Bo", "Baker", 1, 0.5f, 4, 1)},
                       {ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})},
                       Diagnostics(false)};
};

// Enter at the paper prompt and then, while the report prints, Esc, Esc and
// Enter: before, the Escs closed the pull-down and opened Confirm Exit on Yes,
// and the Enter ended the program. Now the report prints and the pull-down
// waits as it was, whether the printer took the report or failed.
TEST(TypedAhead, KeysTypedWhileAReportPrintsAreDropped) {
    struct Case {
        const char* printer;
        const char* message;
    };
    for (const Case& c : {Case{"", "Report added to"}, Case{"|false", "Printer fault detected"}}) {
        SCOPED_TRACE(c.printer);
        League l;
        ft::SessionOptions o = l.tmp.options();
        if (*c.printer) o.env.emplace_back("FAIRPRN", c.printer);
        Session app(o);
        app.type('L', 'P');
        ASSERT_TRUE(app.screen().shows("Press <ENTER> to begin printing")) << app.screen().dump();
        app.type_ahead({key::Enter, key::Esc, key::Esc, key::Enter});
        const ft::Screen& s = app.screen();
        EXPECT_TRUE(app.running()) << s.dump();
        EXPECT_FALSE(s.shows("Confirm Exit")) << s.dump();
        EXPECT_TRUE(s.shows("Points List")) << "the pull-down is still open\n" << s.dump();
        EXPECT_FALSE(s.shows(c.message)) << "the report's last message has gone\n" << s.dump();
        // The keys typed now are taken as ever.
        app.type(key::Esc);
        EXPECT_FALSE(app.screen().shows("Points List")) << app.screen().dump();
    }
}

// Add Player left with diagnostics on: the diagnostic window stands while the
// member file is written, and Esc, Esc, Enter typed then no longer reach
// Confirm Exit and end the program.
TEST(TypedAhead, KeysTypedBeneathADiagnosticWindowAreDropped) {
    ft::TempLeague tmp({member(1, "Al", "Ames")}, {}, Diagnostics(true));
    Session app(tmp);
    app.type('R', 'A');
    ASSERT_TRUE(app.screen().shows(" Add Player ")) << app.screen().dump();
    app.type_ahead({key::Esc, key::Esc, key::Esc, key::Enter});
    const ft::Screen& s = app.screen();
    EXPECT_TRUE(app.running()) << s.dump();
    EXPECT_FALSE(s.shows("Confirm Exit")) << s.dump();
    EXPECT_TRUE(s.shows("Add A Player")) << "the pull-down is still open\n" << s.dump();
    EXPECT_FALSE(s.shows("Diagnostic Window")) << s.dump();
}

// Keys typed ahead of a question beneath a caption, or at the menus, are the
// user's answers and choices: they are kept.
TEST(TypedAhead, KeysTypedAheadOfAQuestionAreKept) {
    League l;
    l.tmp.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n");
    {
        Session app(l.tmp);
        app.type('T', 'C');
        ASSERT_TRUE(app.screen().shows("You are about to CLEAR all defined teams")) << app.screen().dump();
        // No, and straight on to Define a Team.
        app.type_ahead({'N', 'D'});
        EXPECT_TRUE(app.screen().shows("Team Member Selection Directions")) << app.screen().dump();
        EXPECT_FALSE(app.screen().shows("You are about to CLEAR")) << app.screen().dump();
        EXPECT_EQ(l.tmp.bytes("FRLTEAMS.DAT"), "1 Ames Al 1\r\n");
    }
    Session menus(l.tmp);
    menus.type_ahead({'R', 'A'});
    EXPECT_TRUE(menus.screen().shows(" Add Player ")) << menus.screen().dump();
}

}  // namespace
