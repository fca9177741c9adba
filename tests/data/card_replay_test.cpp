// A player's cards replayed: the record and both score files byte for byte,
// worked out by hand for the edges (the archive step, a line without its end)
// and compared with what the whole program leaves when the same cards are
// typed in through score entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/card_replay.h"
#include "data/points.h"
#include "data/score_line.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::course;
using ft::member;
using replay::Card;
using replay::PlayerState;

const course_rec kNorth = course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
constexpr int kTable[5] = {1, 2, 4, 8, 16};

std::string Line(std::array<int, 9> strokes, text::LocalTime when) { return ft::score_line(strokes, kNorth, when); }

TEST(CardReplay, EachCardUpdatesTheRecordAndTheCountPastTheKeptMovesOneLineACard) {
    const std::string a = Line({4, 4, 3, 5, 4, 4, 4, 3, 5}, {2026, 5, 1, 17, 0, 0});   // par: 18 points
    const std::string b = Line({5, 5, 4, 6, 5, 5, 5, 4, 6}, {2026, 5, 8, 17, 0, 0});   // all bogeys: 9
    const std::string c = Line({3, 4, 3, 5, 4, 4, 4, 3, 5}, {2026, 5, 15, 17, 0, 0});  // a birdie: 20
    const std::string d = Line({4, 4, 3, 5, 4, 4, 4, 3, 4}, {2026, 5, 22, 17, 0, 0});  // a birdie: 20
    PlayerState start{member(7, "Carl", "Jones", 1, 0.0f, 18, 0), "", ""};

    const auto after = replay::ReplayCards(start, {{a, true}, {b, true}, {c, false}, {d, true}}, kTable, 2);
    ASSERT_TRUE(after);
    // Keeping 2: the third card moves a, the fourth moves b.
    EXPECT_EQ(after->active, c + d);
    EXPECT_EQ(after->archive, a + b);
    // The record card by card, as UpdateMemberRecord has it.
    member_rec expect = start.record;
    UpdateMemberRecord(expect, 36, 36, 18, true);
    UpdateMemberRecord(expect, 45, 36, 9, true);    // 18 -> 16
    UpdateMemberRecord(expect, 35, 36, 20, false);  // not for the league: stays 16
    UpdateMemberRecord(expect, 35, 36, 20, true);   // 16 -> 18
    EXPECT_EQ(ft::describe(after->record), ft::describe(expect));
    EXPECT_EQ(after->record.points, 18);
    EXPECT_EQ(after->record.num_of_entrys, 4);
    EXPECT_FLOAT_EQ(after->record.avg, 7.0f / 4);
}

TEST(CardReplay, LineEndsAreMendedAsTheProgramMendsThem) {
    const std::string a = Line({4, 4, 3, 5, 4, 4, 4, 3, 5}, {2026, 5, 1, 17, 0, 0});
    const std::string b = Line({5, 5, 4, 6, 5, 5, 5, 4, 6}, {2026, 5, 8, 17, 0, 0});
    const std::string old = "5 5 5 5 5 5 5 5 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 10:00:00 04-01-2026";   // no CR LF
    // The active file's last line lacks its end: the card starts a line of its
    // own; the archive's lacks it too: the moved line gets one before it.
    PlayerState start{member(7, "Carl", "Jones", 1, 1.0f, 0, 5), old, "x"};
    const auto after = replay::ReplayCards(start, {{a, true}, {b, true}}, kTable, 5);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->archive, "x\r\n" + old + "\r\n" + a);
    EXPECT_EQ(after->active, b);
    EXPECT_EQ(after->record.num_of_entrys, 7);

    // No card: the state as it was.
    const auto none = replay::ReplayCards(start, {}, kTable, 5);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->active, old);
    EXPECT_EQ(ft::describe(none->record), ft::describe(start.record));
}

