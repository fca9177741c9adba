// libFuzzer harness: the team file on any bytes, as team definition and the
// team sheet read it. Every line that reads must hold a team number 1..32767
// and names without a line end; no line may end the reading of the lines after it; marking the
// players must give each named player the last team that names him; and the
// file written from those marks must read back with the same teams.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/team_file.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<teams::TeamLine> lines = teams::read_team_file(text);
    std::size_t newlines = 0;
    for (char c : text) newlines += c == '\n';
    check(lines.size() <= newlines + 1);
    std::map<std::int32_t, int> last_team;
    for (const teams::TeamLine& l : lines) {
        check(l.teamnum >= 1 && l.teamnum <= 32767);
        check(l.last_name.find('\n') == std::string::npos && l.first_name.find('\n') == std::string::npos);
        last_team[l.clocknum] = l.teamnum;
    }
    check(teams::last_team_number(lines) == (lines.empty() ? 0 : lines.back().teamnum));

    // The players the lines name, as the member list would hold them.
    std::vector<member_rec> members;
    for (const auto& [clock, team] : last_team) {
        member_rec m;
        m.clocknum = clock;
        std::memcpy(m.last_name, "Name", 4);
        members.push_back(m);
        if (members.size() >= 64) break;
    }
    teams::mark_teams(members, lines);
    int highest = 0;
    for (const member_rec& m : members) {
        check(m.other_info == last_team[m.clocknum]);
        if (m.other_info > highest) highest = m.other_info;
    }
    // Written and read back: the same player on the same team.
    const std::vector<teams::TeamLine> back = teams::read_team_file(teams::team_file_text(members, highest));
    check(back.size() == members.size());
    for (const teams::TeamLine& l : back) {
        check(l.last_name == "Name" && l.first_name.empty());
        check(l.teamnum == last_team[l.clocknum]);
    }
    return 0;
}
