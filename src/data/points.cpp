#include "data/points.h"

#include <cstdint>
#include <limits>

int HolePoints(const int (&points_eq)[5], int par, int strokes) {
    // Worked out wide: a hand-edited score line may hold any int.
    const long long entry = static_cast<long long>(par) - strokes + 1;
    return entry >= 0 && entry <= 4 ? points_eq[entry] : 0;
}

CardSums ScoreCard(const int (&points_eq)[5], const int (&pars)[9], const int (&strokes)[9]) {
    CardSums sums;
    for (int hole = 0; hole < 9; ++hole) {
        sums.totscore += strokes[hole];
        sums.partot += pars[hole];
        sums.pointtot += HolePoints(points_eq, pars[hole], strokes[hole]);
    }
    return sums;
}

namespace {

constexpr int kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr int kInt16Min = std::numeric_limits<std::int16_t>::min();

std::int16_t to_int16(long long v) {
    if (v > kInt16Max) return static_cast<std::int16_t>(kInt16Max);
    if (v < kInt16Min) return static_cast<std::int16_t>(kInt16Min);
    return static_cast<std::int16_t>(v);
}

}  // namespace

int UpdateMemberRecord(member_rec& player, int totscore, int partot, int pointtot,
                       bool league_card) {
    // A count below zero can only come from a damaged master file; the card is
    // then taken as the player's first rather than dividing by zero or less.
    const int entries = player.num_of_entrys < 0 ? 0 : player.num_of_entrys;
    // The total is formed at extended precision and kept in single precision,
    // then divided by the new count and kept in single precision again: the
    // same rounding at every card, so a player's average comes out the same
    // wherever it is worked out.
    const long double total_wide = static_cast<long double>(player.avg) * entries +
                                   (static_cast<long double>(totscore) - partot);
    const float avgtotal = static_cast<float>(total_wide);
    // The count stops at the largest value its field holds rather than wrapping
    // to a negative count.
    const int new_entries = entries < kInt16Max ? entries + 1 : kInt16Max;
    player.num_of_entrys = static_cast<std::int16_t>(new_entries);
    player.avg = avgtotal / static_cast<float>(new_entries);

    const long long point_diff = static_cast<long long>(pointtot) - player.points;
    if (league_card) {
        if (point_diff >= 2)
            player.points = to_int16(static_cast<long long>(player.points) + 2);
        else if (point_diff <= -2)
            player.points = to_int16(static_cast<long long>(player.points) - 2);
    }
    return static_cast<int>(point_diff);
}
