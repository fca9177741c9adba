#include "data/season/round_robin.h"

#include <algorithm>

namespace season {

std::vector<DrawnNight> draw_round_robin(const std::vector<int>& teams, int weeks) {
    std::vector<DrawnNight> nights;
    if (teams.size() < 2 || weeks <= 0) return nights;
    // Place 0 of the circle is fixed; an odd count gets an empty place (0),
    // which stands for the bye.
    std::vector<int> circle = teams;
    if (circle.size() % 2 != 0) circle.insert(circle.begin(), 0);
    const std::size_t places = circle.size();
    const std::size_t rounds = places - 1;
    nights.reserve(static_cast<std::size_t>(weeks));
    for (int week = 0; week < weeks; ++week) {
        const std::size_t turn = static_cast<std::size_t>(week) % rounds;
        // Place p (1 .. places-1) holds the team that started at place
        // 1 + (p - 1 + turn) mod (places - 1).
        const auto at = [&](std::size_t p) {
            return p == 0 ? circle[0] : circle[1 + (p - 1 + turn) % rounds];
        };
        DrawnNight night;
        for (std::size_t i = 0; i < places / 2; ++i) {
            const int a = at(i), b = at(places - 1 - i);
            if (a == 0 || b == 0) {
                night.bye = a == 0 ? b : a;
                continue;
            }
            night.matches.push_back(Pairing{std::min(a, b), std::max(a, b)});
        }
        std::sort(night.matches.begin(), night.matches.end(),
                  [](const Pairing& x, const Pairing& y) { return x.first < y.first; });
        nights.push_back(std::move(night));
    }
    return nights;
}

}  // namespace season
