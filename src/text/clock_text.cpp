/*
 * Turns the fields of a local time into display text, each function building it in a local buffer
 * and returning a string copy. Only the month is range checked.
 */
#include "text/clock_text.h"

#include <cstdio>

namespace {

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};

}  // namespace

std::string format_date(const text::LocalTime& t) {
    // Month 0 or 13 gets an empty name instead of reading outside the table.
    const char* month = t.month >= 1 && t.month <= 12 ? kMonths[t.month - 1] : "";
    char text[64];
    std::snprintf(text, sizeof text, "%s %d, %d", month, t.day, t.year);
    return text;
}

std::string format_time(int style, const text::LocalTime& t) {
    char text[64];
    if (style == 2) {
        // A 12-hour dial: midnight and noon both read 12.
        int hour = t.hour % 12;
        if (hour == 0) hour = 12;
        // The letter comes from the 24-hour value, not the dial: 0:05 gives 12:05 AM, 12:05 gives
        // 12:05 PM.
        std::snprintf(text, sizeof text, "%d:%02d %cM", hour, t.minute, t.hour < 12 ? 'A' : 'P');
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    }
    return text;
}
