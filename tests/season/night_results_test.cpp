// A night's matches and the standings, byte for byte from the small season of
// season_fixture.h: an absent player at each of the three absent values, a
// substitute whose card counts, a tie, a cancelled night in no total, and the
// points to shoot for kept for a night.
#include <gtest/gtest.h>

#include <string>

#include "data/reports/season_text.h"
#include "season_fixture.h"

namespace {

using namespace season_test;
using season::AbsentRule;
using season::EntryKind;

// The reports take the printing time from the caller, so the expected bytes don't depend on the
// clock. Hour 22 from the fixture's at() prints as 10:30 PM in the headings.
const text::LocalTime kPrinted = at(kWeek1, 22);

// Three lines, the blank one included, stand above the body of the page. The page break in the
// first test comes 54 lines below them, so adding or removing a heading or body line shifts where
// the last standings row lands.
const std::string kHeading =
    "              The Fairlog - Weekly Results\n"
    "                         10:30 PM  May 5, 2026\n"
    "\n";

// Rel is points less points to shoot: Ames 15 - 12 = +3, Hill 8 - 17 = -9. A team's total adds its
// two entries, so team 4 has +5 - 9 = -4. Baker and Fox count the fixture's absent value, which
// adds +0 here, while Dunn's place takes Irwin's +1. No skin is won because the low score is
// shared on each hole, by two or five cards, so the carry grows by one a hole to nine.
TEST(WeeklyResults, TheFirstNightByteForByte) {
    Season s;
    const std::string expected = kHeading +
        "Week 1 - Tuesday 05-05-2026\n"
        "\n"
        "Cards of the night\n"
        "Name                             Player # Course          Str Pts Shoot  Rel\n"
        "Ames, Al                                1 North Nine       39  15    12   +3\n"
        "Cole, Cy                                3 North Nine       36  18    18   +0\n"
        "Evans, Ed                               5 North Nine       39  15    14   +1\n"
        "Gray, Gus                               7 North Nine       36  18    13   +5\n"
        "Hill, Hy                                8 North Nine       46   8    17   -9\n"
        "Irwin, Ivy                              9 North Nine       39  15    14   +1\n"
        "\n"
        "Team 1 against Team 4\n"
        "    Player                           Pts Shoot  Rel\n"
        "  Team 1\n"
        "    Ames, Al                          15    12   +3\n"
        "    Baker, Bo                                    +0  absent (absent value)\n"
        "  Total for team 1 = +3\n"
        "  Team 4\n"
        "    Gray, Gus                         18    13   +5\n"
        "    Hill, Hy                           8    17   -9\n"
        "  Total for team 4 = -4\n"
        "  Winner: Team 1\n"
        "\n"
        "Team 2 against Team 3\n"
        "    Player                           Pts Shoot  Rel\n"
        "  Team 2\n"
        "    Cole, Cy                          18    18   +0\n"
        "    Dunn, Di                          absent\n"
        "      sub Irwin, Ivy                  15    14   +1\n"
        "  Total for team 2 = +1\n"
        "  Team 3\n"
        "    Evans, Ed                         15    14   +1\n"
        "    Fox, Flo                                     +0  no card (absent value)\n"
        "  Total for team 3 = +1\n"
        "  Tied\n"
        "\n"
        "Skins on North Nine (gross)\n"
        "Hole  Par  Low  At Low  Skins  Won by\n"
        "   1    4    4       2         carried: 1\n"
        "   2    4    4       5         carried: 2\n"
        "   3    3    3       5         carried: 3\n"
        "   4    5    5       2         carried: 4\n"
        "   5    4    4       2         carried: 5\n"
        "   6    4    4       5         carried: 6\n"
        "   7    4    4       5         carried: 7\n"
        "   8    3    3       5         carried: 8\n"
        "   9    5    5       5         carried: 9\n"
        "Carried to the next night: 9 skins\n"
        "\n"
        "Standings after week 1 (2 points a win, 1 a tie)\n"
        "Team  Played  Won  Tied  Lost  Points  Relative\n"
        "   1       1    1     0     0       2        +3\n"
        "   2       1    0     1     0       1        +1\n"
        "   3       1    0     1     0       1        +1\n"
        // The page's 54th counted line.
        "\f"
        "   4       1    0     0     1       0        -4\n"
        "\f";
    // The expected text is written with bare newlines for reading, and crlf() gives it the line
    // ends the report really has. This test alone checks those line ends, since the others pass
    // the report through lf() first.
    EXPECT_EQ(reports::weekly_results_text(s.context(), s.courses, s.data.schedule.nights[0], "The Fairlog", kPrinted),
              crlf(expected));
}

// The same night under each absent value: Baker (absent, no substitute) and
// Fox (no card) count it. Baker's one earlier card is 8 against 12 (-4); Fox's
// two are -1 and +4, whose average +1.5 rounds away from zero to +2.
TEST(MatchStandings, EachAbsentValueByteForByte) {
    // One absent rule with the two pieces of the report it changes. The heading, the week line and
    // the table's column titles are the same in each case and are added in the loop.
    struct Case {
        AbsentRule rule;
        // The fixed value is -3 in each row, yet only the Fixed row's totals contain it, which
        // shows the other rules ignore it. The second number limits how many of a player's latest
        // cards are averaged: 5 takes in both of Fox's, 1 just the last.
        int fixed, cards;
        const char* matches;
        const char* table;
    };
    // Team 1 is Ames's +3 plus Baker's value, and team 3 is Evans's +1 plus Fox's. Zero gives +3
    // and +1; Fixed gives 3 - 3 = 0 and 1 - 3 = -2; Average over five cards gives 3 - 4 = -1 and 1
    // + 2 = +3; over one card team 3 gets 1 + 4 = +5, and Baker's -4 stays because there is just
    // one card to take. The tables sort by points, then by relative: under Fixed, teams 1 and 2
    // both have 2 points, and team 2 leads with +1 against +0.
    const Case cases[] = {
        {AbsentRule::Zero, -3, 5,
         "  Team 1     +3  beat    Team 4     -4\n"
         "  Team 2     +1  tied    Team 3     +1\n",
         "   1       1    1     0     0       2        +3\n"
         "   2       1    0     1     0       1        +1\n"
         "   3       1    0     1     0       1        +1\n"
         "   4       1    0     0     1       0        -4\n"},
        {AbsentRule::Fixed, -3, 5,
         "  Team 1     +0  beat    Team 4     -4\n"
         "  Team 2     +1  beat    Team 3     -2\n",
         "   2       1    1     0     0       2        +1\n"
         "   1       1    1     0     0       2        +0\n"
         "   3       1    0     0     1       0        -2\n"
         "   4       1    0     0     1       0        -4\n"},
        {AbsentRule::Average, -3, 5,
         "  Team 1     -1  beat    Team 4     -4\n"
         "  Team 2     +1  lost to Team 3     +3\n",
         "   3       1    1     0     0       2        +3\n"
         "   1       1    1     0     0       2        -1\n"
         "   2       1    0     0     1       0        +1\n"
         "   4       1    0     0     1       0        -4\n"},
        // Only the last card: Fox's +4.
        {AbsentRule::Average, -3, 1,
         "  Team 1     -1  beat    Team 4     -4\n"
         "  Team 2     +1  lost to Team 3     +5\n",
         "   3       1    1     0     0       2        +5\n"
         "   1       1    1     0     0       2        -1\n"
         "   2       1    0     0     1       0        +1\n"
         "   4       1    0     0     1       0        -4\n"},
    };
    for (const Case& c : cases) {
        // A new season for each case keeps one rule's settings from reaching the next.
        Season s;
        s.data.settings.absent = c.rule;
        s.data.settings.fixed = c.fixed;
        s.data.settings.average_cards = c.cards;
        // The literal has to become a std::string first, because the + that follows can't join two
        // character pointers.
        const std::string expected = std::string(
            "              The Fairlog - Match Standings\n"
            "                         10:30 PM  May 5, 2026\n"
            "\n"
            "Week 1 - Tuesday 05-05-2026\n") + c.matches +
            "\n"
            "Standings after week 1 (2 points a win, 1 a tie)\n"
            "Team  Played  Won  Tied  Lost  Points  Relative\n" + c.table + "\f";
        // On a failure the rule's own wording is printed, since the two Average cases differ just
        // in their card count.
        EXPECT_EQ(lf(reports::match_standings_text(s.context(), "The Fairlog", kPrinted)), expected)
            << season::absent_rule_text(s.data.settings);
    }
}

// Team 1's win is worth 3 and team 2's tie 2, so the Points column follows the settings. The title
// changes too: a tie worth more than one reads "2 points a tie", where the other tests have "1 a
// tie".
TEST(MatchStandings, MatchPointsAreTheSettings) {
    Season s;
    s.data.settings.win = 3;
    s.data.settings.tie = 2;
    const std::string text = lf(reports::match_standings_text(s.context(), "The Fairlog", kPrinted));
    EXPECT_NE(text.find("Standings after week 1 (3 points a win, 2 points a tie)\n"
                        "Team  Played  Won  Tied  Lost  Points  Relative\n"
                        "   1       1    1     0     0       3        +3\n"
                        "   2       1    0     1     0       2        +1\n"),
              std::string::npos)
        << text;
}

// Dunn is absent and has a named substitute, but no card stands behind the name. The entry then
// falls back to the absent value, just as for a player with no substitute.
TEST(NightResults, ASubstituteWithoutACardCountsTheAbsentValue) {
    Season s;
    // The cards are looked up by player number, and Irwin is player 9. The members are in a list
    // counted from 0, where Ames, player 1, is members[0].
    s.cards[9] = {};   // Irwin's card never came in
    s.data.settings.absent = AbsentRule::Fixed;
    const season::NightResult night = season::work_out_night(s.context(), s.data.schedule.nights[0]);
    // matches[1] is team 2 against team 3, sides[0] is team 2, and entries[1] is its second
    // player. The entry stays Dunn's even though a substitute was named.
    const season::TeamEntry& dunn = night.matches[1].sides[0].entries[1];
    EXPECT_EQ(dunn.kind, EntryKind::SubNoCard);
    // The test changes the rule alone, so -3 is the fixed value already in the fixture's settings.
    EXPECT_EQ(dunn.relative, -3);
    const std::string text =
        lf(reports::weekly_results_text(s.context(), s.courses, s.data.schedule.nights[0], "The Fairlog", kPrinted));
    // The substitute's line leaves Pts and Shoot blank because no card was measured, and shows
    // just the value counted.
    EXPECT_NE(text.find("    Dunn, Di                          absent\n"
                        "      sub Irwin, Ivy                             -3  no card (absent value)\n"),
              std::string::npos)
        << text;
}

// Week 2 was cancelled, but cards were played that evening anyway.
TEST(NightResults, ACancelledNightCountsInNoTotal) {
    Season s;
    // Nights are addressed by their place in the list, counted from 0, so 1 is week 2.
    ASSERT_TRUE(season::cancel_night(s.data.schedule, 1));
    // Players 1 to 8 are the members of the four teams. Giving each a card makes sure the night is
    // left out because of its state, not because it has nothing to count.
    for (std::int32_t clock = 1; clock <= 8; ++clock) s.add(clock, card(kPars, kNorth, kWeek2));
    const std::string text = lf(reports::match_standings_text(s.context(), "The Fairlog", at(kWeek2, 22)));
    // The report is printed on the evening of week 2, yet the standings still say week 1, the last
    // week that counted.
    EXPECT_NE(text.find("Week 2 - Tuesday 05-12-2026 - cancelled: no play, no results\n\n"
                        "Standings after week 1 (2 points a win, 1 a tie)\n"),
              std::string::npos)
        << text;
    // One match played and +3 is the same row as after week 1, so the cards of the cancelled
    // evening reached no total.
    EXPECT_NE(text.find("   1       1    1     0     0       2        +3\n"), std::string::npos) << text;
    const std::string week2 = lf(reports::weekly_results_text(s.context(), s.courses, s.data.schedule.nights[1],
                                                              "The Fairlog", at(kWeek2, 22)));
    // The weekly report is asked for one night, and its standings title names that night's week,
    // 2, even when it was cancelled.
    EXPECT_NE(week2.find("Week 2 - Tuesday 05-12-2026 - cancelled: no play, no results\n\n"
                         "Cancelled  05-12-2026: week 2, no play, no results\n\n"
                         "Standings after week 2"),
              std::string::npos)
        << week2;
    // The evening's eight cards are in the season, but a cancelled night doesn't list them.
    EXPECT_EQ(week2.find("Cards of the night"), std::string::npos);
}

// Week 2 rained out and played a week later: the standings take it on its new date.
TEST(NightResults, AMovedNightIsPlayedOnItsNewDate) {
    Season s;
    // The rained-out entry stays at index 1 on May 12, and week 2 is played from a new entry on
    // May 19. That is why week 2 is printed twice below.
    ASSERT_TRUE(season::move_night(s.data.schedule, 1));
    const season::Date played{2026, 5, 19};
    for (std::int32_t clock = 1; clock <= 8; ++clock) s.add(clock, card(kPars, kNorth, played));
    const std::string text = lf(reports::match_standings_text(s.context(), "The Fairlog", at(played, 22)));
    // Each card is level par and worth 18 points, so a relative is 18 less the points to shoot.
    // Ames and Baker both shoot for 12, giving team 1 6 + 6 = +12; Gray's 18 - 13 = +5 and Hill's
    // 18 - 17 = +1 give team 4 its +6, which ties team 3.
    EXPECT_NE(text.find("Week 2 - Tuesday 05-12-2026 - rained out: week 2 played 05-19-2026\n\n"
                        "Week 2 - Tuesday 05-19-2026\n"
                        "  Team 1    +12  beat    Team 2     +3\n"
                        "  Team 3     +6  tied    Team 4     +6\n"),
              std::string::npos)
        << text;
}

// A member's points to shoot for change over the season. Keeping a night's values lets its result
// be worked out again later with the same outcome.
TEST(KeptPoints, ANightKeepsThePointsItWasMeasuredAgainst) {
    Season s;
    season::NightResult night = season::work_out_night(s.context(), s.data.schedule.nights[0]);
    season::KeptPoints kept;
    // keep_night returns whether it added anything, so the first call must be true and the repeat
    // below false. Each kept line is the date, the player and the points to shoot for, match by
    // match: 1, 7 and 8, then 3, 9 and 5. Baker, Dunn and Fox have no line because no card of
    // theirs counted.
    ASSERT_TRUE(season::keep_night(night, kept));
    // Every card that counted: Ames, Cole, Irwin (for Dunn), Evans, Gray, Hill.
    EXPECT_EQ(kept.text(),
              "2026-05-05 1 12\r\n2026-05-05 7 13\r\n2026-05-05 8 17\r\n2026-05-05 3 18\r\n"
              "2026-05-05 9 14\r\n2026-05-05 5 14\r\n");
    EXPECT_FALSE(season::keep_night(night, kept));   // nothing new the second time
    EXPECT_EQ(season::KeptPoints::parse(kept.text())->text(), kept.text());
    // Ames's points to shoot for move on after the night; the night's result does not.
    s.data.kept = kept;
    // With 16 to shoot for, Ames's 15 points would give -1. The kept 12 must win over it, so the
    // night still gives 15 - 12 = +3.
    s.members[0].points = 16;
    night = season::work_out_night(s.context(), s.data.schedule.nights[0]);
    EXPECT_EQ(night.matches[0].sides[0].entries[0].relative, 3);
    // A night not kept measures against the points as they stand.
    s.data.kept = {};
    // The result has to be worked out again after each change, because a NightResult doesn't
    // follow the season it came from.
    night = season::work_out_night(s.context(), s.data.schedule.nights[0]);
    EXPECT_EQ(night.matches[0].sides[0].entries[0].relative, -1);
}

TEST(SeasonFiles, AbsencesAndSettingsReadBack) {
    // The fields are the date, the team, the absent player and the substitute. A substitute of 0
    // means there is none and is written as "none".
    const std::vector<season::Absence> absences = {{kWeek1, 1, 2, 0}, {kWeek1, 2, 4, 9}};
    const std::string text = season::absences_text(absences);
    EXPECT_EQ(text, "2026-05-05 team 1 absent 2 sub none\r\n2026-05-05 team 2 absent 4 sub 9\r\n");
    EXPECT_EQ(season::parse_absences(text), absences);
    std::string why;
    // 0 is allowed just in the substitute's place. As the absent player it makes the whole line
    // invalid, and the message gives the line number counted from 1.
    EXPECT_FALSE(season::parse_absences("2026-05-05 team 1 absent 0 sub none\r\n", &why));
    EXPECT_EQ(why, "line 1: not an absence");

    // The test sets three fields and leaves the rest at their defaults, so the line below also
    // fixes those: fixed -3, win 2 and tie 1.
    season::NightSettings settings;
    settings.absent = AbsentRule::Average;
    settings.average_cards = 3;
    settings.skins_carry = false;
    EXPECT_EQ(season::night_settings_text(settings), "absent average fixed -3 cards 3 win 2 tie 1 skins split\r\n");
    EXPECT_EQ(season::parse_night_settings(season::night_settings_text(settings)), settings);
    EXPECT_EQ(season::parse_night_settings(""), season::NightSettings{});
    // The first "fixed" is the rule and the second names the value. The other numbers are the same
    // as in the line accepted above, so it is the 5 that is out of range.
    EXPECT_FALSE(season::parse_night_settings("absent fixed fixed 5 cards 3 win 2 tie 1 skins split\r\n", &why));
    EXPECT_EQ(why, "line 1: a setting out of range");
}

}  // namespace
