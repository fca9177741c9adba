// Values as spreadsheets write them into CSV, read for the importer: numbers
// with a decimal point or (beside a semicolon separator) a decimal comma,
// truth values, dates and times in the forms the common spreadsheets save,
// and any field shown back in a message. Pure: text in, value or reason out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace importer {

// How the numbers and dates of one file are to be read.
enum class DateOrder { Unsaid, MonthFirst, DayFirst };   // --date-order=mdy|dmy
struct ValueStyle {
    bool decimal_comma = false;   // the separator is not a comma: "34,5" is 34.5
    DateOrder date_order = DateOrder::Unsaid;
};

// Without the blanks around it: spaces, tabs and no-break spaces (U+00A0).
std::string Trim(std::string_view text);
// Without the blanks after it (a name keeps what leads it).
std::string TrimRight(std::string_view text);

// A field quoted for a message: cut after 40 characters ("..." and how many
// there were), every control byte written visibly as \xNN, so a 20 MB field
// or a NUL can neither flood nor cut the message.
std::string Shown(std::string_view text);

// yes/no, y/n, true/false (TRUE/FALSE), 1/0, in any case; nothing for others.
std::optional<bool> ReadTruth(std::string_view trimmed);

// A decimal number: an optional sign, digits, and a decimal point (or, with
// `decimal_comma`, a comma) with digits after it. Nothing when it is not one.
std::optional<double> ReadDecimal(std::string_view trimmed, bool decimal_comma);

// A calendar date: 2026-06-17; 6/17/2026 or 17/6/2026 (month or day first,
// the larger than 12 is the day; both 12 or under follows `order`); 6/17/26
// (a two-digit year: 30-99 are 19xx, 00-29 20xx, as spreadsheets take them);
// 17.06.2026 (day first, as written where dots are used). The reason when
// it is not a real date; an ambiguous one without `order` says so.
struct Date {
    int year = 0, month = 0, day = 0;
};
std::optional<std::string> ReadDate(std::string_view trimmed, DateOrder order, Date& date);

// A time of day: 17:00, 17:00:00, 5:00 PM, 06:52:00 PM (AM/PM in any case).
struct Clock {
    int hour = 0, minute = 0, second = 0;
};
std::optional<std::string> ReadTime(std::string_view trimmed, Clock& clock);

}  // namespace importer
