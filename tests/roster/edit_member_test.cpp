// Edit A Player through the whole program: the form filled with the player,
// the checks a new player passes, and a new I.D. taking the score files and
// team lines along; the member file checked byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/keys.h"
#include "roster/edit_member.h"
#include "roster_fixture.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;
using roster_test::Bytes;

// Built once and handed out by reference, so the score lines and the league's course file come
// from the same record.
const course_rec& North() {
    static const course_rec c = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
    return c;
}

// Only the day varies, which is enough to tell one file's line from another's: day 1 and day 2
// below would show up if the two files of a player were mixed.
std::string Line(int day) { return ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, North(), {1990, 5, day, 9, 30, 0}); }

// Each test builds its own league, so changes to the files never carry over. The members stand in
// last-name order, the order the pick list and the member file keep.
struct League {
    ft::TempLeague tmp{{member(1, "Al", "Ames", 1, 1.5f, 6, 2), member(2, "Bo", "Baker", 0, 0.0f, 0, 0),
                        member(3, "Cy", "Cole", 1, 0.5f, 4, 1)},
                       {North()},
                       roster_test::Diagnostics(false)};
    // Only Cole (3) has score files, and Baker (2) is on no team line. The last field of a team
    // line is the player's I.D., which has to follow when the I.D. changes.
    League() {
        tmp.write_scores(3, {Line(1)});
        tmp.write_archive(3, {Line(2)});
        tmp.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n1 Cole Cy 3\r\n");
    }
};

// Roster, Edit A Player, the player `downs` below the first.
void OpenOn(Session& app, int downs) {
    // The bar starts on the first player, so 0 opens Ames and 2 opens Cole.
    app.type('R', 'E');
    for (int i = 0; i < downs; ++i) app.type(key::Down);
    app.type(key::Enter);
}

TEST(EditPlayer, TheFormOpensWithThePlayer) {
    League l;
    Session app(l.tmp);
    OpenOn(app, 2);
    const ft::Screen& s = app.screen();
    EXPECT_TRUE(s.shows(" Edit Player ")) << s.dump();
    // The trailing blanks are compared too, so leftovers from the list under the form would fail
    // the test.
    EXPECT_EQ(s.text(13, 38, 9), "3        ");
    EXPECT_EQ(s.text(14, 38, 14), "Cy            ");
    EXPECT_EQ(s.text(15, 38, 14), "Cole          ");
    EXPECT_EQ(s.text(16, 38, 1), "Y");
    EXPECT_EQ(s.text(17, 38, 2), "4 ");
    // Esc leaves him as he was.
    const std::string before = l.tmp.bytes("FRLMEMBR.DAT");
    app.type(key::Esc);
    EXPECT_FALSE(app.screen().shows(" Edit Player "));
    EXPECT_EQ(l.tmp.bytes("FRLMEMBR.DAT"), before);
}

TEST(EditPlayer, ARenamedPlayerMovesToHisPlaceKeepingHisRounds) {
    League l;
    Session app(l.tmp);
    OpenOn(app, 0);   // Ames
    // The first Enter leaves the I.D. at 1. Typed text replaces what a field held, a small n
    // counts as No, and the Enter on the fifth field submits the form.
    app.type(key::Enter, "Al", key::Enter, "Zeta", key::Enter, "n", key::Enter, "9", key::Enter);
    EXPECT_FALSE(app.screen().shows(" Edit Player ")) << app.screen().dump();
    // Zeta sorts after Cole, so the record moves from first to last. The 1.5 and the 2 are not on
    // the form and must survive the edit. Bytes takes the points before the float, member() after
    // it.
    EXPECT_EQ(l.tmp.bytes("FRLMEMBR.DAT"), Bytes({2, "Bo", "Baker", 0, 0, 0.0f, 0}) +
                                                  Bytes({3, "Cy", "Cole", 1, 4, 0.5f, 1}) +
                                                  Bytes({1, "Al", "Zeta", 0, 9, 1.5f, 2}));
    EXPECT_EQ(l.tmp.bytes("FRLTEAMS.DAT"), "1 Zeta Al 1\r\n1 Cole Cy 3\r\n") << "his team line names him anew";
}

