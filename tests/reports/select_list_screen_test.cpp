// The player selection of the class lists and pairings, driven through the
// whole program: the tick list, its bar moving on after each pick, the quiet
// ways out, the messages, and each report reaching the printer byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/records.h"
#include "ui/league.h"
#include "kit/kit.h"
#include "report_fixtures.h"
#include "data/reports/class_lists.h"
#include "data/reports/pairings.h"
#include "reports/select_list.h"
#include "ui/attributes.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;

constexpr unsigned char kDoubleTL = 0xC9, kDoubleBR = 0xBC;
constexpr unsigned char kCheck = 0xFB;
constexpr int kBars = 0x70;
constexpr const char* kTitle = " Select Players for Report ";
constexpr const char* kPrompt = "Press <ENTER> to begin printing... <ESC> to abort";

// Ames, Baker, Cole, Dunn, Evans in list order, their averages in another order.
const std::vector<member_rec> kFive = {
    member(11, "Al", "Ames", 1, 3.5f, 10),   member(22, "Bo", "Baker", 0, -1.25f, 14),
    member(333, "Cy", "Cole", 1, 7.0f, 2),   member(4, "Di", "Dunn", 1, 0.5f, 8),
    member(5, "Ed", "Evans", 1, 2.0f, 12),
};

ft::LeagueOptions Quiet() {
    ft::LeagueOptions o;
    o.setup.diag_flg = 0;
    return o;
}

// A league whose reports go to the file "printer.out" in a folder of its own
// (so the test can take the printer away by removing the folder).
struct Fixture {
    explicit Fixture(std::vector<member_rec> players = kFive) : tmp(std::move(players), {}, Quiet()) {
        std::filesystem::create_directory(tmp / "lp");
    }
    ft::SessionOptions options(const std::filesystem::path& printer = {}) const {
        ft::SessionOptions o = tmp.options();
        o.env = {{"FAIRPRN", (printer.empty() ? this->printer() : printer).string()}};
        return o;
    }
    std::filesystem::path printer() const { return tmp / "lp" / "printer.out"; }
    std::string printed() const { return ft::read_file(printer()); }
    bool anything_printed() const { return std::filesystem::exists(printer()); }
    void unplug() const { std::filesystem::remove_all(tmp / "lp"); }

    ft::TempLeague tmp;
};

// Opens the League Reports entry with this letter (B, C, F, V).
void Open(Session& app, char entry) {
    app.screen();
    app.type('L', entry);
}

// Inside row `n` of the tick window (the window starts at row 6).
int Row(int n) { return 7 + n; }

TEST(SelectList, TheTickWindowIsSizedByThePlayersAndTitled) {
    Fixture f;
    Session app(f.options());
    Open(app, 'B');
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.ch(6, 42), kDoubleTL) << s.dump();
    EXPECT_EQ(s.ch(12, 77), kDoubleBR) << s.dump();   // five players: rows 6 to 12
    const auto title = s.row(6).find(kTitle);
    ASSERT_NE(title, std::string::npos) << s.dump();
    EXPECT_LT(title, 46u);   // at the left of the border
    EXPECT_EQ(s.attr(6, static_cast<int>(title) + 1), 0x1E);
    EXPECT_EQ(s.text(Row(0), 43, 11), "   Ames, Al");
    EXPECT_EQ(s.text(Row(4), 43, 12), "   Evans, Ed");
    EXPECT_EQ(s.attr(Row(0), 43), kBars);
}

TEST(SelectList, EachPickTicksOrUnticksAndTheBarMovesOn) {
    Fixture f;
    Session app(f.options());
    Open(app, 'B');
    app.screen();
    const std::size_t tones_before = app.tones().size();
    app.type(key::Enter);
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.ch(Row(0), 44), kCheck) << s.dump();
        EXPECT_EQ(s.text(Row(0), 45, 8), " Ames, A");
        EXPECT_EQ(s.attr(Row(1), 43), kBars);
        EXPECT_NE(s.attr(Row(0), 43), kBars);
    }
    // The window opened again, with its chirp.
    EXPECT_GT(app.tones().size(), tones_before);
    app.type(key::Enter);
    EXPECT_EQ(app.screen().ch(Row(1), 44), kCheck);
    EXPECT_EQ(app.screen().attr(Row(2), 43), kBars);
    // Back up to Ames and pick him again: the tick goes, the bar moves on.
    app.type(key::Up, key::Up, key::Enter);
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.ch(Row(0), 44), ' ') << s.dump();
        EXPECT_EQ(s.ch(Row(1), 44), kCheck);
        EXPECT_EQ(s.attr(Row(1), 43), kBars);
    }
    // The last player: the bar stays on him.
    app.type(key::End, key::Enter);
    EXPECT_EQ(app.screen().ch(Row(4), 44), kCheck);
    EXPECT_EQ(app.screen().attr(Row(4), 43), kBars);
}

