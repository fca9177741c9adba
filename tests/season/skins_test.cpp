// Skins: a table of nights with carry-overs (two tied on hole 3 carry to hole
// 4; what is carried past hole 9 carried to the next night or split), gross
// and net, and the report's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/reports/season_text.h"
#include "data/season/skins.h"
#include "season_fixture.h"

namespace {

using namespace season_test;

const member_rec kP1 = ft::member(1, "Al", "Ames"), kP2 = ft::member(2, "Bo", "Baker"), kP3 = ft::member(3, "Cy", "Cole");

// Hole 3 and hole 9 are tied between Ames and Baker.
const score_rec kCard1 = card({3, 4, 3, 4, 4, 4, 4, 3, 4}, kNorth, kWeek1);
const score_rec kCard2 = card({4, 3, 3, 5, 4, 3, 5, 4, 4}, kNorth, kWeek1);
const score_rec kCard3 = card({5, 5, 4, 3, 3, 4, 5, 4, 5}, kNorth, kWeek1);

std::vector<season::SkinCard> three() { return {{&kP1, &kCard1}, {&kP2, &kCard2}, {&kP3, &kCard3}}; }

// Ames gets a stroke on hole 3, Baker on hole 9.
int handicap_strokes(const member_rec& p, const course_rec&, int hole) {
    return (p.clocknum == 1 && hole == 3) || (p.clocknum == 2 && hole == 9) ? 1 : 0;
}

// "1:Ames 2:Baker 3:- ..." (a winner and what he won, "-" carried), what is
// left and who won what.
std::string summary(const season::NightSkins& s) {
    std::string out;
    for (const season::HoleSkin& h : s.holes) {
        out += std::to_string(h.hole) + ":";
        out += h.winner ? std::string(field_text(h.winner->last_name)) + "x" + std::to_string(h.value) : "-";
        out += " ";
    }
    out += "| left " + std::to_string(s.left_over) + (s.left_over ? (s.split ? " split" : " carried") : "") + " |";
    for (const season::Winnings& w : s.won)
        out += " " + std::string(field_text(w.player->last_name)) + " " + reports::skins_count(w.skins);
    return out;
}

TEST(Skins, ATableOfNights) {
    struct Case {
        const char* what;
        long long carried_in;
        bool carry_on;
        season::StrokesReceived received;
        const char* expected;
    };
    const Case cases[] = {
        {"gross, carried on", 0, true, {},
         "1:Amesx1 2:Bakerx1 3:- 4:Colex2 5:Colex1 6:Bakerx1 7:Amesx1 8:Amesx1 9:- | left 1 carried |"
         " Ames 3 Baker 2 Cole 3"},
        {"gross, split between the two tied on the ninth", 0, false, {},
         "1:Amesx1 2:Bakerx1 3:- 4:Colex2 5:Colex1 6:Bakerx1 7:Amesx1 8:Amesx1 9:- | left 1 split |"
         " Ames 3.50 Baker 2.50 Cole 3"},
        {"two skins carried in go to the first hole won", 2, true, {},
         "1:Amesx3 2:Bakerx1 3:- 4:Colex2 5:Colex1 6:Bakerx1 7:Amesx1 8:Amesx1 9:- | left 1 carried |"
         " Ames 5 Baker 2 Cole 3"},
        {"net: the strokes received break both ties", 0, true, handicap_strokes,
         "1:Amesx1 2:Bakerx1 3:Amesx1 4:Colex1 5:Colex1 6:Bakerx1 7:Amesx1 8:Amesx1 9:Bakerx1 | left 0 |"
         " Ames 4 Baker 3 Cole 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(summary(season::night_skins(three(), kNorth, c.carried_in, c.carry_on, c.received)), c.expected)
            << c.what;
}

TEST(Skins, EveryHoleTiedCarriesAllNineAndABlankHoleIsNotPlayed) {
    const score_rec blank9 = card({3, 4, 3, 4, 4, 4, 4, 3, 0}, kNorth, kWeek1);
    std::vector<season::SkinCard> same = {{&kP1, &kCard1}, {&kP2, &kCard1}};
    EXPECT_EQ(summary(season::night_skins(same, kNorth, 0, true)), "1:- 2:- 3:- 4:- 5:- 6:- 7:- 8:- 9:- | left 9 carried |");
    // Baker's ninth is blank: Ames alone played it and takes all nine.
    same[1].card = &blank9;
    EXPECT_EQ(summary(season::night_skins(same, kNorth, 0, true)), "1:- 2:- 3:- 4:- 5:- 6:- 7:- 8:- 9:Amesx9 | left 0 | Ames 9");
    // No card at all: nothing won, what came in stays carried.
    EXPECT_EQ(summary(season::night_skins({}, kNorth, 4, true)), "1:- 2:- 3:- 4:- 5:- 6:- 7:- 8:- 9:- | left 4 carried |");
    // Split with nobody on the ninth to split among: carried.
    EXPECT_EQ(summary(season::night_skins({}, kNorth, 4, false)), "1:- 2:- 3:- 4:- 5:- 6:- 7:- 8:- 9:- | left 4 carried |");
}

// The season's nights carry into each other, each on its main course.
TEST(Skins, WhatIsLeftIsCarriedIntoTheNextNight) {
    Season s;
    // Week 1 carries 9 (season_fixture.h: every hole tied); week 2's first
    // hole is Ames's alone.
    s.add(1, card({3, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, kWeek2));
    s.add(3, card({4, 4, 3, 5, 4, 4, 4, 3, 4}, kNorth, kWeek2));
    const season::Night& week2 = s.data.schedule.nights[1];
    EXPECT_EQ(season::carried_into(s.context(), s.courses, week2), 9);
    const std::string text = lf(reports::skins_text(s.context(), s.courses, week2, kNorth, "The Fairlog", at(kWeek2, 22)));
    EXPECT_EQ(text,
              "              The Fairlog - Skins\n"
              "                         10:30 PM  May 12, 2026\n"
              "\n"
              "Week 2 - Tuesday 05-12-2026\n"
              "Skins on North Nine (gross), what is left after the ninth carried on\n"
              "\n"
              "Carried in from the nights before: 9 skins\n"
              "Hole  Par  Low  At Low  Skins  Won by\n"
              "   1    4    3       1     10  Ames, Al\n"
              "   2    4    4       2         carried: 1\n"
              "   3    3    3       2         carried: 2\n"
              "   4    5    5       2         carried: 3\n"
              "   5    4    4       2         carried: 4\n"
              "   6    4    4       2         carried: 5\n"
              "   7    4    4       2         carried: 6\n"
              "   8    3    3       2         carried: 7\n"
              "   9    5    4       1      8  Cole, Cy\n"
              "\n"
              "Skins won\n"
              "  Ames, Al                            10\n"
              "  Cole, Cy                             8\n"
              "\f");
    // Split instead: nothing comes in, and week 1's nine went to its five tied on the ninth.
    s.data.settings.skins_carry = false;
    EXPECT_EQ(season::carried_into(s.context(), s.courses, week2), 0);
    const std::string week1 = lf(reports::skins_text(s.context(), s.courses, s.data.schedule.nights[0], kNorth,
                                                     "The Fairlog", at(kWeek1, 22)));
    EXPECT_NE(week1.find("Split among the 5 tied on the ninth: 1.80 each\n\nSkins won\n"
                         "  Ames, Al                          1.80\n"),
              std::string::npos)
        << week1;
}

}  // namespace
