/*
 * Reads and writes the text lines that record, per night, a bare date (the night's switch) and the
 * codes given to groups of players, and draws and checks those codes. Text goes through parse into
 * Line values, give_codes or switch_on builds the new set of lines from them, and format turns
 * that set back into text. A typed code goes through normalize and is then compared by same_secret
 * inside find_code. No state is kept between calls: each function works on the lines it is handed,
 * and the random bytes come from the caller's source.
 */
#include "data/entry_codes.h"

#include <algorithm>

#include "data/journal_text.h"
#include "text/words.h"

namespace entry_codes {

namespace {

// The length test comes first so that the fixed indexes below stay in range. The day is not
// checked against the month: 02-31-2024 passes, 13-01-2024 does not.
bool is_date(std::string_view s) {
    if (s.size() != 10 || s[2] != '-' || s[5] != '-') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    const int month = (s[0] - '0') * 10 + (s[1] - '0');
    const int day = (s[3] - '0') * 10 + (s[4] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool is_code(std::string_view s) {
    return s.size() == kCodeLength &&
           std::all_of(s.begin(), s.end(), [](char c) { return kAlphabet.find(c) != std::string_view::npos; });
}

// Two shapes are accepted: a date alone, which leaves the code empty and marks the switch, or a
// date, a code and at least one positive clock number. One bad word rejects the whole line, so a
// group is never read with some of its players lost.
std::optional<Line> parse_line(std::string_view text) {
    const std::vector<std::string_view> words = text::words(text);
    if (words.empty() || !is_date(words[0])) return std::nullopt;
    Line line;
    line.date = std::string(words[0]);
    if (words.size() == 1) return line;
    if (words.size() < 3 || !is_code(words[1])) return std::nullopt;
    line.code = std::string(words[1]);
    for (std::size_t i = 2; i < words.size(); ++i) {
        const auto clock = journal_text::whole_number<std::int32_t>(words[i]);
        if (!clock || *clock <= 0) return std::nullopt;
        line.players.push_back(*clock);
    }
    return line;
}

std::vector<std::int32_t> sorted(std::vector<std::int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// Lines that do not parse are skipped without a sign to the caller, so writing the result back
// with format drops them from the text.
std::vector<Line> parse(std::string_view bytes) {
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) break;   // cut short: not a whole line
        std::string_view text = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (auto line = parse_line(text)) lines.push_back(std::move(*line));
    }
    return lines;
}

// Every line, the last included, must end in a line break, because parse ignores text after the
// final one.
std::string format(const std::vector<Line>& lines) {
    std::string out;
    for (const Line& line : lines) {
        out += line.date;
        if (!line.code.empty()) {
            out += ' ' + line.code;
            for (std::int32_t clock : line.players) out += ' ' + std::to_string(clock);
        }
        out += "\r\n";
    }
    return out;
}

bool night_on(const std::vector<Line>& lines, std::string_view date) {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.date == date; });
}

// The pointers lead into `lines`, so they hold only while that vector lives and is not changed.
std::vector<const Line*> groups_of(const std::vector<Line>& lines, std::string_view date) {
    std::vector<const Line*> groups;
    for (const Line& l : lines)
        if (l.date == date && !l.code.empty()) groups.push_back(&l);
    return groups;
}

// Lets a code be typed in either case and with blanks or dashes: "ab3-d e" becomes "AB3DE". Input
// cut off by the limit is still longer than a code, so it cannot match one.
std::string normalize(std::string_view typed) {
    std::string out;
    for (char c : typed) {
        if (c == ' ' || c == '-' || c == '\t') continue;
        out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (out.size() > 2 * kCodeLength) break;   // no code is this long: stop reading
    }
    return out;
}

std::string shown(std::string_view code) {
    if (code.size() != kCodeLength) return std::string(code);
    return std::string(code.substr(0, 5)) + "-" + std::string(code.substr(5));
}

// A difference in length is put into the sum at the start; otherwise the zero padding would make
// "A" equal to "A" followed by a zero byte.
bool same_secret(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    // volatile: the compiler may not turn the sum into an early way out.
    volatile unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff = static_cast<unsigned char>(diff | (x ^ y));
    }
    return diff == 0;
}

const Line* find_code(const std::vector<Line>& lines, std::string_view date, std::string_view typed) {
    const std::string code = normalize(typed);
    const Line* found = nullptr;
    for (const Line& l : lines) {
        if (l.code.empty() || l.date != date) continue;
        // No early way out: every code of the night is compared in full.
        const bool match = same_secret(l.code, code);
        if (match && !found) found = &l;
    }
    return found;
}

std::optional<std::string> new_code(const RandomSource& random) {
    // A byte below 248 (8 x 31) taken modulo 31 is uniform; the rest are drawn again.
    std::string code;
    unsigned char buffer[32];
    while (code.size() < kCodeLength) {
        if (!random(buffer, sizeof buffer)) return std::nullopt;
        for (unsigned char b : buffer) {
            // 247 gives 30, the last place of the alphabet; 248 to 255 would give 0 to 7 again and
            // make those eight characters more likely than the rest.
            if (b >= 248) continue;
            code += kAlphabet[b % kAlphabet.size()];
            if (code.size() == kCodeLength) break;
        }
    }
    return code;
}

// `codes` runs parallel to `groups`, one code for each in the same order. `changed` stays false
// when the lines already hold all that is needed. If the random source fails, nothing is returned,
// not even the codes already drawn.
std::optional<Assigned> give_codes(const std::vector<Line>& lines, const std::string& date,
                                   const std::vector<std::vector<std::int32_t>>& groups, const RandomSource& random) {
    Assigned out;
    for (const Line& l : lines)
        if (l.date == date) out.lines.push_back(l);
        else out.changed = true;   // an older night's lines go
    bool has_switch = false;
    for (const Line& l : out.lines) has_switch |= l.code.empty();
    if (!has_switch) {
        out.lines.insert(out.lines.begin(), Line{date, {}, {}});
        out.changed = true;
    }
    for (const auto& group : groups) {
        // Both sides are sorted, so players 7, 3 match a stored line of 3, 7 and keep its code. A
        // group listed twice finds the line added for it the first time.
        const std::vector<std::int32_t> members = sorted(group);
        const auto same = std::find_if(out.lines.begin(), out.lines.end(), [&](const Line& l) {
            return !l.code.empty() && sorted(l.players) == members;
        });
        if (same != out.lines.end()) {
            out.codes.push_back(same->code);
            continue;
        }
        std::optional<std::string> code;
        // Draws again until the code is free on this night, since find_code returns the first
        // match and a shared code would hide the later group.
        for (;;) {
            code = new_code(random);
            if (!code) return std::nullopt;
            const bool taken = std::any_of(out.lines.begin(), out.lines.end(),
                                           [&](const Line& l) { return l.code == *code; });
            if (!taken) break;
        }
        out.lines.push_back(Line{date, *code, group});
        out.codes.push_back(*code);
        out.changed = true;
    }
    return out;
}

// Calling it again for the same night changes nothing: codes already given stay and no second
// switch line is added. Lines of other nights are left out.
std::vector<Line> switch_on(const std::vector<Line>& lines, const std::string& date) {
    std::vector<Line> out;
    bool has_switch = false;
    for (const Line& l : lines) {
        if (l.date != date) continue;
        has_switch |= l.code.empty();
        out.push_back(l);
    }
    if (!has_switch) out.insert(out.begin(), Line{date, {}, {}});
    return out;
}

}  // namespace entry_codes
