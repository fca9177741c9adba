/*
 * Each idle call reads the terminal's clock into cd and ct, formats both and writes them over the
 * header, then refreshes the phone notice.
 */
#include "shell/clock.h"

#include <cstdio>

#include "kit/kit.h"
#include "shell/phone_notice.h"
#include "ui/attributes.h"

ClockDate cd;
ClockTime ct;

ClockText FormatClock(const ClockDate& date, const ClockTime& time) {
    ClockText text{};
    int hour = time.hour;
    if (hour > 12) hour -= 12;
    // The precision is a minimum number of digits: 5 prints as 05, yet the year 1990 below prints
    // whole.
    std::snprintf(text.time, sizeof text.time, "%.2d:%.2d:%.2d", hour, time.minute,
                  time.second);
    std::snprintf(text.date, sizeof text.date, "%.2d-%.2d-%.2d", date.month, date.day,
                  date.year);
    return text;
}

void Background() {
    const text::LocalTime now = kit::terminal().now();
    // The values follow the order in which the structs declare their fields, not the order shown
    // on screen.
    cd = {now.year, now.day, now.month};
    ct = {now.minute, now.hour, now.hundredths, now.second};
    const ClockText text = FormatClock(cd, ct);
    // Straight onto the screen: the clock stays visible whatever window is active.
    printsontop(2, 5, attrs.header.attr, text.date);
    printsontop(2, 65, attrs.header.attr, text.time);
    RefreshPhoneNotice();
}
