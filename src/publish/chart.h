// The chart on a player's page: an inline SVG of the player's cards over time, one
// point per card in two panels (strokes relative to par above, points below),
// drawn with nothing fetched from anywhere. Pure.
#pragma once

#include <string>
#include <vector>

namespace publish {

struct ChartPoint {
    std::string label;   // escaped text the point's tooltip shows (the date)
    long long vs_par = 0;   // strokes minus par
    long long points = 0;
};

// The <figure> holding the chart, points in the order given (oldest first).
// Each card is a <circle class="card-strokes"> and a <circle class="card-points">.
// No cards: a figure saying so, with no circles.
std::string CardChart(const std::vector<ChartPoint>& points);
// Its caption and its text for a screen reader: "5 cards, from +2 to +10 to par".
std::string ChartSummary(const std::vector<ChartPoint>& points);

}  // namespace publish
