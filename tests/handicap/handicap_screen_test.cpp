// Handicaps through the whole program, as a secretary uses them: a course's
// handicap data entered, handicaps turned on, a season of cards, the Handicap
// List and the Handicap Record printed byte for byte, Undo of the rules and
// of a card; and the replay at turn-on against the same season entered with
// handicaps on, card for card.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"
#include "data/handicap/basis.h"
#include "data/handicap/player_record.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::course;
using ft::member;
using ft::Session;

const course_rec kNorth = course("North Nine", 35.3f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const course_rec kSouth = course("South Nine", 36.1f, {5, 4, 4, 3, 4, 4, 5, 3, 4});

ft::LeagueOptions Quiet() {
    ft::LeagueOptions o;
    o.setup.diag_flg = 0;
    return o;
}

struct League {
    ft::TempLeague tmp{{member(7, "Carl", "Adams"), member(12, "Dan", "Baker"), member(56789, "Al", "Young")},
                       {kNorth, kSouth},
                       Quiet()};
    ft::SessionOptions options() const {
        ft::SessionOptions o = tmp.options();
        o.start = {2026, 5, 30, 18, 0, 0};
        return o;
    }
};

// Courses, Handicap Data for the first course: slope 121 and the nine's
// 18-hole stroke indexes, all odd, saved.
void EnterNorthData(Session& app) {
    app.type('C', 'H');
    ASSERT_TRUE(app.screen().shows("North Nine")) << app.screen().dump();
    app.type(key::Enter);
    ASSERT_TRUE(app.screen().shows(" Handicap Data ")) << app.screen().dump();
    app.type("121", key::Enter);
    for (const char* index : {"5", "17", "1", "9", "13", "3", "15", "7", "11"}) app.type(index, key::Enter);
    ASSERT_TRUE(app.screen().shows(" Save Handicap Data ")) << app.screen().dump();
    app.type('Y', key::Esc);
    app.screen();
}

// Options, Set-up, Handicap Rules: on, the rest as proposed; the replay's
// window answered with Yes.
void TurnOn(Session& app) {
    app.type('O', 'S', 'R');
    ASSERT_TRUE(app.screen().shows(" Handicap Rules ")) << app.screen().dump();
    app.type('Y', key::Enter, key::Enter, key::Enter, key::Enter);
    // The basis is stamped at once: this is the time it shows.
    app.set_time({2026, 5, 30, 18, 0, 0});
    app.type(key::Enter);
    ASSERT_TRUE(app.screen().shows(" Turn Handicaps On ")) << app.screen().dump();
    app.type('Y');
    app.type(key::Esc, key::Esc);
    app.screen();
}

struct CardKeys {
    int player;        // place in the player list
    int course;        // place in the course list
    const char* holes; // nine digits
    text::LocalTime when;
};

// Scores: the player, the course, the nine strokes, Yes, a league card.
void Card(Session& app, const CardKeys& c) {
    app.type('S');
    for (int i = 0; i < c.player; ++i) app.type(key::Down);
    app.type(key::Enter);
    for (int i = 0; i < c.course; ++i) app.type(key::Down);
    app.type(key::Enter);
    for (const char* h = c.holes; *h; ++h) app.type(*h, key::Enter);
    app.type('Y');
    app.set_time(c.when);
    app.type('Y');
    app.type(key::Esc);
    app.screen();
}

// The season: Adams five cards (an index from the third; the fifth's first
// hole of 9 counts net double bogey), Baker two (no index yet), Young none.
const std::vector<CardKeys> kSeason = {
    {0, 0, "554655546", {2026, 6, 1, 18, 10, 0}},   // 45
    {1, 1, "555455645", {2026, 6, 1, 18, 20, 0}},   // Baker 44 on South
    {0, 0, "654655546", {2026, 6, 8, 18, 10, 0}},   // 46
    {1, 1, "545455645", {2026, 6, 8, 18, 20, 0}},   // Baker 43
    {0, 1, "655455645", {2026, 6, 15, 18, 10, 0}},  // 45 on South
    {0, 0, "543544435", {2026, 6, 22, 18, 10, 0}},  // 37
    {0, 0, "943544435", {2026, 6, 29, 18, 10, 0}},  // 41, the 9 counts 6
};

// Prints the Handicap List on the first course and returns what the printer got.
std::string PrintList(Session& app, const ft::TempLeague& tmp) {
    const std::string before = tmp.bytes("FAIRLOG.PRN");
    app.type('L', 'H');
    EXPECT_TRUE(app.screen().shows("North Nine")) << app.screen().dump();
    app.type(key::Enter);
    EXPECT_TRUE(app.screen().shows("Press <ENTER>")) << app.screen().dump();
    app.type(key::Enter);
    app.type(key::Esc);
    app.screen();
    return tmp.bytes("FAIRLOG.PRN").substr(before.size());
}

std::string PrintRecord(Session& app, const ft::TempLeague& tmp, int player) {
    const std::string before = tmp.bytes("FAIRLOG.PRN");
    app.type('R', 'H');
    for (int i = 0; i < player; ++i) app.type(key::Down);
    app.type(key::Enter);
    EXPECT_TRUE(app.screen().shows("Press <ENTER>")) << app.screen().dump();
    app.type(key::Enter);
    app.type(key::Esc);
    app.screen();
    return tmp.bytes("FAIRLOG.PRN").substr(before.size());
}

const std::string kList =
    "                The Fairlog - Handicap List\r\n"
    "          Handicap index (league, nine holes)\r\n"
    "          Course handicap on North Nine\r\n"
    "          Rating 35.3, par 36, slope 121\r\n"
    "\r\n"
    "          Name                   Player #   Index  Course Hcp  Scores\r\n"
    "\r\n"
    "Adams, Carl                             7     1.6           1       5\r\n"
    "Baker, Dan                             12      --          --       2\r\n"
    "Young, Al                           56789      --          --       0\r\n"
    "\f";

const std::string kRecordHead =
    "                The Fairlog - Handicap Record\r\n"
    "          Adams, Carl (I.D. 7)\r\n"
    "          Handicap index (league, nine holes): 1.6, 5 scores on record\r\n"
    "          Allowance 95%, 20 recent scores considered, caps on, reduction on\r\n"
    "\r\n"
    "  #  Date        Course               Gross  Hcp  Net  Adj Rating Slope   Diff \r\n"
    "\r\n";

std::string RecordRows(char kind) {
    const std::string k(1, kind);
    return "  1" + k + " 06-01-2026  North Nine              45   --   --   45   35.3   121    9.1 \r\n"
           "      no index yet, par + 5 a hole at most; 1 score on record, 3 needed for an\r\n"
           "        index\r\n"
           "  2" + k + " 06-08-2026  North Nine              46   --   --   46   35.3   121   10.0 \r\n"
           "      no index yet, par + 5 a hole at most; 2 scores on record, 3 needed for\r\n"
           "        an index\r\n"
           "  3" + k + " 06-15-2026  South Nine              45   --   --   45   36.1   113    8.9 \r\n"
           "      no index yet, par + 5 a hole at most; index -- -> 6.9: lowest 1 of 3 (#3\r\n"
           "        8.9) averaged 8.9 less 2.0 = 6.9\r\n"
           "  4" + k + " 06-22-2026  North Nine              37    7   30   37   35.3   121    1.6*\r\n"
           "      course handicap 7, playing 7; index 6.9 -> 0.6: lowest 1 of 4 (#4 1.6)\r\n"
           "        averaged 1.6 less 1.0 = 0.6\r\n"
           "  5" + k + " 06-29-2026  North Nine              41    0   41   38   35.3   121    2.5 \r\n"
           "      course handicap 0, playing 0; index 0.6 -> 1.6: lowest 1 of 5 (#4 1.6)\r\n"
           "        averaged 1.6\r\n";
}

const std::string kRecordFoot =
    "\r\n"
    "  *: used in the index now.  Hcp: playing handicap, the course handicap\r\n"
    "  times the allowance.  Net: strokes less Hcp.  Adj: adjusted gross, each\r\n"
    "  hole at most net double bogey.  Diff: (113 / slope) x (Adj - rating).\r\n";

TEST(HandicapScreens, CourseDataHandicapsOnASeasonTheReportsAndUndo) {
    League l;
    Session app(l.options());
    app.screen();
    EnterNorthData(app);
    EXPECT_EQ(l.tmp.bytes(kHandicapCoursesName), "North Nine: 121 3 9 1 5 7 2 8 4 6\r\n");

    // Off until turned on: the reports say so and the cards keep nothing.
    app.type('L', 'H');
    app.screen();
    EXPECT_GT(app.shown_for("Handicaps are off (Options, Set-up, Handicap Rules)"), 0);
    app.type(key::Esc);
    app.screen();

    TurnOn(app);
    EXPECT_EQ(l.tmp.bytes(kHandicapRulesName), "HANDICAPS ON ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON\r\n");
    EXPECT_EQ(l.tmp.bytes(kHandicapBasisName), "TURNED ON 05-30-2026 18:00:00\r\n"
                                               "HANDICAPS ON ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON\r\n"
                                               "North Nine: 121 3 9 1 5 7 2 8 4 6\r\n");

    for (const CardKeys& c : kSeason) Card(app, c);
    EXPECT_EQ(ft::split_lines(l.tmp.bytes("7.HCP")).size(), 5u);
    EXPECT_EQ(l.tmp.bytes("12.HCP"),
              "C 06-01-2026 18:20:00 South Nine: 44 9 113 36.1 36 - - 44 7.9 0.0 20 Y Y 1 -\r\n"
              "C 06-08-2026 18:20:00 South Nine: 43 9 113 36.1 36 - - 43 6.9 0.0 20 Y Y 2 -\r\n");
    EXPECT_FALSE(l.tmp.has("56789.HCP"));

    EXPECT_EQ(PrintList(app, l.tmp), kList);
    EXPECT_EQ(PrintRecord(app, l.tmp, 0), kRecordHead + RecordRows(' ') + kRecordFoot + "\f");

    // A change of the rules, then Undo: the rules as they were.
    const std::string rules = l.tmp.bytes(kHandicapRulesName);
    app.type('O', 'S', 'R', key::Enter, " 90", key::Enter, key::Enter, key::Enter, key::Enter);
    app.type(key::Esc, key::Esc);
    app.screen();
    EXPECT_EQ(l.tmp.bytes(kHandicapRulesName), "HANDICAPS ON ALLOWANCE 90 SCORES 20 CAPS ON REDUCTION ON\r\n");
    app.type('O', 'U');
    ASSERT_TRUE(app.screen().shows("Undo: Handicap rules: on, allowance 90%"))
        << app.screen().dump();
    app.type('Y', key::Esc);
    app.screen();
    EXPECT_EQ(l.tmp.bytes(kHandicapRulesName), rules);

    // Undo of a card takes its handicap entry back with it.
    const std::string record = l.tmp.bytes("7.HCP");
    Card(app, {0, 0, "544544435", {2026, 7, 6, 18, 10, 0}});
    EXPECT_EQ(ft::split_lines(l.tmp.bytes("7.HCP")).size(), 6u);
    app.type('O', 'U');
    ASSERT_TRUE(app.screen().shows("Card for Adams, Carl")) << app.screen().dump();
    app.type('Y');
    app.screen();
    EXPECT_EQ(l.tmp.bytes("7.HCP"), record);
    EXPECT_TRUE(app.running());
}

// A player's handicap record follows him: to his new I.D. when it is
// edited, away with him when he is deleted, and back with Undo.
TEST(HandicapScreens, TheRecordFollowsAnEditedIdAndGoesWithADeletedPlayer) {
    League l;
    Session app(l.options());
    app.screen();
    EnterNorthData(app);
    TurnOn(app);
    for (const CardKeys& c : kSeason) Card(app, c);
    const std::string record = l.tmp.bytes("7.HCP");
    const std::string printed = PrintRecord(app, l.tmp, 0);
    ASSERT_EQ(ft::split_lines(record).size(), 5u);

    app.type('R', 'E', key::Enter, "777", key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Esc);
    ASSERT_TRUE(app.screen().shows("Roster Maint.")) << app.screen().dump();
    EXPECT_FALSE(l.tmp.has("7.HCP"));
    EXPECT_EQ(l.tmp.bytes("777.HCP"), record);
    std::string renamed = printed;
    renamed.replace(renamed.find("(I.D. 7)"), 8, "(I.D. 777)");
    EXPECT_EQ(PrintRecord(app, l.tmp, 0), renamed);

    app.type('R', 'D', key::Enter, key::Enter, key::Esc);
    app.screen();
    EXPECT_FALSE(l.tmp.has("777.HCP"));
    EXPECT_FALSE(l.tmp.has("777.DAT"));
    app.type('O', 'U');
    ASSERT_TRUE(app.screen().shows("Deleted Adams, Carl")) << app.screen().dump();
    app.type('Y', key::Esc);
    app.screen();
    EXPECT_EQ(l.tmp.bytes("777.HCP"), record);
}

TEST(HandicapScreens, TheReplayAtTurnOnEqualsTheCardsEnteredWithHandicapsOn) {
    League on, later;
    {
        Session app(on.options());
        app.screen();
        EnterNorthData(app);
        TurnOn(app);
        for (const CardKeys& c : kSeason) Card(app, c);
    }
    std::string list, record;
    std::map<std::int32_t, std::vector<handicap::Entry>> replayed;
    {
        Session app(later.options());
        app.screen();
        EnterNorthData(app);
        for (const CardKeys& c : kSeason) Card(app, c);
        EXPECT_FALSE(later.tmp.has("7.HCP"));
        // Turned on after the season: the window tells what the replay found.
        app.type('O', 'S', 'R');
        app.type('Y', key::Enter, key::Enter, key::Enter, key::Enter, key::Enter);
        const ft::Screen& s = app.screen();
        EXPECT_TRUE(s.shows("7 cards of 2 players replayed with today's")) << s.dump();
        EXPECT_TRUE(s.shows("course data; 1 player has a handicap")) << s.dump();
        EXPECT_TRUE(s.shows("1 course played without handicap data")) << s.dump();
        EXPECT_TRUE(s.shows("South Nine")) << s.dump();
        app.type('Y', key::Esc, key::Esc);
        app.screen();
        EXPECT_TRUE(later.tmp.has(kHandicapBasisName));
        EXPECT_FALSE(later.tmp.has("7.HCP")) << "the replay is worked out from the cards, not written";
        list = PrintList(app, later.tmp);
        record = PrintRecord(app, later.tmp, 0);
        const auto basis = handicap::read_basis(later.tmp.datapath());
        ASSERT_TRUE(basis);
        for (std::int32_t clock : {7, 12, 56789})
            replayed[clock] = handicap::read_player_entries(later.tmp.datapath(), clock, basis);
        // The turn-on is one change: Undo takes the rules and the basis back.
        app.type('O', 'U');
        ASSERT_TRUE(app.screen().shows("Undo: Handicaps turned on: 7 cards of 2 players")) << app.screen().dump();
        app.type('Y', key::Esc);
        app.screen();
        EXPECT_FALSE(later.tmp.has(kHandicapRulesName));
        EXPECT_FALSE(later.tmp.has(kHandicapBasisName));
        EXPECT_TRUE(later.tmp.has(kHandicapCoursesName));
    }
    EXPECT_EQ(list, kList);
    EXPECT_EQ(record, kRecordHead + RecordRows('R') + kRecordFoot +
                          "  R: worked out when handicaps were turned on, 06-29-2026, with that day's course data.\r\n\f");
    // Card for card, the same entries.
    const auto basis_on = handicap::read_basis(on.tmp.datapath());
    ASSERT_TRUE(basis_on);
    for (std::int32_t clock : {7, 12, 56789}) {
        auto a = handicap::read_player_entries(on.tmp.datapath(), clock, basis_on);
        auto b = replayed[clock];
        ASSERT_EQ(a.size(), b.size()) << clock;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].kind, 'C');
            EXPECT_EQ(b[i].kind, 'R');
            b[i].kind = 'C';
            EXPECT_EQ(a[i], b[i]) << clock << " card " << i + 1;
        }
    }
}

