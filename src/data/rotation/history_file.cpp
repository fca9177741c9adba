#include "data/rotation/history_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <limits>
#include <optional>

#include "sys/file_io.h"
#include "text/words.h"

namespace rotation {

namespace {

struct GroupLine {
    std::string date;
    std::vector<std::int32_t> clocks;
};

bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int two_digits(std::string_view s) { return (s[0] - '0') * 10 + (s[1] - '0'); }

// MM-DD-YYYY with a real month and a day of 1 to 31.
bool is_date(std::string_view s) {
    if (s.size() != 10 || s[2] != '-' || s[5] != '-') return false;
    if (!digits(s.substr(0, 2)) || !digits(s.substr(3, 2)) || !digits(s.substr(6, 4))) return false;
    const int month = two_digits(s.substr(0, 2)), day = two_digits(s.substr(3, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// A decimal number with an optional minus sign that fits in 32 bits.
std::optional<std::int32_t> number(std::string_view s) {
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    if (!digits(s) || s.size() > 10) return std::nullopt;
    long long value = 0;
    for (char c : s) value = value * 10 + (c - '0');
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// A line (without its line end) read as a group, or nothing when damaged.
std::optional<GroupLine> read_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> w = text::words(line);
    if (w.size() < 3 || !is_date(w[0])) return std::nullopt;
    const std::optional<std::int32_t> group = number(w[1]);
    if (!group || *group < 1) return std::nullopt;
    GroupLine g{std::string(w[0]), {}};
    for (std::size_t i = 2; i < w.size(); ++i) {
        const std::optional<std::int32_t> clock = number(w[i]);
        if (!clock) return std::nullopt;
        g.clocks.push_back(*clock);
    }
    return g;
}

// One line of the file: its text without the line end, and whether it had one.
struct Line {
    std::string_view text;   // without LF (a CR before it stays)
    bool ended;
};

std::vector<Line> lines_of(std::string_view bytes) {
    std::vector<Line> out;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            out.push_back({bytes, false});
            break;
        }
        out.push_back({bytes.substr(0, lf), true});
        bytes.remove_prefix(lf + 1);
    }
    return out;
}

}  // namespace

std::string history_date(const text::LocalTime& day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", day.month, day.day, day.year);
    return buf;
}

std::string format_round(const Round& round) {
    std::string out;
    for (std::size_t k = 0; k < round.groups.size(); ++k) {
        if (round.groups[k].empty()) continue;
        out += round.date + ' ' + std::to_string(k + 1);
        for (std::int32_t clock : round.groups[k]) out += ' ' + std::to_string(clock);
        out += "\r\n";
    }
    return out;
}

History parse_history(std::string_view bytes) {
    History history;
    if (bytes.size() > kMaxHistoryBytes) {
        // Start at the first whole line of the tail; the piece before it is
        // not read at all, so it is not counted as damaged either.
        bytes.remove_prefix(bytes.size() - kMaxHistoryBytes);
        const std::size_t lf = bytes.find('\n');
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
    for (const Line& line : lines_of(bytes)) {
        const std::optional<GroupLine> g = line.ended ? read_line(line.text) : std::nullopt;
        if (!g) {
            ++history.damaged_lines;
            continue;
        }
        if (history.rounds.empty() || history.rounds.back().date != g->date)
            history.rounds.push_back(Round{g->date, {}});
        history.rounds.back().groups.push_back(g->clocks);
    }
    if (history.rounds.size() > kMaxHistoryRounds)
        history.rounds.erase(history.rounds.begin(),
                             history.rounds.end() - static_cast<std::ptrdiff_t>(kMaxHistoryRounds));
    return history;
}

std::string record_round(std::string_view old_bytes, const Round& round) {
    const std::string lines = format_round(round);
    std::string out;
    bool placed = false;
    for (const Line& line : lines_of(old_bytes)) {
        if (!line.ended) break;  // what a write cut short left
        const std::optional<GroupLine> g = read_line(line.text);
        if (g && g->date == round.date) {
            if (!placed) out += lines;
            placed = true;
            continue;
        }
        out += line.text;
        out += '\n';
    }
    if (!placed) out += lines;
    return out;
}

std::string renumber_player(std::string_view bytes, std::int32_t from, std::int32_t to) {
    const std::string old_text = std::to_string(from), new_text = std::to_string(to);
    std::string out;
    for (const Line& line : lines_of(bytes)) {
        std::string_view text = line.text;
        if (!line.ended || !read_line(text)) {
            out += text;
            if (line.ended) out += '\n';
            continue;
        }
        // The date and the group's number stay; a clock number that is his,
        // written as the file writes numbers, becomes the new one.
        std::size_t word = 0;
        std::size_t at = 0;
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find_first_of(" \r", at), text.size());
            const std::string_view w = text.substr(at, end - at);
            out += word >= 2 && w == old_text ? std::string_view(new_text) : w;
            if (end < text.size()) out += text[end];
            at = end + 1;
            ++word;
        }
        out += '\n';
    }
    return out;
}

History read_history_file(const std::string& path) {
    if (!file_io::exists(path)) return {};
    file_io::InFile in(path);
    if (!in.ok()) return {};
    // Only the end of a long history counts: the draw weighs recent rounds.
    struct stat st {};
    std::string bytes;
    if (::fstat(::fileno(in.stream()), &st) == 0 && st.st_size > 0) {
        const auto size = static_cast<unsigned long long>(st.st_size);
        const unsigned long long limit = kMaxHistoryBytes;
        if (size > limit && ::fseeko(in.stream(), static_cast<off_t>(size - limit), SEEK_SET) != 0) return {};
        bytes.resize(static_cast<std::size_t>(size > limit ? limit : size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.stream()));
    }
    return parse_history(bytes);
}

}  // namespace rotation
