// The player pick list after the league has changed, in one run of the whole
// program: the list a dialog opens is kept for the next one, so every way the
// league's players change (edited, added, deleted, an undo reloading the
// lists) must show at the next opening, and the marks a dialog wrote into its
// list (team marks) must not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/keys.h"
#include "roster_fixture.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;

// The Change Player Status list: its window's inside starts at row 11,
// column 13, 34 columns wide, one row per player, the border below the last.
constexpr int kFirstRow = 11, kLeftCol = 13, kWidth = 34;

std::string Row(const std::string& entry) { return entry + std::string(kWidth - entry.size(), ' '); }

// Opens Roster, Change Player Status, reads every entry and leaves with Esc.
std::vector<std::string> StatusList(Session& app) {
    app.type('R', 'C');
    const ft::Screen& s = app.screen();
    std::vector<std::string> rows;
    for (int r = kFirstRow; r < 24 && s.ch(r, kLeftCol - 1) == 0xBA; ++r) rows.push_back(s.text(r, kLeftCol, kWidth));
    app.type(key::Esc, key::Esc);
    app.screen();
    return rows;
}

std::vector<std::string> Rows(std::initializer_list<const char*> entries) {
    std::vector<std::string> out;
    for (const char* e : entries) out.push_back(Row(e));
    return out;
}

TEST(PickListAfterChanges, EveryChangeOfThePlayersShowsAtTheNextOpening) {
    ft::TempLeague tmp({member(1, "Al", "Ames", 1, 1.5f, 6, 2), member(2, "Bo", "Baker", 0, 0.0f, 0, 0),
                        member(3, "Cy", "Cole", 1, 0.5f, 4, 1)},
                       {}, roster_test::Diagnostics(false));
    tmp.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n2 Cole Cy 3\r\n");
    Session app(tmp);
    app.screen();
    ASSERT_EQ(StatusList(app), Rows({"   Ames, Al", "   Baker, Bo", "   Cole, Cy"})) << app.screen().dump();

    // Edited: Ames becomes Zeta and moves to the end of the list.
    app.type('R', 'E', key::Enter);
    app.type(key::Enter, "Al", key::Enter, "Zeta", key::Enter, key::Enter, key::Enter);
    app.type(key::Esc);
    EXPECT_EQ(StatusList(app), Rows({"   Baker, Bo", "   Cole, Cy", "   Zeta, Al"})) << app.screen().dump();

    // A status changed: the names stay as they are.
    app.type('R', 'C', key::Down, key::Enter, 'Y', key::Esc);
    EXPECT_EQ(StatusList(app), Rows({"   Baker, Bo", "   Cole, Cy", "   Zeta, Al"}));

    // Added: one more entry, in his place.
    app.type('R', 'A', key::Enter, "Dan", key::Enter, "Dyer", key::Enter, "y", key::Enter, "4", key::Enter,
             key::Esc, key::Esc);
    EXPECT_EQ(StatusList(app), Rows({"   Baker, Bo", "   Cole, Cy", "   Dyer, Dan", "   Zeta, Al"}))
        << app.screen().dump();

    // Team marks written into the team dialog's list stay in that dialog.
    app.type('T', 'D');
    ASSERT_TRUE(app.screen().shows(" 2\xB3" "Cole, Cy")) << app.screen().dump();
    app.type(key::Esc, 'N', key::Esc);
    EXPECT_EQ(StatusList(app), Rows({"   Baker, Bo", "   Cole, Cy", "   Dyer, Dan", "   Zeta, Al"}))
        << app.screen().dump();

    // Deleted: the entry goes and the window closes up.
    app.type('R', 'D', key::Down, key::Enter, key::Enter, key::Esc);
    EXPECT_EQ(StatusList(app), Rows({"   Baker, Bo", "   Dyer, Dan", "   Zeta, Al"})) << app.screen().dump();

    // The deletion undone: the lists are read back from the files.
    app.type('O', 'U');
    if (app.screen().shows(" Take Back The Undo ")) app.type('N');
    app.type('Y', key::Esc);
    EXPECT_EQ(StatusList(app), Rows({"   Baker, Bo", "   Cole, Cy", "   Dyer, Dan", "   Zeta, Al"}))
        << app.screen().dump();
}

}  // namespace
