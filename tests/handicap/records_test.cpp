// The handicap files byte for byte (rules, course data, basis, a card's
// entry), and a player's record kept card by card (handicap::card_addition,
// as a stored card writes it) against the same cards replayed at once: equal
// entry for entry, over seasons long enough for the tails the cards read to
// matter (the reduction's 20 scores, the caps' 365 days).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/handicap/basis.h"
#include "data/handicap/card_addition.h"
#include "data/handicap/course_data.h"
#include "data/handicap/entry.h"
#include "data/handicap/numbers.h"
#include "data/handicap/player_record.h"
#include "data/handicap/replay.h"
#include "data/handicap/rules.h"
#include "data/score_line.h"
#include "support/league_fixture.h"

namespace {

using namespace handicap;

// ---- the files ------------------------------------------------------------------

TEST(HandicapFiles, RulesLineReadAndWritten) {
    EXPECT_EQ(rules_line(Rules{}), "HANDICAPS OFF ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON\r\n");
    const Rules r{true, 85, 10, false, true};
    EXPECT_EQ(rules_line(r), "HANDICAPS ON ALLOWANCE 85 SCORES 10 CAPS OFF REDUCTION ON\r\n");
    EXPECT_EQ(parse_rules(rules_line(r)), r);
    for (const char* bad : {"", "HANDICAPS ON", "HANDICAPS ON ALLOWANCE 101 SCORES 20 CAPS ON REDUCTION ON",
                            "HANDICAPS ON ALLOWANCE 95 SCORES 2 CAPS ON REDUCTION ON",
                            "HANDICAPS YES ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON",
                            "HANDICAPS ON ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON X"})
        EXPECT_EQ(parse_rules(bad), std::nullopt) << bad;
}

TEST(HandicapFiles, CourseDataInNameOrderOneLineACourse) {
    const CourseData north{"North Nine", 121, {3, 9, 1, 5, 7, 2, 8, 4, 6}};
    const CourseData south{"South Nine", 113, kHoleOrder};
    std::vector<CourseData> all = with_course_data({}, south);
    all = with_course_data(all, north);
    EXPECT_EQ(course_data_bytes(all), "North Nine: 121 3 9 1 5 7 2 8 4 6\r\nSouth Nine: 113 1 2 3 4 5 6 7 8 9\r\n");
    // A course's new data takes its old line's place.
    all = with_course_data(all, CourseData{"North Nine", 125, kHoleOrder});
    EXPECT_EQ(course_data_bytes(all), "North Nine: 125 1 2 3 4 5 6 7 8 9\r\nSouth Nine: 113 1 2 3 4 5 6 7 8 9\r\n");
    EXPECT_EQ(parse_course_data(course_data_bytes(all)), all);
    // Damaged lines (a slope out of range, an index twice, too few) are passed over.
    EXPECT_EQ(parse_course_data("A: 50 1 2 3 4 5 6 7 8 9\r\nB: 120 1 1 3 4 5 6 7 8 9\nC: 120 1 2 3\r\n"
                                "South Nine: 113 1 2 3 4 5 6 7 8 9"),
              std::vector<CourseData>{south});
    EXPECT_NE(find_course_data(all, "South Nine"), nullptr);
    EXPECT_EQ(find_course_data(all, "south nine"), nullptr);
}

TEST(HandicapFiles, StrokeIndexesAsTypedOrRankedFromTheEighteenHoleOnes) {
    struct Case {
        std::array<int, 9> typed;
        std::optional<std::array<int, 9>> nine;
    } cases[] = {
        {{3, 9, 1, 5, 7, 2, 8, 4, 6}, std::array<int, 9>{3, 9, 1, 5, 7, 2, 8, 4, 6}},
        {{5, 17, 1, 9, 13, 3, 15, 7, 11}, std::array<int, 9>{3, 9, 1, 5, 7, 2, 8, 4, 6}},   // odd
        {{6, 18, 2, 10, 14, 4, 16, 8, 12}, std::array<int, 9>{3, 9, 1, 5, 7, 2, 8, 4, 6}},  // even
        {{1, 3, 5, 7, 9, 11, 13, 15, 17}, kHoleOrder},
        {{1, 2, 3, 4, 5, 6, 7, 8, 8}, std::nullopt},         // 8 twice
        {{2, 3, 5, 7, 9, 11, 13, 15, 17}, std::nullopt},     // odd and even
        {{1, 3, 5, 7, 9, 11, 13, 15, 19}, std::nullopt},     // past 18
        {{0, 2, 3, 4, 5, 6, 7, 8, 9}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(nine_hole_indexes(c.typed), c.nine) << c.typed[0] << " " << c.typed[1];
}

TEST(HandicapFiles, AnEntryLineReadAndWritten) {
    Entry e;
    e.kind = 'C';
    e.date = "06-15-2026";
    e.time = "14:02:33";
    e.course = "North Nine";
    e.gross = 45;
    e.holes = 9;
    e.slope = 121;
    e.rating10 = 353;
    e.par = 36;
    e.course_hcp = 4;
    e.playing_hcp = 4;
    e.adjusted = 44;
    e.diff10 = 81;
    e.reduction10 = 0;
    e.record = 3;
    e.index10 = 61;
    EXPECT_EQ(entry_line(e), "C 06-15-2026 14:02:33 North Nine: 45 9 121 35.3 36 4 4 44 8.1 0.0 20 Y Y 3 6.1\r\n");
    EXPECT_EQ(parse_entry(entry_line(e)), e);
    Entry none = e;
    none.kind = 'R';
    none.course_hcp.reset();
    none.playing_hcp.reset();
    none.diff10.reset();
    none.index10 = -12;
    none.caps = false;
    EXPECT_EQ(entry_line(none), "R 06-15-2026 14:02:33 North Nine: 45 9 121 35.3 36 - - 44 - 0.0 20 N Y 3 -1.2\r\n");
    EXPECT_EQ(parse_entry(entry_line(none)), none);
    // A name the course list could not hold but another program might: its colon is not the line's.
    Entry colon = e;
    colon.course = "Club: North";
    EXPECT_EQ(parse_entry(entry_line(colon)), colon);
    const CourseData club{"Club: North", 120, kHoleOrder};
    EXPECT_EQ(parse_course_data(course_data_bytes({club})), std::vector<CourseData>{club});
    for (const char* bad : {"", "X 06-15-2026 14:02:33 North Nine: 45 9 121 35.3 36 4 4 44 8.1 0.0 20 Y Y 3 6.1",
                            "C 06-15-2026 14:02:33 North Nine: 45 9 121 35.3 36 4 4 44 8.1 0.0 20 Y Y 3",
                            "C 06-15-2026 14:02:33 North Nine: 45 9 121 35.3 36 4 4 44 8.1 0.0 20 Y Y 3 6.1 7",
                            "C 13-15-2026 14:02:33 North Nine: 45 9 121 35.3 36 4 4 44 8.1 0.0 20 Y Y 3 6.1",
                            "C 06-15-2026 14:02:33 North Nine 45 9 121 35.3 36 4 4 44 8.1 0.0 20 Y Y 3 6.1"})
        EXPECT_EQ(parse_entry(bad), std::nullopt) << bad;
}

TEST(HandicapFiles, TheBasisHoldsTheDayTheRulesAndTheCourseData) {
    const Basis b{"06-15-2026 14:02:33", Rules{true, 95, 20, true, true},
                  {CourseData{"North Nine", 121, {3, 9, 1, 5, 7, 2, 8, 4, 6}}}};
    EXPECT_EQ(basis_bytes(b), "TURNED ON 06-15-2026 14:02:33\r\n"
                              "HANDICAPS ON ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON\r\n"
                              "North Nine: 121 3 9 1 5 7 2 8 4 6\r\n");
    EXPECT_EQ(parse_basis(basis_bytes(b)), b);
    EXPECT_EQ(parse_basis("HANDICAPS ON ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON\r\n"), std::nullopt);
}

TEST(HandicapFiles, TheirNamesAreTheLeaguesAndCollideWithNoOther) {
    for (const char* name : {kHandicapRulesName, kHandicapCoursesName, kHandicapBasisName, "1234.HCP", "-5.HCP"})
        EXPECT_TRUE(IsLeagueFileName(name)) << name;
    EXPECT_EQ(HandicapFileName("league/", 1234), "league/1234.HCP");
    EXPECT_FALSE(IsLeagueFileName("X.HCP"));
    for (const char* name : {kHandicapRulesName, kHandicapCoursesName, kHandicapBasisName}) {
        EXPECT_FALSE(std::string(name).starts_with("FRL")) << name;
        EXPECT_NE(std::string(name), std::string(kSetupFileName));
    }
}

// ---- a season kept card by card against its replay ------------------------------------

const course_rec kNorth = ft::course("North Nine", 35.3f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const course_rec kSouth = ft::course("South Nine", 36.1f, {5, 4, 4, 3, 4, 4, 5, 3, 4});
const course_rec kEast = ft::course("East Nine", 34.6f, {4, 3, 4, 4, 4, 3, 5, 4, 4});   // no handicap data

// A card's strokes, varied by a little generator so the index moves up and
// down, some cards exceptional, a few with holes left blank (not acceptable).
std::array<int, 9> strokes_for(int n, const course_rec& c) {
    std::array<int, 9> s{};
    unsigned x = static_cast<unsigned>(n) * 2654435761u + 12345u;
    const int form = (n / 40) % 3;   // seasons of better and worse play
    for (int h = 0; h < 9; ++h) {
        x = x * 1103515245u + 12345u;
        const int over = static_cast<int>((x >> 16) % 5) - 1 + form;   // -1 .. +3 (+ form)
        s[static_cast<std::size_t>(h)] = std::max(1, c.pars[h + 1] + over);
    }
    if (n % 37 == 5) s = {3, 3, 3, 3, 3, 3, 3, 3, 3};   // an exceptional nine
    if (n % 53 == 11) s[1] = s[4] = s[7] = 0;             // three holes not played
    return s;
}

text::LocalTime day_time(long day, int hour) {
    const std::string d = date_of_day(day);
    text::LocalTime t;
    t.month = std::stoi(d.substr(0, 2));
    t.day = std::stoi(d.substr(3, 2));
    t.year = std::stoi(d.substr(6, 4));
    t.hour = hour;
    t.minute = 30;
    t.second = 0;
    return t;
}

struct Season {
    ft::TempLeague league{{ft::member(7, "Carl", "Adams")}, {kEast, kNorth, kSouth}};
    changelog::Places places{league.datapath(), league.datapath() + kSetupFileName};
    Basis basis{"01-01-2024 08:00:00", Rules{true, 95, 20, true, true},
                {CourseData{"North Nine", 121, {3, 9, 1, 5, 7, 2, 8, 4, 6}},
                 CourseData{"South Nine", 131, {2, 4, 6, 8, 1, 3, 5, 7, 9}}}};

    Season() {
        league.write(kHandicapBasisName, basis_bytes(basis));
        league.write(kHandicapRulesName, rules_line(basis.rules));
        league.write(kHandicapCoursesName, course_data_bytes(basis.courses));
    }

    // `n` cards, every few days, with their entries kept as a stored card keeps
    // them; the score line added after its entry is worked out, as the card does.
    void play(int from, int n, bool keep, int spacing = 4) {
        const course_rec* courses[] = {&kNorth, &kSouth, &kEast};
        std::string active = league.bytes("7.DAT");
        for (int i = from; i < from + n; ++i) {
            const course_rec& c = *courses[i % 3];
            const std::array<int, 9> s = strokes_for(i, c);
            int strokes[9];
            for (int h = 0; h < 9; ++h) strokes[h] = s[static_cast<std::size_t>(h)];
            const text::LocalTime when = day_time(day_number("01-02-2024").value() + i * spacing + (i % 3), 18);
            if (keep) {
                const auto add = card_addition(places, league.member_at(0), c, strokes, when);
                ASSERT_TRUE(add) << i;
                ASSERT_TRUE(changelog::apply_write(places, add->write)) << i;
            }
            active += FormatScoreLine(strokes, c, when);
            league.write("7.DAT", active);
        }
    }
};

std::vector<Entry> without_kinds(std::vector<Entry> v) {
    for (Entry& e : v) e.kind = 'C';
    return v;
}

class HandicapSeasons : public ::testing::TestWithParam<int> {};

// Cards every 4 days (the 365 days reach further back than the last 20
// scores) and every 30 (the last 20 reach further back than 365 days).
INSTANTIATE_TEST_SUITE_P(Spacing, HandicapSeasons, ::testing::Values(4, 30));

TEST_P(HandicapSeasons, KeptCardByCardEqualsTheReplayEntryForEntry) {
    Season s;
    s.play(0, 260, true, GetParam());
    const std::vector<Entry> kept = parse_entries(s.league.bytes("7.HCP"));
    ASSERT_EQ(kept.size(), 260u);
    const std::vector<Entry> replayed = replay(in_played_order(read_cards(s.league.datapath(), 7)), {}, s.basis);
    ASSERT_EQ(replayed.size(), 260u);
    for (const Entry& e : replayed) EXPECT_EQ(e.kind, 'R');
    for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(without_kinds({kept[i]}), without_kinds({replayed[i]})) << i;
    // The season exercised what the tails must carry.
    int reductions = 0, soft = 0, not_acceptable = 0, plus_or_none = 0;   // plus_or_none: no handicap yet
    for (const Entry& e : kept) {
        reductions += e.reduction10 != 0;
        not_acceptable += !e.diff10;
        plus_or_none += !e.course_hcp;
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
        Why why;
        const auto before = std::span<const Entry>(kept).first(k);
        index_after(before, kept[k], &why);
        soft += why.soft10 != 0 || why.hard10 != 0;
    }
    EXPECT_GT(reductions, 3);
    if (GetParam() == 4) {
        EXPECT_GT(soft, 3);
    }
    EXPECT_GT(not_acceptable, 2);
    EXPECT_EQ(plus_or_none, 3) << "the first three cards, before an index";
    // Read back, the kept record is the one read.
    EXPECT_EQ(read_player_entries(s.league.datapath(), 7, s.basis), kept);
}

TEST(HandicapSeason, TheFirstCardAfterTurningOnWritesTheReplayedRecordWhole) {
    Season s;
    s.play(0, 30, false);   // cards stored before handicaps were on
    s.play(30, 1, true);    // the first since
    const std::vector<Entry> record = parse_entries(s.league.bytes("7.HCP"));
    ASSERT_EQ(record.size(), 31u);
    for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(record[i].kind, 'R') << i;
    EXPECT_EQ(record.back().kind, 'C');
    s.play(31, 30, true);   // and after it, one line a card
    Season all_kept;
    all_kept.play(0, 61, true);
    EXPECT_EQ(without_kinds(parse_entries(s.league.bytes("7.HCP"))), without_kinds(parse_entries(all_kept.league.bytes("7.HCP"))));
}

TEST(HandicapSeason, AnAdditionKeepsTheImageUndoPutsBack) {
    Season s;
    s.play(0, 5, true);
    const std::string before = s.league.bytes("7.HCP");
    int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, 5};
    const auto add = card_addition(s.places, s.league.member_at(0), kNorth, strokes, day_time(day_number("03-01-2024").value(), 9));
    ASSERT_TRUE(add);
    EXPECT_EQ(add->image.kind, changelog::ImageKind::Grown);
    EXPECT_EQ(add->image.size, before.size());
    EXPECT_FALSE(add->write.whole);
    EXPECT_EQ(add->write.offset, before.size());
    EXPECT_EQ(add->write.bytes, entry_line(add->entry));
    EXPECT_EQ(add->entry.date, "03-01-2024");
    EXPECT_EQ(add->entry.time, "09:30:00");
    // A record that does not end its line gets one first.
    s.league.write("7.HCP", before.substr(0, before.size() - 2));
    const auto torn = card_addition(s.places, s.league.member_at(0), kNorth, strokes, day_time(day_number("03-01-2024").value(), 9));
    ASSERT_TRUE(torn);
    EXPECT_EQ(torn->write.bytes, "\r\n" + entry_line(torn->entry));
}

TEST(HandicapSeason, NeverTurnedOnAddsNothing) {
    ft::TempLeague league({ft::member(7, "Carl", "Adams")}, {kNorth});
    const changelog::Places places{league.datapath(), league.datapath() + kSetupFileName};
    int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, 5};
    EXPECT_FALSE(card_addition(places, league.member_at(0), kNorth, strokes, text::LocalTime{}));
}

TEST(HandicapSeason, ADamagedOrStaleRecordIsReplayedFromTheCards) {
    Season s;
    s.play(0, 12, true);
    const std::vector<Entry> good = read_player_entries(s.league.datapath(), 7, s.basis);
    // A damaged line: the cards are replayed, the other entries kept.
    std::string bytes = s.league.bytes("7.HCP");
    const std::size_t third = bytes.find('\n', bytes.find('\n', bytes.find('\n') + 1) + 1) + 1;
    bytes.replace(third, 1, "Z");
    s.league.write("7.HCP", bytes);
    const std::vector<Entry> read = read_player_entries(s.league.datapath(), 7, s.basis);
    ASSERT_EQ(read.size(), 12u);
    EXPECT_EQ(read[3].kind, 'R');
    EXPECT_EQ(without_kinds(read), without_kinds(good));
    // A record left by another player of the same number names none of these cards.
    s.league.write("7.HCP", "C 01-01-2020 10:00:00 Old Nine: 40 9 113 36.0 36 - - 40 4.0 0.0 20 Y Y 1 -\r\n");
    EXPECT_EQ(without_kinds(read_player_entries(s.league.datapath(), 7, s.basis)), without_kinds(good));
}

}  // namespace
