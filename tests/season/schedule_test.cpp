// The season's nights: the dates drawn, a rainout moved or cancelled, the
// remaining weeks drawn again, and the schedule file read back.
#include <gtest/gtest.h>

#include <string>

#include "data/season/night_date.h"
#include "data/season/schedule.h"

namespace {

using season::Date;
using season::NightState;
using season::Schedule;

// Already a Tuesday, weekday 2, so a schedule drawn from it for that weekday has its first night
// on this very date.
constexpr Date kTuesday{2026, 5, 5};

// Puts a schedule on one line, such as "2026-05-12 w2 cancelled; ". A night to be played gets no
// state word. Matches and byes aren't in the text, so tests that depend on them compare them
// separately.
std::string dates(const Schedule& s) {
    std::string out;
    for (const season::Night& n : s.nights) {
        out += season::iso_text(n.date) + " w" + std::to_string(n.week);
        if (n.state != NightState::Play) out += std::string(" ") + season::state_word(n.state);
        out += "; ";
    }
    return out;
}

// Weekdays count from Sunday as 0, which makes Tuesday 2 and January 1, 1970, a Thursday, 4. The
// date steps cross a leap day and a year's end. The year 2000 is a leap year although it is a
// century, so February 28 to March 1 is two days.
TEST(NightDate, DaysWeekdaysAndTheTwoWritings) {
    EXPECT_EQ(season::weekday(kTuesday), 2);
    EXPECT_EQ(season::weekday(Date{1970, 1, 1}), 4);
    EXPECT_EQ(season::add_days(Date{2024, 2, 28}, 1), (Date{2024, 2, 29}));
    EXPECT_EQ(season::add_days(Date{2023, 12, 31}, 1), (Date{2024, 1, 1}));
    EXPECT_EQ(season::days_of(Date{2000, 3, 1}) - season::days_of(Date{2000, 2, 28}), 2);
    EXPECT_EQ(season::iso_text(kTuesday), "2026-05-05");
    EXPECT_EQ(season::card_text(kTuesday), "05-05-2026");
    EXPECT_EQ(season::from_card("05-05-2026"), kTuesday);
    EXPECT_EQ(season::from_iso("2026-05-05"), kTuesday);
    // Both impossible dates and dates with the wrong number of digits are refused; nothing is
    // rolled over or filled in.
    for (const char* bad : {"02-30-2026", "13-01-2026", "5-5-2026", "05-05-26", "aa-bb-cccc", ""})
        EXPECT_FALSE(season::from_card(bad)) << bad;
    // Case and a trailing space don't matter, and three letters are enough. Two letters are too
    // few, and letters beyond the full name are refused.
    EXPECT_EQ(season::weekday_named("tue"), 2);
    EXPECT_EQ(season::weekday_named("WEDNESDAY "), 3);
    EXPECT_FALSE(season::weekday_named("tu"));
    EXPECT_FALSE(season::weekday_named("Tuesdays"));
}

TEST(Schedule, TheFirstNightIsTheFirstOfItsWeekdayOnOrAfterTheDate) {
    // May 1, 2026 is a Friday: the first Tuesday after it is May 5.
    const Schedule s = season::draw_schedule(Date{2026, 5, 1}, 3, 2, {1, 2, 3, 4});
    // From Friday the 1st, weekday 5, to weekday 2 is 2 - 5 + 7 = 4 days, which gives the 5th.
    // Later nights follow seven days apart.
    EXPECT_EQ(dates(s), "2026-05-05 w1; 2026-05-12 w2; 2026-05-19 w3; ");
    EXPECT_EQ(s.weeks(), 3);
}

TEST(Schedule, AMovedNightAndEveryLaterOneGoAWeekLater) {
    Schedule s = season::draw_schedule(kTuesday, 4, 2, {1, 2, 3, 4});
    // This has to be copied before the move, because move_night empties the matches at this index.
    const auto second_week = s.nights[1].matches;
    ASSERT_TRUE(season::move_night(s, 1));
    // The move adds an entry: the old date stays as a record of the rain-out, and week 2 and those
    // after it go seven days later. There are now five entries but still four weeks, as weeks()
    // confirms below.
    EXPECT_EQ(dates(s), "2026-05-05 w1; 2026-05-12 w2 rained out; 2026-05-19 w2; 2026-05-26 w3; 2026-06-02 w4; ");
    EXPECT_TRUE(s.nights[1].matches.empty());
    EXPECT_EQ(s.nights[2].matches, second_week);   // the same matches, a week later
    EXPECT_EQ(s.weeks(), 4);
    // Rained out again the week after.
    ASSERT_TRUE(season::move_night(s, 2));
    EXPECT_EQ(dates(s), "2026-05-05 w1; 2026-05-12 w2 rained out; 2026-05-19 w2 rained out; 2026-05-26 w2; "
                        "2026-06-02 w3; 2026-06-09 w4; ");
    // A rain-out date is no night to rain out.
    EXPECT_FALSE(season::move_night(s, 1));
    EXPECT_FALSE(season::cancel_night(s, 1));
}

// Just a night still to be played can be cancelled or moved, so the second cancel and the move
// both return false. An index past the end, such as 7, is refused in the same way.
TEST(Schedule, ACancelledNightKeepsItsDateAndNothingMoves) {
    Schedule s = season::draw_schedule(kTuesday, 3, 2, {1, 2, 3});
    ASSERT_TRUE(season::cancel_night(s, 1));
    EXPECT_EQ(dates(s), "2026-05-05 w1; 2026-05-12 w2 cancelled; 2026-05-19 w3; ");
    EXPECT_FALSE(season::cancel_night(s, 1));
    EXPECT_FALSE(season::move_night(s, 1));
    EXPECT_FALSE(season::move_night(s, 7));
}

TEST(Schedule, TheWeeksAfterTheLastPlayedAreDrawnAgainForNewTeams) {
    Schedule s = season::draw_schedule(kTuesday, 4, 2, {1, 2, 3, 4});
    const Schedule before = s;
    // The date is the last one played: nights up to and including it stay as they are, and the two
    // after it are drawn again.
    season::redraw_after(s, Date{2026, 5, 12}, {1, 2, 3, 4, 5});
    EXPECT_EQ(s.nights[0], before.nights[0]);
    EXPECT_EQ(s.nights[1], before.nights[1]);
    // The new draw starts at its own first round and doesn't continue the old one, so nights[2]
    // must match drawn[0].
    const auto drawn = season::draw_round_robin({1, 2, 3, 4, 5}, 2);
    EXPECT_EQ(s.nights[2].matches, drawn[0].matches);
    EXPECT_EQ(s.nights[2].bye, drawn[0].bye);
    EXPECT_EQ(s.nights[3].matches, drawn[1].matches);
    EXPECT_EQ(s.teams, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ScheduleFile, WrittenAndReadBack) {
    Schedule s = season::draw_schedule(kTuesday, 3, 2, {1, 2, 3, 5});
    season::move_night(s, 1);
    // The index is 3 because the move has already added an entry: week 1, the rain-out, week 2,
    // then week 3. Cancelling before the move would need index 2.
    season::cancel_night(s, 3);
    const std::string text = season::schedule_text(s);
    // A cancelled night keeps its matches in the file, while a rained-out line has none because
    // they went to the new date.
    EXPECT_EQ(text,
              "schedule weekday 2 teams 1 2 3 5\r\n"
              "2026-05-05 week 1 play 1-5 2-3\r\n"
              "2026-05-12 week 2 rained-out\r\n"
              "2026-05-19 week 2 play 1-2 3-5\r\n"
              "2026-05-26 week 3 cancelled 1-3 2-5\r\n");
    EXPECT_EQ(season::parse_schedule(text), s);
}

TEST(ScheduleFile, DamageIsTold) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"", "line 1: no schedule"},
        {"nonsense\r\n", "line 1: not a schedule's first line"},
        {"schedule weekday 9 teams 1 2\r\n", "line 1: not a schedule's first line"},
        {"schedule weekday 2 teams 1 2\r\n2026-02-30 week 1 play 1-2\r\n", "line 2: not a date: 2026-02-30"},
        {"schedule weekday 2 teams 1 2\r\n2026-05-05 week 1 play 1-1\r\n", "line 2: not a match: 1-1"},
        {"schedule weekday 2 teams 1 2\r\n2026-05-05 week 1 sunny\r\n", "line 2: not a night's state: sunny"},
        {"schedule weekday 2 teams 1 2\r\n2026-05-12 week 1 play\r\n2026-05-05 week 2 play\r\n",
         "line 3: the nights are not in date order"},
    };
    for (const Case& c : cases) {
        // A new string for each case keeps an earlier message from passing for this one.
        std::string why;
        EXPECT_FALSE(season::parse_schedule(c.text, &why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
}

}  // namespace
