// League Reports, Entry Codes through the whole program: the night switched
// on, the pairing sheets printing each group's code (kept in FAIRCODE.DAT
// through the change log), the report of the night's codes, and a league that
// never switches a night on printing its sheets as it always has.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/entry_codes.h"
#include "data/file_names.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;

constexpr const char* kPrompt = "Press <ENTER> to begin printing... <ESC> to abort";

struct Fixture {
    Fixture() : tmp(Eight(), {}, Quiet()) {}
    static std::vector<member_rec> Eight() {
        std::vector<member_rec> players;
        for (int i = 0; i < 8; ++i)
            players.push_back(member(100 + i, "Al", std::string("Player") + static_cast<char>('A' + i), 1,
                                     static_cast<float>(i), 10));
        return players;
    }
    static ft::LeagueOptions Quiet() {
        ft::LeagueOptions o;
        o.setup.diag_flg = 0;
        return o;
    }
    ft::SessionOptions options() const {
        ft::SessionOptions o = tmp.options();
        o.env = {{"FAIRPRN", (tmp / "printer.out").string()}};
        return o;
    }
    std::string printed() const { return ft::read_file(tmp / "printer.out"); }
    ft::TempLeague tmp;
};

// Every player ticked, then the foursome list printed.
void PrintFoursomes(Session& app) {
    app.type('L', 'F');
    for (int i = 0; i < 8; ++i) app.type(key::Enter);
    app.type(key::Esc);
    ASSERT_TRUE(app.screen().shows(kPrompt)) << app.screen().dump();
    app.type(key::Enter);
    app.screen();
    app.type(key::Esc);   // the League pull-down closes
}

std::vector<std::string> PrintedCodes(const std::string& text) {
    std::vector<std::string> codes;
    const std::regex line("Phone entry code: ([2-9A-Z]{5})-([2-9A-Z]{5})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        codes.push_back((*it)[1].str() + (*it)[2].str());
    return codes;
}

TEST(EntryCodesScreen, ANightSwitchedOnGivesEachGroupOfItsSheetsACode) {
    Fixture f;
    Session app(f.options());
    app.screen();
    app.type('L', 'E');
    ASSERT_TRUE(app.screen().shows(" Use Entry Codes Tonight? ")) << app.screen().dump();
    app.type(key::Enter);
    EXPECT_GT(app.shown_for("Tonight's pairing sheets print each group's code"), 2500);
    EXPECT_EQ(f.tmp.bytes(kEntryCodesName), "07-04-1990\r\n");
    app.type('E');
    EXPECT_GT(app.shown_for("No group has a code yet - print tonight's pairings"), 2500);
    app.type(key::Esc);

    PrintFoursomes(app);
    const std::string first = f.printed();
    const std::vector<std::string> codes = PrintedCodes(first);
    ASSERT_EQ(codes.size(), 2u) << first;
    EXPECT_NE(codes[0], codes[1]);
    const std::vector<entry_codes::Line> lines = entry_codes::parse(f.tmp.bytes(kEntryCodesName));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].code, codes[0]);
    EXPECT_EQ(lines[1].players, (std::vector<std::int32_t>{100, 103, 104, 107}));
    EXPECT_EQ(lines[2].code, codes[1]);

    // The same sheet again: the same codes, nothing new written.
    const std::string file = f.tmp.bytes(kEntryCodesName);
    PrintFoursomes(app);
    EXPECT_EQ(PrintedCodes(f.printed().substr(first.size())), codes);
    EXPECT_EQ(f.tmp.bytes(kEntryCodesName), file);

    // The night's report lists them.
    const std::size_t before = f.printed().size();
    app.type('L', 'E');
    ASSERT_TRUE(app.screen().shows(kPrompt)) << app.screen().dump();
    app.type(key::Enter);
    app.screen();
    const std::string report = f.printed().substr(before);
    EXPECT_NE(report.find("The Fairlog - Entry Codes"), std::string::npos) << report;
    EXPECT_EQ(PrintedCodes(report), codes);

    // The codes were a change of the change log: Undo takes them back.
    app.type(key::Esc, 'O', 'U');
    ASSERT_TRUE(app.screen().shows("Entry codes for 07-04-1990: 2 groups")) << app.screen().dump();
    app.type('Y');
    app.screen();
    EXPECT_EQ(f.tmp.bytes(kEntryCodesName), "07-04-1990\r\n");
}

TEST(EntryCodesScreen, ALeagueThatDoesNotUsePhonesPrintsItsSheetsAsAlways) {
    Fixture with, without;
    {
        Session app(without.options());
        app.screen();
        PrintFoursomes(app);
    }
    EXPECT_FALSE(without.tmp.has(kEntryCodesName));
    EXPECT_EQ(without.printed().find("Phone entry code"), std::string::npos);
    EXPECT_NE(without.printed().find("Foursome List"), std::string::npos);
    // Esc at the question: nothing switched on either.
    Session app(with.options());
    app.screen();
    app.type('L', 'E');
    ASSERT_TRUE(app.screen().shows(" Use Entry Codes Tonight? "));
    app.type(key::Esc);
    app.screen();
    EXPECT_FALSE(with.tmp.has(kEntryCodesName));
}

}  // namespace
