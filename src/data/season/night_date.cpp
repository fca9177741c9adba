/*
 * Checks, converts, reads and prints calendar dates. Arithmetic goes through a single day number:
 * days_of turns a date into a count from 1970-01-01 and date_of turns it back, with add_days and
 * weekday built on them. The two text readers share one digit reader and one final validity check,
 * so neither returns a day the calendar lacks.
 */
#include "data/season/night_date.h"

#include <cctype>

namespace season {

namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int month_days(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// Digits only, exactly `n` of them.
std::optional<int> number(std::string_view text, std::size_t at, std::size_t n) {
    if (at + n > text.size()) return std::nullopt;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        // A sign or a space inside a field fails here, which rejects the whole date.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// Writes the last two digits, zero-filled: 5 gives "05".
void put2(std::string& out, int v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

void put4(std::string& out, int v) {
    put2(out, v / 100);
    put2(out, v % 100);
}

std::optional<Date> checked(Date d) {
    if (!valid(d)) return std::nullopt;
    return d;
}

}  // namespace

bool valid(const Date& d) {
    // The month is tested before the day because month_days indexes its table with month - 1 and
    // must not see a month outside 1 to 12.
    return d.year >= 1900 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= month_days(d.year, d.month);
}

// The civil-from-days pair of Howard Hinnant's date algorithms.
long days_of(const Date& d) {
    // Years are counted from March, so a leap day falls at the end of its year and needs no case
    // of its own. 2026-05-05 gives era 5, yoe 26, mp 2, doy 65 and doe 9561, hence day 730485 +
    // 9561 - 719468 = 20578.
    const long y = d.month <= 2 ? d.year - 1 : d.year;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = d.month > 2 ? d.month - 3 : d.month + 9;
    const long doy = (153 * mp + 2) / 5 + d.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date date_of(long days) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return Date{year, month, day};
}

Date add_days(const Date& d, long days) { return date_of(days_of(d) + days); }

int weekday(const Date& d) {
    // 1970-01-01 was a Thursday.
    const long w = (days_of(d) + 4) % 7;
    // The remainder keeps the sign of the day count: 1969-12-27 is day -5, so w is -1 and becomes
    // 6, Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

const char* weekday_name(int w) {
    static constexpr const char* kNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
    return w >= 0 && w < 7 ? kNames[w] : "";
}

std::optional<int> weekday_named(std::string_view word) {
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    // Three letters are enough to tell the names apart, so a longer beginning such as "tues"
    // matches one day at most.
    if (word.size() < 3) return std::nullopt;
    for (int w = 0; w < 7; ++w) {
        const std::string_view name = weekday_name(w);
        if (word.size() > name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(word[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return w;
    }
    return std::nullopt;
}

std::string iso_text(const Date& d) {
    std::string out;
    put4(out, d.year);
    out += '-';
    put2(out, d.month);
    out += '-';
    put2(out, d.day);
    return out;
}

std::string card_text(const Date& d) {
    std::string out;
    put2(out, d.month);
    out += '-';
    put2(out, d.day);
    out += '-';
    put4(out, d.year);
    return out;
}

std::optional<Date> from_iso(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = number(text, 0, 4), m = number(text, 5, 2), d = number(text, 8, 2);
    if (!y || !m || !d) return std::nullopt;
    // "2026-02-30" scans as three numbers and is turned away here.
    return checked(Date{*y, *m, *d});
}

std::optional<Date> from_card(std::string_view text) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
    const auto m = number(text, 0, 2), d = number(text, 3, 2), y = number(text, 6, 4);
    if (!y || !m || !d) return std::nullopt;
    return checked(Date{*y, *m, *d});
}

}  // namespace season
