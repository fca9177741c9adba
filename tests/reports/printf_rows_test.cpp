// The reports make their rows without printf: here each report's rows are made
// again with the printf formats they have always had (PrintText::lprintf) and
// compared byte for byte, over values where a hand-made number goes wrong
// (NaN and infinite averages, ties at the last decimal, huge and negative
// numbers, a line end in a name) and over a team card long enough to be cut.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "text/print_text.h"
#include "report_fixtures.h"
#include "data/reports/course_ranking.h"
#include "data/reports/histories.h"
#include "data/reports/player_text.h"
#include "data/reports/rankings.h"
#include "data/reports/rosters.h"
#include "data/reports/team_sheet.h"
#include "data/reports/card_points.h"
#include "data/ranking_order.h"

using namespace fixtures;

namespace {

// 0.125 and 0.375 are exact in binary, so at two decimals they are true ties, while 0.005 and
// 9.995 are stored slightly below what is written and must round down. Minus zero and -0.005 both
// have to keep their sign, as -0.00.
const float kAverages[] = {0.0f, -0.0f, 0.005f, -0.005f, 0.125f, -0.125f, 0.375f, 9.995f, -99.99f,
                           12.345f, 1e9f, -3.4e38f, 3.4e38f, 1e-30f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::quiet_NaN()};
// 999999999 just fills the nine columns of %9ld and 1000000000 is the first to overflow them,
// which widens the row instead of cutting the number. INT32_MIN has no positive counterpart in 32
// bits, so digits made by negating it first would come out wrong.
const std::int32_t kClocks[] = {0, 1, -1, 999999999, 1000000000, INT32_MAX, INT32_MIN};
const std::int16_t kPoints[] = {0, 7, -3, 99, 100, INT16_MAX, INT16_MIN};

// Players with every average, clock number and points above, some with a line
// end in the name (a damaged member file).
League odd_league() {
    League l;
    int i = 0;
    // Makes 18 averages times 7 clock numbers, 126 players, enough for two page breaks within a
    // ranking. As kPoints also has seven entries, each clock number always meets the same points:
    // INT32_MIN goes with INT16_MIN.
    for (float avg : kAverages)
        for (std::int32_t clock : kClocks) {
            member_rec m = ft::member(clock, "Jo", i % 5 == 0 ? "Line\nEnd" : "Smith", static_cast<std::int16_t>(i % 2),
                                  avg, kPoints[static_cast<std::size_t>(i) % std::size(kPoints)]);
            l.members.push_back(m);
            ++i;
        }
    return l;
}

// The reference text for both rankings. It takes its order from sort_by_points and
// sort_by_average, so it vouches for the bytes of the rows and not for the order itself.
std::string printf_ranking(const League& l, int whichlist) {
    std::vector<const member_rec*> order;
    for (const member_rec& m : l.members) order.push_back(&m);
    PrintText out;
    if (whichlist == reports::kPointsRanking) {
        sort_by_points(order);
        out.lprintf("                %s%s", "The Fairlog", " - Points Ranking\n");
    } else {
        sort_by_average(order);
        out.lprintf("                %s%s", "The Fairlog", " - Averages Ranking\n");
    }
    out.put("                              * Denotes League Member\n\n");
    out.put("          Name                   Player #  Points   Avg\n\n");
    int rows = 0;
    for (const member_rec* m : order) {
        out.lprintns(reports::player_name(*m), reports::kNameWidth);
        // %ld reads a long, which an int32_t need not be, hence the cast. A number too wide for
        // its field pushes the rest of the row to the right.
        out.lprintf("%9ld   %2d   %+6.2f %c\n", static_cast<long>(m->clocknum), m->points,
                    static_cast<double>(m->avg), m->status != 0 ? '*' : ' ');
        // The count goes up before the test, so the feed follows the 54th row. The feed after the
        // loop comes in any case: 126 rows give feeds after rows 54, 108 and 126.
        if (++rows > 53) {
            out.formfeed();
            rows = 0;
        }
    }
    out.formfeed();
    return out.bytes();
}

TEST(PrintfRows, RankingsAreThePrintfBytes) {
    const League l = odd_league();
    EXPECT_EQ(reports::rank_list_text(l, reports::kPointsRanking, "The Fairlog"),
              printf_ranking(l, reports::kPointsRanking));
    EXPECT_EQ(reports::rank_list_text(l, reports::kAverageRanking, "The Fairlog"),
              printf_ranking(l, reports::kAverageRanking));
}

// A ranking is made a block of rows at a time: a league of many blocks of
// plain rows, with a line end in a name now and then, so that blocks fill and
// are handed over between the odd rows and across page breaks.
TEST(PrintfRows, ALargeRankingIsThePrintfBytes) {
    League l;
    // 1200 rows are 22 full pages and 12 rows more. The names with a line end are players 5, 402,
    // 799 and 1196 of the list; the sort decides where they print.
    for (std::size_t i = 0; i < 1200; ++i) {
        const char* last = i % 397 == 5 ? "Line\nEnd" : "Smith";
        l.members.push_back(ft::member(kClocks[i % std::size(kClocks)], "Jo", last, static_cast<std::int16_t>(i % 2),
                                       kAverages[i % std::size(kAverages)], kPoints[i % std::size(kPoints)]));
    }
    EXPECT_EQ(reports::rank_list_text(l, reports::kPointsRanking, "The Fairlog"),
              printf_ranking(l, reports::kPointsRanking));
    EXPECT_EQ(reports::rank_list_text(l, reports::kAverageRanking, "The Fairlog"),
              printf_ranking(l, reports::kAverageRanking));
}

TEST(PrintfRows, RosterAndPlayerRowsAreThePrintfBytes) {
    League l = odd_league();
    for (member_rec& m : l.members) m.status = 1;
    PrintText roster;
    roster.lprintf("\n\n          %s%s\n\n\n", "The Fairlog", " - Full Roster");
    roster.put(reports::kPlayerColumns);
    int rows = 0;
    for (const member_rec& m : l.members) {
        roster.lprintns(reports::player_name(m), reports::kNameWidth);
        roster.lprintf("%9ld   %2d   %+-.2f\n", static_cast<long>(m.clocknum), m.points, static_cast<double>(m.avg));
        if (++rows > 53) {
            roster.formfeed();
            rows = 0;
        }
    }
    roster.formfeed();
    EXPECT_EQ(reports::roster_text(l, reports::kEveryPlayer, "The Fairlog"), roster.bytes());

    // The class-list and pairing row, with both of its ends.
    for (const char* end : {"\n", "\n\n"}) {
        PrintText made, expected;
        for (const member_rec& m : l.members) {
            reports::print_player_row(made, "A - " + reports::player_name(m), m, end);
            expected.lprintns("A - " + reports::player_name(m), reports::kNameWidth);
            // Two blanks and a six-wide average match the roster's three blanks and unpadded
            // average for +3.50, but -12.25 starts one column further left here than in the
            // roster.
            expected.lprintf("%9ld   %2d  %+6.2f%s", static_cast<long>(m.clocknum), m.points,
                             static_cast<double>(m.avg), end);
        }
        EXPECT_EQ(made.bytes(), expected.bytes());
    }
}

TEST(PrintfRows, CourseRatingsAreThePrintfBytes) {
    League l;
    for (float rating : kAverages) l.courses.push_back(course("Pines", rating));
    // 35.25 is an exact tie at one decimal. 35.05 is not: as a float it lies just below, so it
    // must print as 35.0 and not 35.1.
    l.courses.push_back(course("Meadow", 35.05f));
    l.courses.push_back(course("Brook", 35.25f));
    std::vector<const course_rec*> order = reports::courses_by_rating(l);
    PrintText expected;
    expected.lprintf("                %s%s", "The Fairlog", " - Course Ranking\n\n");
    for (const course_rec* c : order) {
        expected.lprintns(reports::field_text(c->course_name), 31);
        expected.lprintf("%.1f\n", static_cast<double>(c->course_slope));
    }
    expected.formfeed();
    EXPECT_EQ(reports::course_ranking_text(l, "The Fairlog"), expected.bytes());
}

// A card whose numbers and texts are as large as a hand-edited score file can
// make them: the team sheet's title piece runs past 255 characters.
score_rec huge_card() {
    score_rec s = north_nine_card();
    for (int i = 0; i < 9; ++i) {
        s.r_score[i] = i % 2 ? INT32_MIN : INT32_MAX;
        s.r_par[i] = -1234567 * i;
    }
    s.course_name = std::string(200, 'C') + "\nsecond line";
    // The length 17 carries the NUL and the text behind it into the string; without it the string
    // would end at 1989. Printing through c_str() stops at the NUL, so the reports must leave out
    // the rest.
    s.play_date = std::string("06-15-1989\0hidden", 17);
    s.play_time = std::string(80, 'T');
    s.r_slope = -0.05f;
    return s;
}

// The labels are six characters each, so the numbers start in one column. last_end finishes the
// Points line within the same lprintf call: a blank line in a history, the relative points in a
// team sheet.
void printf_hole_lines(PrintText& out, const score_rec& s, const reports::CardTotals& t, const char* last_end) {
    const int* p = s.r_par;
    const int* k = s.r_score;
    const int* h = t.hole_points;
    out.lprintf("%s %d %d %d %d %d %d %d %d %d = %lld\n", "Par   ", p[0], p[1], p[2], p[3], p[4], p[5], p[6],
                p[7], p[8], t.partot);
    out.lprintf("%s %d %d %d %d %d %d %d %d %d = %lld\n", "Score ", k[0], k[1], k[2], k[3], k[4], k[5], k[6],
                k[7], k[8], t.totscore);
    out.lprintf("%s %d %d %d %d %d %d %d %d %d = %lld%s", "Points", h[0], h[1], h[2], h[3], h[4], h[5], h[6],
                h[7], h[8], t.pointtot, last_end);
}

TEST(PrintfRows, HistoryBlocksAreThePrintfBytes) {
    for (const score_rec& card : {north_nine_card(), huge_card()}) {
        // The expected block borrows card_totals, so this test judges how the totals are printed
        // and not how they are added up.
        const reports::CardTotals t = reports::card_totals(card, kBuiltInPoints);
        PrintText expected;
        expected.lprintns(card.course_name, reports::kNameWidth);
        expected.lprintf("%.1f -  ", static_cast<double>(card.r_slope));
        expected.put(std::string_view(card.play_date.c_str()));
        expected.put("  ");
        expected.put(std::string_view(card.play_time.c_str()));
        expected.put("\n");
        printf_hole_lines(expected, card, t, "\n\n");
        EXPECT_EQ(reports::history_block_text(card, kBuiltInPoints), expected.bytes());
    }
}

TEST(PrintfRows, TeamSheetIsThePrintfBytesAndCutsLongPiecesTheSameWay) {
    League l;
    // Member points are subtracted from the card's, so -32768 raises the relative points by 32768.
    // Ames has 15 points on the North Nine card less 12, printed as +3.
    l.members = {ft::member(7, "John", "Smith", 1, 0, -32768), ft::member(8, "Al", "Ames", 1, 0, 12)};
    std::vector<reports::TeamCard> cards(2);
    cards[0].line.teamnum = 32767;
    cards[0].line.clocknum = 7;
    cards[0].latest = huge_card();
    cards[1].line.teamnum = 32767;
    cards[1].line.clocknum = 8;
    cards[1].latest = north_nine_card();

    PrintText expected;
    expected.lprintf("              %s%s", "The Fairlog", " - Team Scores Report\n");
    expected.lprintf("                         %s  %s\n\n", "12:00 AM", "January 1, 0");
    expected.lprintf("    ************ Scores for Team #%d ***********\n", 32767);
    long long total = 0;
    for (const reports::TeamCard& c : cards) {
        const member_rec& m = c.line.clocknum == 7 ? l.members[0] : l.members[1];
        const score_rec& s = *c.latest;
        const reports::CardTotals t = reports::card_totals(s, kBuiltInPoints);
        const long long rel = t.pointtot - m.points;
        total += rel;
        // For the huge card 253 characters come before the play time: 26 up to the first line end,
        // 212 of course name, then 4, 10 and 1. With 255 kept, two of the eighty T's remain and
        // the closing line end is lost, so the Par line follows on directly.
        expected.lprintf("Team #%d - %s %s \n%s -- %s %s\n", 32767, m.first_name, m.last_name,
                         s.course_name.c_str(), s.play_date.c_str(), s.play_time.c_str());
        char end[64];
        std::snprintf(end, sizeof end, "    Relative points = %+-lld\n\n", rel);
        printf_hole_lines(expected, s, t, end);
    }
    expected.lprintf("Total Points for team #%d = %+-lld\n\n\n", 32767, total);
    expected.formfeed();

    const std::string made = reports::team_sheet_text(l, cards, kBuiltInPoints, "The Fairlog", july_fourth());
    // The heading's time and date come from the clock text; the rest must agree.
    const std::size_t body = made.find("    ****");
    // substr throws when its start lies past the end, so a missing line of stars has to stop the
    // test here.
    ASSERT_NE(body, std::string::npos);
    const std::string& want = expected.bytes();
    EXPECT_EQ(made.substr(body), want.substr(want.find("    ****")));
    EXPECT_EQ(made.find("hidden"), std::string::npos);
}

TEST(PrintfRows, APieceIsCutAndGivenItsCarriageReturnsAsLprintfDoes) {
    const std::string long_text = std::string(250, 'x') + "\nab\ncdefgh\n";
    PrintText by_printf, by_piece;
    // The text has 261 characters; the cut leaves the 250 x's, a line end, ab, a line end and c.
    // Carriage returns are added after the cut and do not count towards the 255.
    by_printf.lprintf("%s", long_text.c_str());
    by_printf.lprintf("%s", "one line\n");
    by_piece.begin_piece() += long_text;
    by_piece.end_piece();
    // The second piece must start empty: what was cut from the first may not turn up in it.
    by_piece.begin_piece() += "one line\n";
    by_piece.end_piece();
    EXPECT_EQ(by_piece.bytes(), by_printf.bytes());
    EXPECT_EQ(by_piece.bytes().size(), 255u + 2 + 10);   // 255 kept with two CRs; the line and its CR
}

}  // namespace
