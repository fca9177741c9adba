/*
 * Holds the exact arithmetic and the text forms the handicap code rests on: rounding, numbers in
 * tenths, and dates as day counts. No floating point is used, so the same input gives the same
 * result wherever it is worked. parse_tenths reads back what tenths_text writes, and date_of_day
 * turns a day_number back into its date.
 */
#include "data/handicap/numbers.h"

#include <charconv>
#include <cstdlib>

namespace handicap {

namespace {

// a / b rounded towards -infinity (b > 0).
long long floor_div(long long a, long long b) {
    long long q = a / b;
    // C++ division cuts towards zero, so a negative with a remainder needs one less: -7 / 2 gives
    // -3 and must be -4.
    if (a % b != 0 && a < 0) --q;
    return q;
}

bool all_digits(std::string_view s) {
    // Refusing an empty text is what makes parse_tenths refuse "", "-" and ".5".
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// Halves go up for negatives too: 25 / 10 gives 3 and -25 / 10 gives -2. `den` must not be 0.
long long round_half_up(long long num, long long den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // floor(num / den + 1/2) = floor((2 num + den) / (2 den)).
    return floor_div(2 * num + den, 2 * den);
}

// The sign is written apart from the digits, since -5 / 10 is 0 and would lose it: -5 gives
// "-0.5".
std::string tenths_text(int tenths) {
    const long long v = tenths;
    const long long a = v < 0 ? -v : v;
    return (v < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// For display: an index below zero is shown with a plus, so -12 gives "+1.2". parse_tenths does
// not read that form, so stored lines use tenths_text.
std::string index_text(int tenths) {
    if (tenths < 0) return "+" + tenths_text(-tenths);
    return tenths_text(tenths);
}

std::string strokes_text(int strokes) {
    if (strokes < 0) return "+" + std::to_string(-static_cast<long long>(strokes));
    return std::to_string(strokes);
}

std::optional<int> parse_tenths(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Without a point the tenth is 0, so "12" reads as 120.
    std::string_view whole = text, tenth = "0";
    if (const auto dot = text.find('.'); dot != std::string_view::npos) {
        whole = text.substr(0, dot);
        tenth = text.substr(dot + 1);
        if (tenth.size() != 1) return std::nullopt;
    }
    // Six digits at most keep w * 10 + 9 well within int, which is why the result of from_chars
    // needs no check.
    if (!all_digits(whole) || !all_digits(tenth) || whole.size() > 6) return std::nullopt;
    int w = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), w);
    const int v = w * 10 + (tenth[0] - '0');
    return negative ? -v : v;
}

std::optional<long> day_number(std::string_view d) {
    if (d.size() != 10 || d[2] != '-' || d[5] != '-') return std::nullopt;
    // Digit by digit: every card's entry reads one, so no general parser.
    int v[8];
    // Where the eight digits stand in "MM-DD-YYYY", the dashes at 2 and 5 left out.
    static constexpr int kAt[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const char c = d[static_cast<std::size_t>(kAt[i])];
        if (c < '0' || c > '9') return std::nullopt;
        v[i] = c - '0';
    }
    const int m = v[0] * 10 + v[1];
    const int day = v[2] * 10 + v[3];
    const int y = v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7];
    if (m < 1 || m > 12 || day < 1 || day > 31) return std::nullopt;
    // Days from the civil date (the proleptic Gregorian calendar).
    const int yr = y - (m <= 2 ? 1 : 0);
    // Years are counted from March, which puts the leap day at the end of a year. They are grouped
    // into 400-year cycles of 146097 days; the negative branch is for January and February of year
    // 0.
    const long era = (yr >= 0 ? yr : yr - 399) / 400;
    const long yoe = yr - era * 400;
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 01-01-1970 day 0.
    return era * 146097 + doe - 719468;
}

std::string date_of_day(long day) {
    // The civil date of a day count (the inverse of day_number's).
    const long z = day + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes out the leap days passed so far before dividing by 365, so the last day of a leap year
    // does not spill into the next.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 counted from March are January and February, which belong to the next
    // calendar year.
    const long m = mp < 10 ? mp + 3 : mp - 9;
    const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    const auto two = [](long v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); };
    // Held to 0-9999 and padded to four digits, so the text keeps the ten characters day_number
    // asks for.
    std::string year = std::to_string(y < 0 ? 0 : y > 9999 ? 9999 : y);
    while (year.size() < 4) year.insert(0, "0");
    return two(m) + "-" + two(d) + "-" + year;
}

}  // namespace handicap
