/*
 * Turns the text of one CSV field into a value, or says why it can't. The readers expect blanks
 * already trimmed and check the shape of the field with split and digits before number converts
 * it, so a stray character refuses the field. The results run opposite ways: ReadTruth and
 * ReadDecimal return the value, or nothing on refusal, while ReadDate and ReadTime return the
 * reason, or nothing on success. Those two fill their out parameter only as the last step, so a
 * refused field leaves it as it was.
 */
#include "import/spreadsheet_values.h"

#include <cstdio>
#include <vector>

namespace importer {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::size_t kShownChars = 40;

// The length of the blank at the start of `s` (0 when none).
std::size_t blank_at(std::string_view s) {
    if (s.empty()) return 0;
    if (s.front() == ' ' || s.front() == '\t') return 1;
    return s.starts_with(kNoBreakSpace) ? kNoBreakSpace.size() : 0;
}
std::size_t blank_before_end(std::string_view s) {
    if (s.empty()) return 0;
    if (s.back() == ' ' || s.back() == '\t') return 1;
    // Both bytes must match: A0 alone also ends other characters, such as à (C3 A0), which would
    // be cut in half.
    return s.ends_with(kNoBreakSpace) ? kNoBreakSpace.size() : 0;
}

// Changes ASCII letters only, whatever the locale, so the bytes of longer UTF-8 characters stay
// intact and the length stays the same.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// False for empty text, which is how a missing part, as in "5." or "6//2026", gets refused.
bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
// Checks nothing itself: the caller must have passed `s` through digits and bounded its length, or
// the int could overflow.
int number(std::string_view s) {
    int v = 0;
    for (const char c : s) v = v * 10 + (c - '0');
    return v;
}

// Gives one part more than there are separators, so empty text yields one empty part and "5:"
// yields "5" and "". The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> split(std::string_view s, char at) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t p = s.find(at);
        parts.push_back(s.substr(0, p));
        if (p == std::string_view::npos) return parts;
        s.remove_prefix(p + 1);
    }
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
bool real_date(int y, int m, int d) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes kDays. February gets its 29th day only in a leap year:
    // 2000 is one, 1900 is not.
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= kDays[m - 1] + (m == 2 && leap(y) ? 1 : 0);
}

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

}  // namespace

std::string Trim(std::string_view s) {
    while (const std::size_t n = blank_at(s)) s.remove_prefix(n);
    while (const std::size_t n = blank_before_end(s)) s.remove_suffix(n);
    return std::string(s);
}

std::string TrimRight(std::string_view s) {
    while (const std::size_t n = blank_before_end(s)) s.remove_suffix(n);
    return std::string(s);
}

std::string Shown(std::string_view text) {
    std::string out = "\"";
    std::size_t chars = 0, i = 0;
    for (; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) are not counted, so the cut falls before a whole character
        // and never inside one.
        if ((b & 0xC0) != 0x80 && chars++ == kShownChars) break;
        if (b < 0x20 || b == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", b);
            out += esc;
        } else {
            out += static_cast<char>(b);
        }
    }
    out += '"';
    if (i < text.size()) {
        // The character that broke the loop was counted but not written, and the next loop counts
        // it again. With 41 letters, chars is 41 here, all starts at 40 and ends at 41.
        std::size_t all = chars - 1;
        for (; i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++all;
        // Goes in before the closing quote, so the dots stand inside the quotes and the count
        // after them.
        out.insert(out.size() - 1, "...");
        out += " (" + std::to_string(all) + " characters)";
    }
    return out;
}

std::optional<bool> ReadTruth(std::string_view trimmed) {
    const std::string t = lower(trimmed);
    if (t == "yes" || t == "y" || t == "true" || t == "1") return true;
    if (t == "no" || t == "n" || t == "false" || t == "0") return false;
    return std::nullopt;
}

std::optional<double> ReadDecimal(std::string_view t, bool decimal_comma) {
    bool minus = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        minus = t.front() == '-';
        t.remove_prefix(1);
    }
    const std::size_t point = t.find_first_of(decimal_comma ? ".," : ".");
    const std::string_view units = t.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
    // Digits are needed on both sides of the point, so ".5" and "5." are refused, as is "1,234"
    // where only a point is allowed. Nine digits of units always fit number's int.
    if (!digits(units) || (point != std::string_view::npos && !digits(fraction)) || units.size() > 9) return std::nullopt;
    double v = number(units);
    double scale = 1;
    // Digits past the twelfth are checked above but add nothing. For "34,5" v starts at 34, scale
    // becomes 0.1 and v ends at 34.5.
    for (const char c : fraction.substr(0, 12)) {
        scale /= 10;
        v += (c - '0') * scale;
    }
    return minus ? -v : v;
}