TEST(CardReplay, ALineThatDoesNotScanStopsTheReplayAndIsNamed) {
    std::size_t bad = 99;
    const std::string a = Line({4, 4, 3, 5, 4, 4, 4, 3, 5}, {2026, 5, 1, 17, 0, 0});
    EXPECT_FALSE(replay::ReplayCards({}, {{a, true}, {"4 4 North Nine\r\n", true}}, kTable, 20, &bad));
    EXPECT_EQ(bad, 1u);
}

TEST(CardReplay, SortByWhenIsByDateThenTimeAndKeepsTheOrderOfTheSameSecond) {
    const std::string late = Line({4, 4, 3, 5, 4, 4, 4, 3, 5}, {2026, 1, 2, 8, 0, 0});
    const std::string early = Line({4, 4, 3, 5, 4, 4, 4, 3, 5}, {2025, 12, 31, 23, 59, 59});
    const std::string same1 = Line({5, 4, 3, 5, 4, 4, 4, 3, 5}, {2026, 1, 2, 7, 0, 0});
    const std::string same2 = Line({6, 4, 3, 5, 4, 4, 4, 3, 5}, {2026, 1, 2, 7, 0, 0});
    std::vector<Card> cards{{late, true}, {same1, true}, {early, true}, {same2, false}};
    replay::SortByWhen(cards);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].line, early);
    EXPECT_EQ(cards[1].line, same1);
    EXPECT_EQ(cards[2].line, same2);
    EXPECT_FALSE(cards[2].league);
    EXPECT_EQ(cards[3].line, late);
    EXPECT_EQ(replay::WhenKey(early), "20251231235959");
}

// The same cards typed in through score entry, one league question answered
// No: the member file's record and both score files are what the replay says.
TEST(CardReplay, GivesWhatEnteringTheCardsThroughTheProgramLeaves) {
    ft::LeagueOptions options;
    options.setup.num_keep_scores = 2;
    options.setup.points_eq[2] = 5;   // a birdie is worth 5 in this league
    const member_rec carl = member(7, "Carl", "Jones", 1, 0.5f, 18, 2);
    ft::TempLeague tmp({carl}, {kNorth}, options);
    const std::vector<std::string> on_file{Line({5, 4, 3, 5, 4, 4, 4, 3, 5}, {2026, 4, 1, 9, 0, 0}),
                                           Line({4, 4, 3, 5, 4, 4, 4, 3, 5}, {2026, 4, 8, 9, 0, 0})};
    tmp.write_scores(7, on_file);
    const PlayerState start{carl, tmp.bytes("7.DAT"), tmp.bytes("7B.DAT")};

    struct Typed {
        const char* holes;
        text::LocalTime when;
        bool league;
    };
    const Typed typed[] = {{"344544435", {2026, 5, 1, 17, 0, 0}, true},
                           {"555555555", {2026, 5, 8, 18, 30, 5}, false},
                           {"434544435", {2026, 5, 15, 17, 0, 0}, true}};
    std::vector<Card> cards;
    {
        ft::Session app(tmp);
        app.screen();
        app.type('S');
        for (const Typed& t : typed) {
            app.type(key::Enter, key::Enter);   // the one player, the one course
            std::array<int, 9> strokes{};
            for (int h = 0; h < 9; ++h) {
                app.type(t.holes[h], key::Enter);
                strokes[static_cast<std::size_t>(h)] = t.holes[h] - '0';
            }
            app.type('Y');   // the card is right
            app.set_time(t.when);
            app.type(t.league ? 'Y' : 'N');
            app.screen();
            cards.push_back({Line(strokes, t.when), t.league});
        }
    }
    const int table[5] = {1, 2, 5, 8, 16};
    const auto after = replay::ReplayCards(start, cards, table, 2);
    ASSERT_TRUE(after);
    EXPECT_EQ(tmp.bytes("7.DAT"), after->active);
    EXPECT_EQ(tmp.bytes("7B.DAT"), after->archive);
    ASSERT_EQ(tmp.members().size(), 1u);
    EXPECT_EQ(ft::describe(tmp.members().at(0)), ft::describe(after->record));
    EXPECT_EQ(after->record.num_of_entrys, 5);
    EXPECT_EQ(ft::split_lines(after->archive).size(), 3u);
}

}  // namespace