TEST(SelectList, ALongListScrollsAndTheBarFollowsThePick) {
    std::vector<member_rec> players;
    for (int i = 0; i < 15; ++i) {
        std::string last = "Player";
        last += static_cast<char>('A' + i);
        players.push_back(member(i + 1, "Al", last));
    }
    Fixture f(players);
    Session app(f.options());
    Open(app, 'F');
    EXPECT_EQ(app.screen().ch(18, 77), kDoubleBR);   // twelve or more: rows 6 to 18
    for (int i = 0; i < 11; ++i) app.type(key::Down);
    app.type(key::Enter);   // PlayerL, the twelfth
    const ft::Screen& s = app.screen();
    // The bar is on the thirteenth, the last row of the window.
    EXPECT_EQ(s.text(Row(10), 43, 14), "   PlayerM, Al") << s.dump();
    EXPECT_EQ(s.attr(Row(10), 43), kBars);
    EXPECT_EQ(s.text(Row(9), 43, 14), std::string(" ") + char(kCheck) + " PlayerL, Al");
}

TEST(SelectList, EscWithNobodyTickedPrintsNothingAndShowsNothing) {
    const std::vector<std::vector<ft::Keys>> ways = {
        {key::Esc},
        {key::Enter, key::Up, key::Enter, key::Esc},   // ticked, then unticked
    };
    for (const auto& keys : ways) {
        Fixture f;
        Session app(f.options());
        Open(app, 'C');
        for (const ft::Keys& k : keys) app.type({k});
        const ft::Screen& s = app.screen();
        EXPECT_FALSE(s.shows(kTitle)) << s.dump();
        EXPECT_TRUE(s.shows("A,B,C,D,E List")) << s.dump();   // the pull-down again
        for (const ft::Frame& frame : app.frames()) {
            EXPECT_FALSE(frame.screen.shows(kPrompt));
            EXPECT_FALSE(frame.screen.shows("found"));
        }
        EXPECT_FALSE(f.anything_printed());
    }
}

TEST(SelectList, EscAtThePaperPromptPrintsNothing) {
    Fixture f;
    Session app(f.options());
    Open(app, 'B');
    app.type(key::Enter, key::Esc);
    const ft::Screen& s = app.screen();
    EXPECT_TRUE(s.shows(kPrompt)) << s.dump();
    EXPECT_TRUE(s.shows(" Position paper in printer "));
    app.type(key::Esc);
    EXPECT_FALSE(app.screen().shows(kPrompt));
    EXPECT_FALSE(f.anything_printed());
}

// Four of five ticked, out of average order: one class each, lowest average
// first, Cole left out; the date and time as the clock stands at Enter.
TEST(SelectList, TheAbcdListPrintsTheTickedPlayersSortedByAverage) {
    Fixture f;
    Session app(f.options());
    Open(app, 'B');
    app.type(key::Enter, key::Enter, key::Down, key::Enter, key::Enter, key::Esc);
    ASSERT_TRUE(app.screen().shows(kPrompt));
    app.set_time(text::LocalTime{2026, 3, 1, 9, 5, 7, 0});
    app.type(key::Enter);
    app.screen();
    auto cls = [](char letter) {
        return std::string("\r\n              The Fairlog - ABCD Player List\r\n") +
               "                    " + letter + "  Players - March 1, 2026   09:05:07\r\n\r\n" +
               "          Name                   Player #  Points  Avg\r\n\r\n";
    };
    EXPECT_EQ(f.printed(), cls('A') + fixtures::row("Baker, Bo", "       22   14   -1.25") +
                               cls('B') + fixtures::row("Dunn, Di", "        4    8   +0.50") +
                               cls('C') + fixtures::row("Evans, Ed", "        5   12   +2.00") +
                               cls('D') + fixtures::row("Ames, Al", "       11   10   +3.50") + "\f");
}

