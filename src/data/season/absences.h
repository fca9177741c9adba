// Absences and substitutes: for a night, a team's player marked absent, with
// the substitute whose card of that night counts for the team, or none (the
// absence then counts as the league's absent value, night_settings.h). Kept in
// ABSENCES.DAT (kAbsencesFileName), one CR LF line each, in the order marked:
//   2026-05-05 team 1 absent 12 sub 40
//   2026-05-05 team 2 absent 17 sub none
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/season/night_date.h"

namespace season {

struct Absence {
    Date date;
    int team = 0;
    std::int32_t absent = 0;   // the absent player's clock number
    std::int32_t sub = 0;      // the substitute's, 0 for none
    bool operator==(const Absence&) const = default;
};

std::string absences_text(const std::vector<Absence>& absences);
// Every line; a line that does not read is a problem (`why`: its number and what).
std::optional<std::vector<Absence>> parse_absences(std::string_view text, std::string* why = nullptr);

// The absences of one night, in file order.
std::vector<const Absence*> absences_on(const std::vector<Absence>& absences, const Date& date);

}  // namespace season
