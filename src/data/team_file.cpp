/*
 * Turns member records into the text of the team file, and that text back into team numbers on the
 * records. Writing picks the players whose other_info lies within the asked range, sorts them by
 * team and joins one line for each. Reading cuts the text at each LF and keeps the lines that
 * parse; mark_teams then matches them to members by clock number. No state is kept between calls,
 * and no file is opened here.
 */
#include "data/team_file.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

namespace teams {

namespace {

// A name that fills its field to the last byte has no NUL, so the scan stops at size too. The view
// points into the record and must not outlive it.
std::string_view bounded(const char* field, std::size_t size) {
    std::size_t n = 0;
    while (n < size && field[n] != '\0') ++n;
    return std::string_view(field, n);
}

template <typename Int>
bool parse_number(std::string_view text, long long low, long long high, Int& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of end and
    // is refused. The range is checked while the value is still wide, and out stays untouched on
    // failure.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < low || value > high)
        return false;
    out = static_cast<Int>(value);
    return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string team_line_text(int teamnum, const member_rec& player) {
    std::string line = std::to_string(teamnum);
    line += ' ';
    line += bounded(player.last_name, sizeof player.last_name);
    line += ' ';
    line += bounded(player.first_name, sizeof player.first_name);
    line += ' ';
    line += std::to_string(player.clocknum);
    line += "\r\n";
    return line;
}

std::string team_file_text(const std::vector<member_rec>& members, int teamnum) {
    std::vector<const member_rec*> on_teams;
    for (const member_rec& m : members)
        if (m.other_info >= 1 && m.other_info <= teamnum) on_teams.push_back(&m);
    // Stable, so each team keeps member list order.
    std::stable_sort(on_teams.begin(), on_teams.end(),
                     [](const member_rec* a, const member_rec* b) { return a->other_info < b->other_info; });
    std::string text;
    for (const member_rec* m : on_teams) text += team_line_text(m->other_info, *m);
    return text;
}

std::optional<TeamLine> parse_team_line(std::string_view line) {
    while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    // "3 Van Dyke Anna 1207" has its outer blanks at 1 and 15, so the 13 characters between them
    // are the names; their last blank then gives "Van Dyke" and "Anna".
    const std::size_t first_blank = line.find(' ');
    const std::size_t last_blank = line.rfind(' ');
    if (first_blank == std::string_view::npos || first_blank == last_blank) return std::nullopt;

    TeamLine parsed;
    if (!parse_number(line.substr(0, first_blank), 1, std::numeric_limits<std::int16_t>::max(),
                      parsed.teamnum))
        return std::nullopt;
    if (!parse_number(line.substr(last_blank + 1), std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max(), parsed.clocknum))
        return std::nullopt;
    // The names were written "last first" with one blank between; an empty
    // first name leaves the blank at the end.
    const std::string_view names = line.substr(first_blank + 1, last_blank - first_blank - 1);
    const std::size_t split = names.rfind(' ');
    if (split == std::string_view::npos) {
        parsed.last_name = names;
    } else {
        parsed.last_name = names.substr(0, split);
        parsed.first_name = names.substr(split + 1);
    }
    return parsed;
}

std::vector<TeamLine> read_team_file(std::string_view text) {
    std::vector<TeamLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (auto parsed = parse_team_line(line)) lines.push_back(std::move(*parsed));
        // A last line without LF ends the loop here: npos + 1 wraps to 0, which would remove
        // nothing and read the same line for ever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

int last_team_number(const std::vector<TeamLine>& lines) {
    // This is the last line's number, not a search for the largest; the two agree in text from
    // team_file_text, which is sorted by team.
    return lines.empty() ? 0 : lines.back().teamnum;
}

void mark_teams(std::vector<member_rec>& members, const std::vector<TeamLine>& lines) {
    // One look-up per player, so a league-sized file costs no more than its length;
    // a clock number on several lines takes the last line's team.
    std::unordered_map<std::int32_t, int> team_of;
    for (const TeamLine& line : lines) team_of[line.clocknum] = line.teamnum;
    // Members without a line keep the other_info they had. The cast loses nothing for parsed
    // lines, whose team numbers end at 32767.
    for (member_rec& m : members)
        if (auto found = team_of.find(m.clocknum); found != team_of.end())
            m.other_info = static_cast<std::int16_t>(found->second);
}

}  // namespace teams
