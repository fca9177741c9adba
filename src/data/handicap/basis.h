// What the cards stored before handicaps were first turned on are worked out
// with: the course data and the rules of that day, kept in HCPBASIS.DAT when
// handicaps are first turned on and never changed after. A card stored since
// has its entry kept with it; the cards before are worked out from their
// score lines (strokes, pars, rating) and this, the same every time.
//   TURNED ON 06-15-2026 14:02:33
//   HANDICAPS ON ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON
//   North Nine: 121 1 5 3 7 9 2 4 6 8
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/handicap/course_data.h"
#include "data/handicap/rules.h"

namespace handicap {

struct Basis {
    std::string stamp;                 // when, "MM-DD-YYYY HH:MM:SS"
    Rules rules;
    std::vector<CourseData> courses;   // name order
    bool operator==(const Basis&) const = default;
};

std::string basis_bytes(const Basis& basis);
// Nothing when the first two lines are not as above.
std::optional<Basis> parse_basis(std::string_view bytes);

// HCPBASIS.DAT of the data directory `dir`: nothing when handicaps have never
// been turned on (or the file cannot be read as one).
std::optional<Basis> read_basis(const std::string& dir);

}  // namespace handicap
