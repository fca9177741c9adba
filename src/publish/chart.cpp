/*
 * Draws a player's cards as SVG text, one panel for strokes against par and one for points.
 * CardChart answers an empty list with a bare figure; otherwise panel_for finds the scale of one
 * measure and panel draws it, both told which measure by the same pointer to member. The panels
 * share x_of, so a card stands at the same x in each. Labels go in as they are, so the caller must
 * have escaped them.
 */
#include "publish/chart.h"

#include <algorithm>

#include "publish/html.h"

namespace publish {

namespace {

// Units of the viewBox, not screen pixels: the style sheet stretches the whole picture to the
// page's width.
constexpr double kLeft = 56, kRight = 624, kWidth = 640, kHeight = 300;

struct Panel {
    double top, bottom;   // pixel rows of the panel's highest and lowest value
    long long low, high;  // the values they stand for
    double y(long long v) const {
        // When every value is zero there is no span to divide by, so the middle row is used.
        if (high == low) return (top + bottom) / 2;
        // SVG rows grow downwards, so the value's share is taken off the bottom: with rows 28 to
        // 128 and values 0 to 10, a 4 lands on 128 - 4 * 100 / 10 = 88.
        return bottom - static_cast<double>(v - low) * (bottom - top) / static_cast<double>(high - low);
    }
};

std::string px(double v) { return Decimals(v, 1, false); }

// Spaces the cards evenly by their order, not by the time between them: five cards stand 142
// apart, at 56, 198, 340, 482 and 624. A lone card goes in the middle, which also avoids dividing
// by n - 1 = 0.
double x_of(std::size_t i, std::size_t n) {
    if (n < 2) return (kLeft + kRight) / 2;
    return kLeft + static_cast<double>(i) * (kRight - kLeft) / static_cast<double>(n - 1);
}

// One panel: its frame, a zero line when zero is inside it, the value labels,
// the line through the cards and a circle per card.
std::string panel(const Panel& p, const std::vector<ChartPoint>& cards, long long ChartPoint::*value,
                  const char* cls, const char* caption, const char* unit) {
    std::string svg = "<g class=\"panel " + std::string(cls) + "\">";
    svg += "<text class=\"caption\" x=\"" + px(kLeft) + "\" y=\"" + px(p.top - 8) + "\">" + caption + "</text>";
    svg += "<line class=\"axis\" x1=\"" + px(kLeft) + "\" y1=\"" + px(p.bottom) + "\" x2=\"" + px(kRight) +
           "\" y2=\"" + px(p.bottom) + "\"/>";
    // When zero is the low or the high value itself, its tick label already marks it and no line
    // is drawn.
    if (p.low < 0 && p.high > 0)
        svg += "<line class=\"zero\" x1=\"" + px(kLeft) + "\" y1=\"" + px(p.y(0)) + "\" x2=\"" + px(kRight) +
               "\" y2=\"" + px(p.y(0)) + "\"/>";
    for (const long long v : {p.low, p.high}) {
        svg += "<text class=\"tick\" x=\"" + px(kLeft - 6) + "\" y=\"" + px(p.y(v) + 4) + "\">" +
               (value == &ChartPoint::vs_par ? Signed(v) : std::to_string(v)) + "</text>";
        if (p.low == p.high) break;
    }
    std::string line;
    std::string dots;
    line.reserve(cards.size() * 12);
    dots.reserve(cards.size() * 120);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const long long v = cards[i].*value;
        const std::string x = px(x_of(i, cards.size())), y = px(p.y(v));
        if (i) line += ' ';
        line.append(x).append(",").append(y);
        dots.append("<circle class=\"").append(cls).append("\" cx=\"").append(x).append("\" cy=\"").append(y);
        dots.append("\" r=\"4\"><title>").append(cards[i].label).append(": ");
        dots.append(value == &ChartPoint::vs_par ? Signed(v) : std::to_string(v)).append(" ").append(unit);
        dots.append("</title></circle>");
    }
    if (cards.size() > 1) svg += "<polyline class=\"trend\" points=\"" + line + "\"/>";
    // The circles come after the line so that they are painted over it.
    svg += dots + "</g>";
    return svg;
}

// Cards from +2 to +10 get the scale 0 to 10, and cards from -4 to -1 get -4 to 0, so low is never
// above zero nor high below it.
Panel panel_for(const std::vector<ChartPoint>& cards, long long ChartPoint::*value, double top, double bottom) {
    long long low = 0, high = 0;   // zero always shows
    for (const ChartPoint& c : cards) {
        low = std::min(low, c.*value);
        high = std::max(high, c.*value);
    }
    return Panel{top, bottom, low, high};
}

}  // namespace

std::string ChartSummary(const std::vector<ChartPoint>& points) {
    if (points.empty()) return "No cards";
    long long low = points.front().vs_par, high = low;
    for (const ChartPoint& p : points) {
        low = std::min(low, p.vs_par);
        high = std::max(high, p.vs_par);
    }
    const std::string count = std::to_string(points.size()) + (points.size() == 1 ? " card" : " cards");
    if (points.size() == 1) return count + ", " + Signed(low) + " to par";
    if (low == high) return count + ", each " + Signed(low) + " to par";
    return count + ", from " + Signed(low) + " to " + Signed(high) + " to par";
}

std::string CardChart(const std::vector<ChartPoint>& points) {
    if (points.empty()) return "<figure class=\"chart\"><figcaption>No cards on file yet.</figcaption></figure>\n";
    const std::string summary = ChartSummary(points);
    std::string svg = "<figure class=\"chart\"><svg viewBox=\"0 0 " + px(kWidth) + " " + px(kHeight) +
                      "\" role=\"img\" aria-label=\"Strokes relative to par and points, card by card: " + summary +
                      "\">";
    // Each panel is 100 units high; the 50 between them leave room for the second caption, 8 above
    // its top row.
    svg += panel(panel_for(points, &ChartPoint::vs_par, 28, 128), points, &ChartPoint::vs_par, "card-strokes",
                 "Strokes relative to par", "to par");
    svg += panel(panel_for(points, &ChartPoint::points, 178, 278), points, &ChartPoint::points, "card-points",
                 "Points", "points");
    // The first and the last card's dates under the time axis.
    svg += "<text class=\"when\" x=\"" + px(kLeft) + "\" y=\"" + px(kHeight - 4) + "\">" + points.front().label + "</text>";
    if (points.size() > 1)
        svg += "<text class=\"when end\" x=\"" + px(kRight) + "\" y=\"" + px(kHeight - 4) + "\">" +
               points.back().label + "</text>";
    svg += "</svg><figcaption>" + summary + ", oldest first.</figcaption></figure>\n";
    return svg;
}

}  // namespace publish