std::optional<std::string> ReadDate(std::string_view t, DateOrder order, Date& date) {
    const std::string written(t);
    const auto not_a_date = [&] {
        return "date \"" + written + "\" is not a date (2026-06-17, 6/17/2026, 17.06.2026 or 6/17/26)";
    };
    if (t.empty()) return std::string("no date");
    int y = 0, m = 0, d = 0;
    // Two dashes commit the text to the year-first form with its exact widths, so 2026-6-17 is
    // refused and not tried another way.
    if (const auto parts = split(t, '-'); parts.size() == 3) {
        if (parts[0].size() != 4 || parts[1].size() != 2 || parts[2].size() != 2 || !digits(parts[0]) ||
            !digits(parts[1]) || !digits(parts[2]))
            return not_a_date();
        y = number(parts[0]), m = number(parts[1]), d = number(parts[2]);
    } else {
        // One dot anywhere makes dots the separator, so a mixed "17.6/2026" splits into two fields
        // and is refused.
        const bool dots = t.find('.') != std::string_view::npos;
        const auto fields = split(t, dots ? '.' : '/');
        if (fields.size() != 3) return not_a_date();
        for (const auto& p : fields)
            if (!digits(p)) return not_a_date();
        if (fields[0].size() > 2 || fields[1].size() > 2 || (fields[2].size() != 4 && fields[2].size() != 2))
            return not_a_date();
        y = number(fields[2]);
        // Only a year written with two digits is moved: 29 becomes 2029 and 30 becomes 1930, while
        // a written 0029 stays 29.
        if (fields[2].size() == 2) y += y >= 30 ? 1900 : 2000;
        const int a = number(fields[0]), b = number(fields[1]);
        if (dots) {
            d = a, m = b;
        } else if (a > 12 || b > 12 || a == b) {
            // For 17/6 a is the day, for 6/17 b is, and for 5/5 it makes no difference. With both
            // above 12, as in 13/14, the month comes out as 14 and real_date refuses it.
            m = a > 12 ? b : a;
            d = a > 12 ? a : b;
        } else if (order == DateOrder::Unsaid) {
            return "date \"" + written + "\" could be " + kMonths[a - 1] + " " + std::to_string(b) + " or " +
                   kMonths[b - 1] + " " + std::to_string(a) + ": say which with --date-order=mdy or --date-order=dmy";
        } else {
            m = order == DateOrder::MonthFirst ? a : b;
            d = order == DateOrder::MonthFirst ? b : a;
        }
    }
    if (!real_date(y, m, d)) return "date \"" + written + "\" is not a real date";
    date = {y, m, d};
    return std::nullopt;
}

std::optional<std::string> ReadTime(std::string_view t, Clock& clock) {
    const std::string written(t);
    if (t.empty()) return std::string("no time");
    const auto refused = [&] { return "time \"" + written + "\" is not a time of day (17:00, 17:00:00 or 5:00:00 PM)"; };
    int half = 0;   // 1 AM, 2 PM
    // The copy is only for finding the suffix; the digits are still taken from `t`.
    const std::string l = lower(t);
    if (l.ends_with("am") || l.ends_with("pm")) {
        half = l.ends_with("am") ? 1 : 2;
        t.remove_suffix(2);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    }
    const auto parts = split(t, ':');
    if (parts.size() < 2 || parts.size() > 3) return refused();
    // The hour may have one or two digits, but minutes and seconds need exactly two: 5:00 passes,
    // 17:5 does not.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!digits(parts[i]) || parts[i].size() > 2 || (i > 0 && parts[i].size() != 2)) return refused();
    int h = number(parts[0]);
    const int m = number(parts[1]), s = parts.size() == 3 ? number(parts[2]) : 0;
    if (half != 0) {
        if (h < 1 || h > 12) return refused();
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 5 PM gives 17.
        h = h % 12 + (half == 2 ? 12 : 0);
    }
    if (h > 23 || m > 59 || s > 59) return refused();
    clock = {h, m, s};
    return std::nullopt;
}

}  // namespace importer
