// A night's skins: on each hole of the chosen course the lowest strokes among
// that night's cards win the hole's skin when one card alone has them; a tie
// carries the skin to the next hole. What is still carried after the ninth
// is carried to the next night (hole 1 there) or split among the cards tied
// for the lowest on the ninth, as the nights' settings say.
//
// Net or gross: the strokes a player receives on a hole are taken off his
// strokes there. StrokesReceived is the seam where handicaps give them (by
// the holes' stroke index); without it every player receives none, and the
// skins are gross.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/records.h"
#include "data/season/night_results.h"

namespace season {

// Strokes `player` receives on `hole` (1 .. 9) of `course`.
using StrokesReceived = std::function<int(const member_rec& player, const course_rec& course, int hole)>;

// One card of the night on the course.
struct SkinCard {
    const member_rec* player = nullptr;
    const score_rec* card = nullptr;
};

struct HoleSkin {
    int hole = 0;           // 1 .. 9
    int low = 0;            // the lowest (net) strokes; 0 when no card played the hole
    int at_low = 0;         // how many cards had them
    const member_rec* winner = nullptr;   // when one card alone had them
    long long value = 0;    // the skins it won, carried ones included (0 when carried)
    long long carried = 0;  // carried on to the next hole after it
};

struct Winnings {
    const member_rec* player = nullptr;
    double skins = 0;       // whole skins, and shares of a split
};

struct NightSkins {
    bool any_card = false;            // a card of the night on the course
    long long carried_in = 0;         // carried into hole 1 from the nights before
    HoleSkin holes[9];
    long long left_over = 0;          // still carried after the ninth
    bool split = false;               // left over and split (else carried to the next night)
    std::vector<const member_rec*> split_among;
    std::vector<Winnings> won;        // the card order of the night, those who won any
};

// The skins of the cards on one course. A hole a card left blank (0 strokes)
// is not played on that card. With no card at all nothing is won and the
// skins carried in stay carried.
NightSkins night_skins(const std::vector<SkinCard>& cards, const course_rec& course, long long carried_in,
                       bool carry_on, const StrokesReceived& received = {});

// The night's cards on `course` (every card of that date of the night's
// players; see night_cards.h), in member-list order.
std::vector<SkinCard> skin_cards(const NightContext& context, const Date& date, const course_rec& course);

// The course most of a night's cards were played on (the first of the
// course list among equals); null when the night has no card on any.
const course_rec* main_course(const NightContext& context, const std::vector<course_rec>& courses, const Date& date);

// The skins carried into `night` from the season's nights before it, each
// played on its main course (a night with no card carries on what came in).
// Nothing is carried in when the settings split.
long long carried_into(const NightContext& context, const std::vector<course_rec>& courses, const Night& night,
                       const StrokesReceived& received = {});

}  // namespace season
