// Cards Of A Player through the whole program: a wrong card's strokes
// changed and a card added for a night of the schedule, the record and both
// score files as entering the corrected cards in date order gives, and
// Options, Undo putting every byte back.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/card_replay.h"
#include "data/record_codec.h"
#include "kit/keys.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

constexpr int kPoints[5] = {1, 2, 4, 8, 16};
const course_rec kNorth = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});

std::string card(std::array<int, 9> strokes, int month, int day, int hour = 21) {
    return ft::score_line(strokes, kNorth, text::LocalTime{2026, month, day, hour, 5, 0});
}

std::vector<replay::Card> cards_of(const std::vector<std::string>& lines) {
    std::vector<replay::Card> cards;
    for (const std::string& l : lines) cards.push_back({l, true});
    return cards;
}

struct Corrected {
    Corrected() : fresh(ft::member(1, "Al", "Ames", 1, 0.0f, 12, 0)) {
        // Five cards, entered with the program's rule (20 kept, so no archive
        // but with a league that keeps 3).
        const replay::PlayerState now = *replay::ReplayCards({fresh, {}, {}}, cards_of(lines), kPoints, 3);
        ft::LeagueOptions o;
        o.setup.diag_flg = 0;
        o.setup.num_keep_scores = 3;
        tmp = std::make_unique<ft::TempLeague>(std::vector<member_rec>{now.record, ft::member(2, "Bo", "Baker")},
                                               std::vector<course_rec>{kNorth}, o);
        tmp->write("1.DAT", now.active);
        tmp->write("1B.DAT", now.archive);
        tmp->write("SCHEDULE.DAT", "schedule weekday 2 teams 1 2\r\n2026-05-05 week 1 play 1-2\r\n"
                                   "2026-05-12 week 2 play 1-2\r\n");
    }
    // What entering `after` in date order from his start gives.
    replay::PlayerState expected(std::vector<std::string> after) const {
        std::vector<replay::Card> sorted = cards_of(after);
        replay::SortByWhen(sorted);
        return *replay::ReplayCards({fresh, {}, {}}, sorted, kPoints, 3);
    }
    ft::SessionOptions options() const {
        ft::SessionOptions o = tmp->options();
        o.start = text::LocalTime{2026, 5, 13, 9, 30, 0};
        return o;
    }
    member_rec fresh;
    std::vector<std::string> lines = {card({5, 4, 3, 6, 5, 4, 4, 3, 5}, 4, 14), card({4, 4, 3, 5, 4, 4, 4, 3, 5}, 4, 21),
                                      card({9, 9, 9, 9, 9, 9, 9, 9, 9}, 4, 28), card({4, 3, 3, 5, 4, 4, 4, 3, 4}, 5, 5),
                                      card({5, 5, 4, 5, 4, 5, 4, 4, 5}, 5, 6, 8)};
    std::unique_ptr<ft::TempLeague> tmp;
};

std::string record_bytes(const member_rec& m) {
    unsigned char bytes[kMemberRecSize];
    EncodeMember(m, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void Pick(ft::Session& app, int n) {
    app.type(key::Home);
    for (int i = 0; i < n; ++i) app.type(key::Down);
    app.type(key::Enter);
}

TEST(CardsOfAPlayer, AWrongCardAndAMissedNightCorrectedAndUndone) {
    Corrected c;
    const std::string members = c.tmp->bytes("FRLMEMBR.DAT"), active = c.tmp->bytes("1.DAT"),
                      archive = c.tmp->bytes("1B.DAT");
    ft::Session app(c.options());
    app.screen();
    app.type('R', 'O');
    Pick(app, 0);   // Ames
    const ft::Screen& list = app.screen();
    ASSERT_TRUE(list.shows(" Cards of Ames, Al, newest first ")) << list.dump();
    // Newest first: the card of 05-06 (typed the morning after) heads the list.
    EXPECT_TRUE(list.shows("Add a card for a past night")) << list.dump();
    EXPECT_TRUE(list.shows("05-06-2026  North Nine                41 strokes  13 points")) << list.dump();
    EXPECT_TRUE(list.shows("04-28-2026  North Nine                81 strokes   0 points")) << list.dump();

    // The card of 04-28 was typed wrong: its strokes changed.
    Pick(app, 3);
    app.type('C');
    ASSERT_TRUE(app.screen().shows("Strokes")) << app.screen().dump();
    app.type("544655445", key::Enter);
    app.screen();
    std::vector<std::string> after = c.lines;
    after[2] = card({5, 4, 4, 6, 5, 5, 4, 4, 5}, 4, 28);
    replay::PlayerState want = c.expected(after);
    ASSERT_EQ(c.tmp->bytes("1.DAT"), want.active) << app.screen().dump();
    EXPECT_EQ(c.tmp->bytes("1B.DAT"), want.archive);
    EXPECT_EQ(c.tmp->bytes("FRLMEMBR.DAT").substr(0, kMemberRecSize), record_bytes(want.record));

    // The night of 05-12 was never entered: added from the schedule's nights.
    Pick(app, 0);
    ASSERT_TRUE(app.screen().shows("Week 2   Tue 05-12-2026")) << app.screen().dump();
    Pick(app, 1);
    Pick(app, 0);   // North Nine
    app.type("444444444", key::Enter);
    app.screen();
    // The card takes the clock's time of day on the night's date.
    const std::string file = c.tmp->bytes("1.DAT");
    const std::size_t at = file.find(" 05-12-2026\r\n");
    ASSERT_NE(at, std::string::npos) << file;
    const std::string time = file.substr(at - 8, 8);
    EXPECT_EQ(time.substr(0, 5), "09:30");
    after.push_back(ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, kNorth,
                                   text::LocalTime{2026, 5, 12, 9, 30, std::stoi(time.substr(6, 2))}));
    want = c.expected(after);
    EXPECT_EQ(c.tmp->bytes("1.DAT"), want.active) << app.screen().dump();
    EXPECT_EQ(c.tmp->bytes("1B.DAT"), want.archive);
    EXPECT_EQ(c.tmp->bytes("FRLMEMBR.DAT").substr(0, kMemberRecSize), record_bytes(want.record));

    // Both taken back, every byte as it was.
    app.type(key::Esc, key::Esc, 'O', 'U');
    ASSERT_TRUE(app.screen().shows("Undo: Card of 05-12-2026 added for Ames, Al")) << app.screen().dump();
    app.type('Y');
    app.type('U', 'N');   // past the offer to take the undo back
    ASSERT_TRUE(app.screen().shows("Undo: Card of 04-28-2026 changed for Ames, Al")) << app.screen().dump();
    app.type('Y');
    app.screen();
    EXPECT_EQ(c.tmp->bytes("1.DAT"), active);
    EXPECT_EQ(c.tmp->bytes("1B.DAT"), archive);
    EXPECT_EQ(c.tmp->bytes("FRLMEMBR.DAT"), members);
}

}  // namespace