TEST(HandicapScreens, TheFormsRefuseWhatTheRulesCannotTake) {
    League l;
    Session app(l.options());
    app.screen();
    app.type('C', 'H', key::Enter, "200", key::Enter);
    for (int i = 0; i < 9; ++i) app.type(key::Enter);
    app.screen();
    EXPECT_GT(app.shown_for("The slope must be 55 to 155"), 0);
    // The form opens again on the slope.
    app.type("121", key::Enter, "1", key::Enter, "1", key::Enter);
    for (int i = 0; i < 7; ++i) app.type(key::Enter);
    app.screen();
    EXPECT_GT(app.shown_for("Indexes: 1-9 each once, or nine 18-hole ones"), 0);
    EXPECT_TRUE(app.screen().shows(" Handicap Data ")) << app.screen().dump();
    app.type(key::Esc);
    app.screen();
    app.type(key::Esc);
    app.screen();
    EXPECT_FALSE(l.tmp.has(kHandicapCoursesName));

    app.type('O', 'S', 'R', key::Enter, "101", key::Enter, key::Enter, key::Enter, key::Enter);
    app.screen();
    EXPECT_GT(app.shown_for("The allowance must be 0 to 100%"), 0);
    // Back on the allowance.
    app.type(" 95", key::Enter, " 2", key::Enter, key::Enter, key::Enter);
    app.screen();
    EXPECT_GT(app.shown_for("Recent scores considered: 3 to 20"), 0);
    EXPECT_TRUE(app.screen().shows(" Handicap Rules ")) << app.screen().dump();
    app.type(key::Esc);
    app.screen();
    app.type(key::Esc);
    app.screen();
    EXPECT_FALSE(l.tmp.has(kHandicapRulesName));
    EXPECT_TRUE(app.running());
}

}  // namespace
