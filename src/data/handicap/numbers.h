// The arithmetic of handicaps, done exactly: every value is a whole number of
// tenths (or of strokes), and every rounding rounds halves towards +infinity
// on the exact quotient, never on a binary float's approximation of it:
// 10.55 rounds to 10.6 and -1.55 to -1.5.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace handicap {

// num / den rounded to a whole number, halves upwards (towards +infinity).
// den must not be 0.
long long round_half_up(long long num, long long den);

// Tenths as text with one decimal: "11.3", "-0.1", "0.0".
std::string tenths_text(int tenths);
// A handicap index as a league shows it: "12.3", and a plus index (below
// zero, stored -12) as "+1.2".
std::string index_text(int tenths);
// A course or playing handicap: "12", a plus handicap (-2) as "+2".
std::string strokes_text(int strokes);
// Tenths read back from tenths_text's form ("-0.1", "11.3", "7"); nothing
// for anything else.
std::optional<int> parse_tenths(std::string_view text);

// The day number (days since 1 January 1970) of a date "MM-DD-YYYY" as the
// score lines hold it; nothing for a text that is not such a date.
std::optional<long> day_number(std::string_view mmddyyyy);
// The date "MM-DD-YYYY" of a day number (years 0-9999).
std::string date_of_day(long day);

}  // namespace handicap
