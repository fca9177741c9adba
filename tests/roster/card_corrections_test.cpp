// Correcting a player's cards: a table of strokes changed, cards deleted and
// cards added for past nights (one of them a card typed the next morning
// under the wrong date), each leaving the member record and both score files
// byte for byte as entering the corrected cards in date order gives, from a
// new player and from one whose record holds rounds from before his cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/card_corrections.h"
#include "data/card_replay.h"
#include "data/record_codec.h"
#include "support/league_fixture.h"

namespace {

constexpr int kPoints[5] = {1, 2, 4, 8, 16};
constexpr int kKeep = 3;   // three cards kept: the archive holds the rest
const course_rec kNorth = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const course_rec kSouth = ft::course("South Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4});

std::string card(std::array<int, 9> strokes, const course_rec& c, int month, int day, int hour = 21) {
    return ft::score_line(strokes, c, text::LocalTime{2026, month, day, hour, 5, 0});
}

// Six Tuesdays, entered in order.
std::vector<std::string> season() {
    return {card({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorth, 4, 7),  card({4, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, 4, 14),
            card({6, 5, 4, 6, 5, 5, 5, 4, 6}, kSouth, 4, 21), card({4, 3, 3, 5, 4, 4, 4, 3, 4}, kNorth, 4, 28),
            card({5, 5, 4, 5, 4, 5, 4, 4, 5}, kSouth, 5, 5),  card({5, 4, 3, 5, 4, 4, 5, 3, 5}, kNorth, 5, 12)};
}

std::vector<replay::Card> as_cards(std::vector<std::string> lines) {
    std::vector<replay::Card> cards;
    for (std::string& l : lines) cards.push_back({std::move(l), true});
    return cards;
}

// The player as entering `lines` in the order given leaves him.
replay::PlayerState entered(const member_rec& start, const std::vector<std::string>& lines) {
    return *replay::ReplayCards({start, {}, {}}, as_cards(lines), kPoints, kKeep);
}

std::string record_bytes(const member_rec& m) {
    unsigned char bytes[kMemberRecSize];
    EncodeMember(m, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

struct Edit {
    const char* what;
    std::function<void(std::vector<std::string>&)> apply;
};

const std::array<int, 9> kTen = {5, 5, 5, 5, 5, 5, 5, 5, 5};

const Edit kEdits[] = {
    {"the strokes of the fifth card (active file) changed",
     [](auto& l) { l[4] = *corrections::with_strokes(l[4], {4, 4, 3, 5, 4, 4, 4, 3, 5}); }},
    {"the strokes of the second card (archive) changed",
     [](auto& l) { l[1] = *corrections::with_strokes(l[1], {6, 6, 6, 6, 6, 6, 6, 6, 6}); }},
    {"the oldest card deleted", [](auto& l) { l.erase(l.begin()); }},
    {"the newest card deleted", [](auto& l) { l.pop_back(); }},
    {"a card added for a past night between the third and the fourth",
     [](auto& l) { l.push_back(card(kTen, kNorth, 4, 24)); }},
    {"a card added before every other", [](auto& l) { l.push_back(card(kTen, kSouth, 3, 31)); }},
    {"the last card typed the next morning: deleted and added under its night",
     [](auto& l) {
         l.back() = card({5, 4, 3, 5, 4, 4, 5, 3, 5}, kNorth, 5, 13, 9);   // as it was entered
     }},
    {"every card but one deleted", [](auto& l) { l.erase(l.begin(), l.end() - 1); }},
};

void check(const member_rec& start, const std::vector<std::string>& on_file_lines, const Edit& edit) {
    SCOPED_TRACE(edit.what);
    // The league as the program left it after entering the cards.
    const replay::PlayerState now = entered(start, on_file_lines);
    std::vector<std::string> corrected = corrections::card_lines(now.archive, now.active);
    ASSERT_EQ(corrected, on_file_lines);
    edit.apply(corrected);
    // The correction: his start found from what is on file, the corrected cards entered from it.
    const corrections::Start found = corrections::start_of(now.record, corrections::card_lines(now.archive, now.active),
                                                           kPoints);
    EXPECT_TRUE(found.exact);
    // His files cannot always tell which points he started from; where it
    // matters the user says (here, as he did start), and the points he did
    // start from are always among those offered.
    ASSERT_NE(std::find(found.candidates.begin(), found.candidates.end(), start.points), found.candidates.end());
    corrections::Start chosen = found;
    if (!corrections::differing_starts(found, corrected, kPoints, kKeep).empty()) chosen.record.points = start.points;
    const auto after = corrections::with_cards(chosen.record, corrected, kPoints, kKeep);
    ASSERT_TRUE(after);
    // What entering the corrected cards in date order gives.
    std::vector<replay::Card> sorted = as_cards(corrected);
    replay::SortByWhen(sorted);
    const replay::PlayerState expected = *replay::ReplayCards({start, {}, {}}, sorted, kPoints, kKeep);
    EXPECT_EQ(record_bytes(after->record), record_bytes(expected.record))
        << ft::describe(after->record) << " / " << ft::describe(expected.record);
    EXPECT_EQ(after->active, expected.active);
    EXPECT_EQ(after->archive, expected.archive);
}

TEST(CardCorrections, ATableOfEditsFromANewPlayer) {
    const member_rec fresh = ft::member(7, "Al", "Ames", 1, 0.0f, 12, 0);
    for (const Edit& edit : kEdits) check(fresh, season(), edit);
}

// Imported with an average over ten rounds not on file: the start keeps them.
TEST(CardCorrections, ATableOfEditsFromAPlayerWithEarlierRounds) {
    const member_rec imported = ft::member(7, "Al", "Ames", 1, -1.3f, 17, 10);
    for (const Edit& edit : kEdits) check(imported, season(), edit);
}

// A wrong card found at card 30 of 35: the start his early cards came from
// no longer matters, so nothing need be asked.
TEST(CardCorrections, ALateCardOfALongSeasonDependsOnNoStart) {
    std::vector<std::string> lines;
    for (int i = 0; i < 35; ++i) {
        std::array<int, 9> strokes{};
        for (int h = 0; h < 9; ++h) strokes[h] = kNorth.pars[h + 1] + (i * 7 + h * 3) % 4 - 1;
        lines.push_back(card(strokes, kNorth, 3 + i / 28, 1 + i % 28));
    }
    const replay::PlayerState now = entered(ft::member(7, "Al", "Ames", 1, 0.0f, 12, 0), lines);
    std::vector<std::string> corrected = corrections::card_lines(now.archive, now.active);
    corrected[29] = *corrections::with_strokes(corrected[29], {4, 4, 3, 5, 4, 4, 4, 3, 5});
    const corrections::Start found = corrections::start_of(now.record, corrections::card_lines(now.archive, now.active),
                                                           kPoints);
    EXPECT_TRUE(found.exact);
    EXPECT_GT(found.candidates.size(), 1u) << "several starts give his record now";
    EXPECT_TRUE(corrections::differing_starts(found, corrected, kPoints, kKeep).empty());
}

// The typed-next-morning card once corrected sits under its night, before
// the one entered after it.
TEST(CardCorrections, ACardMovedToItsNightComesBackInDateOrder) {
    std::vector<std::string> lines = season();
    const std::string next_morning = card({4, 4, 4, 4, 4, 4, 4, 4, 4}, kNorth, 5, 13, 9);
    lines.insert(lines.begin() + 5, next_morning);   // entered after 05-05, before 05-12's
    const member_rec fresh = ft::member(7, "Al", "Ames", 1, 0.0f, 12, 0);
    const replay::PlayerState now = entered(fresh, lines);
    std::vector<std::string> corrected = corrections::card_lines(now.archive, now.active);
    corrected.erase(std::find(corrected.begin(), corrected.end(), next_morning));
    corrected.push_back(card({4, 4, 4, 4, 4, 4, 4, 4, 4}, kNorth, 5, 5, 22));
    const auto after = corrections::with_cards(
        corrections::start_of(now.record, corrections::card_lines(now.archive, now.active), kPoints).record, corrected,
        kPoints, kKeep);
    ASSERT_TRUE(after);
    // The last three by date stay active: 05-05's two, then 05-12.
    EXPECT_EQ(after->active, card({5, 5, 4, 5, 4, 5, 4, 4, 5}, kSouth, 5, 5) +
                                 card({4, 4, 4, 4, 4, 4, 4, 4, 4}, kNorth, 5, 5, 22) +
                                 card({5, 4, 3, 5, 4, 4, 5, 3, 5}, kNorth, 5, 12));
}

TEST(CardCorrections, AStrokesChangeKeepsEverythingElseOfTheLine) {
    const std::string line = card({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorth, 4, 7);
    EXPECT_EQ(corrections::with_strokes(line, {4, 4, 3, 5, 4, 4, 4, 3, 5}), card({4, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, 4, 7));
    EXPECT_FALSE(corrections::with_strokes("not a card\r\n", {4, 4, 3, 5, 4, 4, 4, 3, 5}));
}

}  // namespace