// Every entry of the League Reports menu prints its own report of the same
// players, sorted lowest average first (the reports' bytes are tested on their
// own; here they must arrive whole, for the right entry and the right players).
TEST(SelectList, EachEntryPrintsItsReport) {
    static const text::LocalTime kAt{2026, 3, 1, 9, 5, 7, 0};
    using List = std::vector<const member_rec*>;
    struct Case {
        char entry;
        std::string (*text)(const List&);
    };
    const Case cases[] = {
        {'B', [](const List& l) { return reports::abcd_list_text(l, 4, "The Fairlog", kAt); }},
        {'C', [](const List& l) { return reports::abcd_list_text(l, 5, "The Fairlog", kAt); }},
        {'F', [](const List& l) { return reports::foursome_list_text(l, "The Fairlog", kAt); }},
        {'V', [](const List& l) { return reports::fivesome_list_text(l, "The Fairlog", kAt); }},
    };
    const List sorted = {&kFive[1], &kFive[3], &kFive[4], &kFive[0], &kFive[2]};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Fixture f;
        Session app(f.options());
        Open(app, c.entry);
        for (int i = 0; i < 5; ++i) app.type(key::Enter);
        app.type(key::Esc);
        app.set_time(kAt);
        app.type(key::Enter);
        app.screen();
        EXPECT_EQ(f.printed(), c.text(sorted));
    }
}

// The pairings count the players first: too few shows the count's message and
// never reaches the printer, even one that went away at the prompt.
TEST(SelectList, TooFewPlayersForAGroupAreToldBeforeThePrinter) {
    struct Case {
        char entry;
        int ticks;
        const char* message;
    };
    const Case cases[] = {
        {'F', 3, "Not enough players have been selected"},
        {'V', 4, "Not enough members have been selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Fixture f;
        Session app(f.options());
        Open(app, c.entry);
        for (int i = 0; i < c.ticks; ++i) app.type(key::Enter);
        app.type(key::Esc);
        ASSERT_TRUE(app.screen().shows(kPrompt));
        f.unplug();
        app.type(key::Enter);
        app.screen();
        EXPECT_EQ(app.shown_for(c.message), 3000);
        EXPECT_EQ(app.shown_for("Printer fault"), 0);
        EXPECT_FALSE(app.screen().shows(kPrompt));
        EXPECT_FALSE(f.anything_printed());
    }
}

// The printer is tested before the list and again once Enter is pressed.
TEST(SelectList, APrinterNotReadyIsToldAndNothingPrints) {
    {
        Fixture f;
        Session app(f.options(f.tmp / "gone" / "lp"));
        Open(app, 'B');
        app.screen();
        EXPECT_EQ(app.shown_for("Printer fault detected... check printer"), 3000);
        EXPECT_FALSE(app.screen().shows(kTitle));
    }
    for (char entry : {'B', 'C', 'F', 'V'}) {
        SCOPED_TRACE(entry);
        Fixture f;
        Session app(f.options());
        Open(app, entry);
        for (int i = 0; i < 5; ++i) app.type(key::Enter);
        app.type(key::Esc);
        f.unplug();
        app.type(key::Enter);
        app.screen();
        EXPECT_EQ(app.shown_for("Printer fault detected... check printer"), 3000);
        EXPECT_FALSE(app.screen().shows(kPrompt));
        EXPECT_FALSE(f.anything_printed());
    }
}

TEST(SelectList, NoPlayersOnFile) {
    Fixture f(std::vector<member_rec>{});
    Session app(f.options());
    Open(app, 'V');
    app.screen();
    EXPECT_EQ(app.shown_for("No Members found on file"), 3000);
    EXPECT_FALSE(app.screen().shows(kTitle));
}

TEST(SelectList, AnUnknownReportIsRefusedAfterThePrompt) {
    Fixture f;
    Session app(
        [] {
            InitColors();
            league.members = kFive;
            BuildSelectList(7);
            bool clear = true;
            for (const member_rec& m : league.members) clear = clear && m.other_info == 0;
            kit::terminal().exit_program(clear && whandle() == 0 ? 40 : 41);
        },
        f.options());
    app.type(key::Enter, key::Esc, key::Enter);
    EXPECT_EQ(app.exit_status(), 40);
    EXPECT_EQ(app.shown_for("Wrong Parameter passed to list function"), 2000);
    EXPECT_FALSE(f.anything_printed());
}

}  // namespace
