// Each printed report of the rosters, rankings and course ranking, reached
// through the menus of the whole program: where it tests the printer, the
// fault message it shows and for how long, the paper prompt and the keys it
// takes, and the report reaching the printer file exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/reports/course_ranking.h"
#include "data/reports/rankings.h"
#include "data/reports/rosters.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::course;
using ft::member;
using ft::Session;

constexpr const char* kPrompt = "Press <ENTER> to begin printing... <ESC> to abort";
constexpr const char* kPaperTitle = " Position paper in printer ";
constexpr int kBorders = 0x1E;

struct Variant {
    const char* name;
    char bar, entry;         // the menu letters that start it
    const char* fault;       // its message for a printer that is not ready
    long long fault_ms;
    bool tests_first;        // the printer is tested before the prompt
    std::string (*report)(const League&);   // the bytes it prints
};

const std::vector<member_rec> kPlayers = {member(7, "Carl", "Adams", 0, -0.5f, 4),
                                          member(1234, "John", "Smith", 1, 3.5f, 12)};
const std::vector<course_rec> kCourses = {course("Lakeside", 68.2f), course("North Nine", 71.5f)};

const Variant kVariants[] = {
    {"FullRoster", 'R', 'F', "Printer fauld detected... check printer", 2000, false,
     [](const League& l) { return reports::roster_text(l, reports::kEveryPlayer, "The Fairlog"); }},
    {"LeagueRoster", 'R', 'L', "Printer fauld detected... check printer", 2000, false,
     [](const League& l) { return reports::roster_text(l, reports::kLeagueMembers, "The Fairlog"); }},
    {"PointsList", 'L', 'P', "Printer fault detected... check printer", 3000, true,
     [](const League& l) { return reports::rank_list_text(l, reports::kPointsRanking, "The Fairlog"); }},
    {"AverageList", 'L', 'A', "Printer fault detected... check printer", 3000, true,
     [](const League& l) { return reports::rank_list_text(l, reports::kAverageRanking, "The Fairlog"); }},
    {"CourseRanking", 'C', 'C', "Printer fault detected... check printer", 3000, true,
     [](const League& l) { return reports::course_ranking_text(l, "The Fairlog"); }},
};

class PrintVariant : public ::testing::TestWithParam<Variant> {
protected:
    ft::TempLeague tmp{kPlayers, kCourses};

    ft::SessionOptions WithPrinter(const std::string& fairprn) const {
        ft::SessionOptions o = tmp.options();
        o.env.push_back({"FAIRPRN", fairprn});
        return o;
    }
    // Starts the report from the menus.
    static void Open(Session& app, const Variant& v) {
        app.screen();
        app.type(v.bar, v.entry);
    }
    std::string Expected(const Variant& v) const {
        League l;
        l.members = kPlayers;
        l.courses = kCourses;
        return v.report(l);
    }
};

TEST_P(PrintVariant, APrinterNotReadyGetsTheReportsOwnMessageAtItsPlace) {
    const Variant& v = GetParam();
    for (const std::string& fairprn :
         {(tmp / "gone" / "lp").string(), std::string("|fairlog-no-such-printer -d office")}) {
        SCOPED_TRACE(fairprn);
        Session app(WithPrinter(fairprn));
        Open(app, v);
        if (!v.tests_first) {
            // The rosters ask for paper first and test once Enter is pressed.
            ASSERT_TRUE(app.screen().shows(kPrompt)) << app.screen().dump();
            EXPECT_EQ(app.shown_for(v.fault), 0);
            app.type(key::Enter);
        }
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for(v.fault), v.fault_ms);
        if (v.tests_first) {
            EXPECT_EQ(app.shown_for(kPrompt), 0);
        }
        // Back at the menu with nothing of the report left on screen.
        EXPECT_FALSE(s.shows(kPrompt)) << s.dump();
        EXPECT_FALSE(s.shows(v.fault)) << s.dump();
        EXPECT_TRUE(app.running());
        EXPECT_FALSE(std::filesystem::exists(tmp / "gone"));
    }
}

TEST_P(PrintVariant, ThePromptTakesOnlyEnterOrEscAndEscPrintsNothing) {
    const Variant& v = GetParam();
    Session app(WithPrinter((tmp / "out.prn").string()));
    Open(app, v);
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(16, 14, 49), kPrompt) << s.dump();
    const auto title = s.row(15).find(kPaperTitle);
    ASSERT_NE(title, std::string::npos) << s.dump();
    EXPECT_LT(title, 15u);
    EXPECT_EQ(s.attr(15, static_cast<int>(title)), kBorders);
    const std::string before = s.dump();
    app.type('x', ' ', 'Y', 'q', key::Down, key::Left, key::Tab);
    EXPECT_EQ(app.screen().dump(), before);
    app.type(key::Esc);
    EXPECT_FALSE(app.screen().shows(kPrompt)) << app.screen().dump();
    EXPECT_FALSE(tmp.has("out.prn"));

    // Chosen again, Enter prints the report once, and the screen is the menu's.
    app.type(key::Enter);
    ASSERT_TRUE(app.screen().shows(kPrompt)) << app.screen().dump();
    app.type(key::Enter);
    const ft::Screen& after = app.screen();
    EXPECT_FALSE(after.shows(kPrompt)) << after.dump();
    EXPECT_FALSE(after.shows("Now printing")) << after.dump();
    EXPECT_FALSE(after.shows("Diagnostic Window")) << after.dump();
    EXPECT_EQ(tmp.bytes("out.prn"), Expected(v));
    EXPECT_EQ(app.shown_for(v.fault), 0);
}

INSTANTIATE_TEST_SUITE_P(Reports, PrintVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