// A name takes what Add Player's takes: an apostrophe, a hyphen, a point.
TEST(EditPlayer, ANameTakesTheLettersAddPlayerTakes) {
    League l;
    Session app(l.tmp);
    OpenOn(app, 0);   // Ames
    // The last two bare Enters keep the status at 1 and the points at 6.
    app.type(key::Enter, "J.", key::Enter, "O'Neil-Ames", key::Enter, key::Enter, key::Enter);
    EXPECT_FALSE(app.screen().shows(" Edit Player ")) << app.screen().dump();
    EXPECT_EQ(l.tmp.bytes("FRLMEMBR.DAT"), Bytes({2, "Bo", "Baker", 0, 0, 0.0f, 0}) +
                                                  Bytes({3, "Cy", "Cole", 1, 4, 0.5f, 1}) +
                                                  Bytes({1, "J.", "O'Neil-Ames", 1, 6, 1.5f, 2}));
}

TEST(EditPlayer, ANewIdTakesTheScoreFilesAndTeamLinesAlong) {
    League l;
    // Read before the program runs, since the files under the old number are gone afterwards.
    const std::string active = l.tmp.bytes("3.DAT"), archive = l.tmp.bytes("3B.DAT");
    Session app(l.tmp);
    OpenOn(app, 2);   // Cole
    app.type("57", key::Enter, key::Enter, key::Enter, key::Enter, key::Enter);
    EXPECT_FALSE(app.screen().shows(" Edit Player ")) << app.screen().dump();
    EXPECT_FALSE(l.tmp.has("3.DAT"));
    EXPECT_FALSE(l.tmp.has("3B.DAT"));
    EXPECT_EQ(l.tmp.bytes("57.DAT"), active);
    EXPECT_EQ(l.tmp.bytes("57B.DAT"), archive);
    EXPECT_EQ(l.tmp.bytes("FRLTEAMS.DAT"), "1 Ames Al 1\r\n1 Cole Cy 57\r\n");
    // The list is ordered by name, so Cole stays third although his number is now the highest.
    EXPECT_EQ(l.tmp.members().at(2).clocknum, 57);
}

TEST(EditPlayer, WhatANewPlayerMayNotBeIsRefusedAndTheFormComesBack) {
    struct Case {
        const char* what;
        std::vector<ft::Keys> keys;   // typed over Ames's form, from its first field
        const char* message;
    };
    // Each case spoils one thing and otherwise keeps Ames's own values, so the message can only
    // come from that check. All five fields are passed before the form is judged.
    const std::vector<Case> cases = {
        {"an I.D. in use", {"3", key::Enter, key::Enter, key::Enter, key::Enter, key::Enter},
         "This Player Number has already been assigned"},
        {"the names of another player", {key::Enter, "Bo", key::Enter, "Baker", key::Enter, key::Enter, key::Enter},
         "This is a duplicate record"},
        {"an I.D. whose score files are there", {"9", key::Enter, key::Enter, key::Enter, key::Enter, key::Enter},
         "Score files of that I.D. are on file already"},
        {"no I.D.", {"0", key::Enter, key::Enter, key::Enter, key::Enter, key::Enter}, "Not enough information entered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League l;
        l.tmp.write_scores(9, {Line(9)});   // left by a player deleted by hand
        const std::string before = l.tmp.bytes("FRLMEMBR.DAT");
        Session app(l.tmp);
        OpenOn(app, 0);
        for (const ft::Keys& k : c.keys) app.type({k});
        EXPECT_EQ(app.shown_for(c.message), 2000) << app.screen().dump();
        EXPECT_TRUE(app.screen().shows(" Edit Player ")) << "the form comes back to be corrected";
        app.type(key::Esc);
        EXPECT_EQ(l.tmp.bytes("FRLMEMBR.DAT"), before);
        // Ames had no score files, so none may appear under 1, and the stray 9.DAT must not be
        // taken over or removed.
        EXPECT_TRUE(l.tmp.has("1.DAT") == false && l.tmp.has("9.DAT"));
    }
}

TEST(RetagTeamLines, RewritesOnlyThePlayersLines) {
    const member_rec now = member(8, "Cy", "Cole");
    // I.D. 33 begins with a 3 but is compared whole, so Dyer's line stays. The damaged line passes
    // through, and the last line gains no line end.
    EXPECT_EQ(RetagTeamLines("1 Ames Al 1\r\n2 Cole Cy 3\r\ndamaged\r\n2 Dyer Di 33", 3, now),
              "1 Ames Al 1\r\n2 Cole Cy 8\r\ndamaged\r\n2 Dyer Di 33");
}

}  // namespace
