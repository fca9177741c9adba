// The calendar of a season: a date without a time, the days between two, the
// day of the week, and the two ways dates are written (ISO in the season's
// own files, MM-DD-YYYY on the score cards). Pure.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "text/local_time.h"

namespace season {

struct Date {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const Date&) const = default;
};

// Whether the date is a real day of the years 1900 to 9999.
bool valid(const Date& d);
// Days since 1970-01-01 (negative before it), and back.
long days_of(const Date& d);
Date date_of(long days);
Date add_days(const Date& d, long days);
// 0 Sunday .. 6 Saturday.
int weekday(const Date& d);
// "Sunday" .. "Saturday".
const char* weekday_name(int weekday);
// The weekday a typed word names: its first three letters, case-blind
// ("tue", "Tuesday"); nothing for any other word.
std::optional<int> weekday_named(std::string_view word);

// "2026-05-05".
std::string iso_text(const Date& d);
// "05-05-2026", as a card's date is written.
std::string card_text(const Date& d);
// A real date from "YYYY-MM-DD", or from "MM-DD-YYYY" (a card's, a typed one).
std::optional<Date> from_iso(std::string_view text);
std::optional<Date> from_card(std::string_view text);

// The day of a clock reading.
inline Date day_of(const text::LocalTime& t) { return Date{t.year, t.month, t.day}; }

}  // namespace season
