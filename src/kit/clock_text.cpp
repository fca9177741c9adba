/*
 * Formats a given local time as an English date or clock text, and offers the same for the
 * terminal's current time. The formatters return strings by value, while the two current-time
 * functions keep theirs in separate static buffers, so fetching the time leaves an earlier date
 * pointer valid.
 */
#include "kit/clock_text.h"

#include <cstdio>

namespace {

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};

}  // namespace

std::string format_date(int /*style*/, const kit::LocalTime& t) {
    // Only the long English form is used by the program; every style gives it.
    const char* month = t.month >= 1 && t.month <= 12 ? kMonths[t.month - 1] : "";
    char text[64];
    std::snprintf(text, sizeof text, "%s %d, %d", month, t.day, t.year);
    return text;
}

std::string format_time(int style, const kit::LocalTime& t) {
    char text[64];
    if (style == 2) {
        // A 12-hour dial: midnight and noon both read 12.
        int hour = t.hour % 12;
        if (hour == 0) hour = 12;
        // AM or PM comes from the 24-hour value, as the reduced hour cannot tell 0 from 12: 13:05
        // gives 1:05 PM.
        std::snprintf(text, sizeof text, "%d:%02d %cM", hour, t.minute, t.hour < 12 ? 'A' : 'P');
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    }
    return text;
}

const char* sysdate(int style) {
    static std::string text;
    text = format_date(style, kit::terminal().now());
    return text.c_str();
}

const char* systime(int style) {
    static std::string text;
    text = format_time(style, kit::terminal().now());
    return text.c_str();
}
