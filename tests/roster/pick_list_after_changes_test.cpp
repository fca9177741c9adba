// The player pick lists after the league has changed, in one run of the whole
// program: the roster dialogs make their entries as they show them, and score
// entry's list is kept from one opening to the next, so every way the
// league's players change (edited, added, deleted, an undo reloading the
// lists) must show at the next opening of either, and the marks a dialog
// wrote into its list (team marks) must not.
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

constexpr int kWidth = 34;

// The entries of the pick window whose inside starts at (top, left): one row
// per player, the window's border below the last.
std::vector<std::string> Entries(const ft::Screen& s, int top, int left) {
    std::vector<std::string> rows;
    for (int r = top; r < 24 && s.ch(r, left - 1) == 0xBA; ++r) rows.push_back(s.text(r, left, kWidth));
    return rows;
}

// Roster, Change Player Status: read and left with Esc.
std::vector<std::string> StatusList(Session& app) {
    app.type('R', 'C');
    std::vector<std::string> rows = Entries(app.screen(), 11, 13);
    app.type(key::Esc, key::Esc);
    app.screen();
    return rows;
}

// Score entry's player list: read and left with Esc.
std::vector<std::string> CardList(Session& app) {
    app.type('S');
    std::vector<std::string> rows = Entries(app.screen(), 7, 36);
    app.type(key::Esc);
    app.screen();
    return rows;
}

std::string Row(const std::string& entry) { return entry + std::string(kWidth - entry.size(), ' '); }

std::vector<std::string> Rows(std::initializer_list<const char*> entries) {
    std::vector<std::string> out;
    for (const char* e : entries) out.push_back(Row(e));
    return out;
}

// Both lists, each opened and left.
void ExpectBoth(Session& app, const std::vector<std::string>& rows, const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(StatusList(app), rows) << app.screen().dump();
    EXPECT_EQ(CardList(app), rows) << app.screen().dump();
}

TEST(PickListAfterChanges, EveryChangeOfThePlayersShowsAtTheNextOpening) {
    ft::TempLeague tmp({member(1, "Al", "Ames", 1, 1.5f, 6, 2), member(2, "Bo", "Baker", 0, 0.0f, 0, 0),
                        member(3, "Cy", "Cole", 1, 0.5f, 4, 1)},
                       {ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})},
                       roster_test::Diagnostics(false));
    tmp.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n2 Cole Cy 3\r\n");
    Session app(tmp);
    app.screen();
    ExpectBoth(app, Rows({"   Ames, Al", "   Baker, Bo", "   Cole, Cy"}), "at the start");

    // Edited: Ames becomes Zeta and moves to the end of the list.
    app.type('R', 'E', key::Enter);
    app.type(key::Enter, "Al", key::Enter, "Zeta", key::Enter, key::Enter, key::Enter);
    app.type(key::Esc);
    ExpectBoth(app, Rows({"   Baker, Bo", "   Cole, Cy", "   Zeta, Al"}), "after the edit");

    // A status changed: the names stay as they are.
    app.type('R', 'C', key::Down, key::Enter, 'Y', key::Esc);
    ExpectBoth(app, Rows({"   Baker, Bo", "   Cole, Cy", "   Zeta, Al"}), "after the status change");

    // Added: one more entry, in his place.
    app.type('R', 'A', key::Enter, "Dan", key::Enter, "Dyer", key::Enter, "y", key::Enter, "4", key::Enter,
             key::Esc, key::Esc);
    ExpectBoth(app, Rows({"   Baker, Bo", "   Cole, Cy", "   Dyer, Dan", "   Zeta, Al"}), "after the player added");

    // Team marks written into the team dialog's list stay in that dialog.
    app.type('T', 'D');
    ASSERT_TRUE(app.screen().shows(" 2\xB3" "Cole, Cy")) << app.screen().dump();
    app.type(key::Esc, 'N', key::Esc);
    ExpectBoth(app, Rows({"   Baker, Bo", "   Cole, Cy", "   Dyer, Dan", "   Zeta, Al"}), "after the team dialog");

    // Deleted: the entry goes and the window closes up.
    app.type('R', 'D', key::Down, key::Enter, key::Enter, key::Esc);
    ExpectBoth(app, Rows({"   Baker, Bo", "   Dyer, Dan", "   Zeta, Al"}), "after the deletion");

    // The deletion undone: the lists are read back from the files.
    app.type('O', 'U');
    if (app.screen().shows(" Take Back The Undo ")) app.type('N');
    app.type('Y', key::Esc);
    ExpectBoth(app, Rows({"   Baker, Bo", "   Cole, Cy", "   Dyer, Dan", "   Zeta, Al"}), "after the undo");
}

}  // namespace
