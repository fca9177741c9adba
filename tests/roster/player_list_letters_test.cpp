// Every list of players finds a player by the first letter of his last name,
// looking past the mark area its entries begin with: Delete, Change Status,
// Edit A Player, the histories, Scores, Define a Team.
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

// The text of the bar in the list: the run of cells in the bar's colour on
// the row that shows `name` ("" when that row is not under the bar).
bool UnderBar(const ft::Screen& s, const std::string& name) {
    for (int r = 0; r < kit::kRows; ++r) {
        const std::size_t at = s.row(r).find(name);
        if (at != std::string::npos) return s.attr(r, static_cast<int>(at)) == 0x70;
    }
    return false;
}

TEST(PlayerLists, ALetterJumpsToTheNextLastNameStartingWithIt) {
    struct Case {
        const char* list;
        std::vector<ft::Keys> open;
    };
    const std::vector<Case> cases = {
        {"Delete A Player", {'R', 'D'}},
        {"Change Player Status", {'R', 'C'}},
        {"Edit A Player", {'R', 'E'}},
        {"PlaYer History", {'R', 'Y'}},
        {"Scores", {'S'}},
        {"Define a Team", {'T', 'D', '1', key::Enter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        ft::TempLeague tmp({member(1, "Al", "Ames"), member(2, "Bo", "Baker"), member(3, "Zed", "Bell"),
                            member(4, "Cy", "Wolfe"), member(5, "Di", "Zeta")},
                           {ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})},
                           roster_test::Diagnostics(false));
        Session app(tmp);
        app.screen();
        for (const ft::Keys& k : c.open) app.type(k);
        ASSERT_TRUE(UnderBar(app.screen(), "Ames, Al")) << app.screen().dump();
        app.type('b');
        EXPECT_TRUE(UnderBar(app.screen(), "Baker, Bo")) << app.screen().dump();
        app.type('B');
        EXPECT_TRUE(UnderBar(app.screen(), "Bell, Zed")) << app.screen().dump();
        app.type('z');   // Zed is a first name: the last name Zeta is found
        EXPECT_TRUE(UnderBar(app.screen(), "Zeta, Di")) << app.screen().dump();
        app.type('w');
        EXPECT_TRUE(UnderBar(app.screen(), "Wolfe, Cy")) << app.screen().dump();
    }
}

}  // namespace
