// The header clock, kept on screen by the kit's keyboard idle hook.
#pragma once

// The date and the time of day as the clock last read them.
struct ClockDate {
    int year = 0;
    int day = 0, month = 0;
};
struct ClockTime {
    int minute = 0, hour = 0, hundredths = 0, second = 0;
};
extern ClockDate cd;
extern ClockTime ct;

// The text the clock shows: the date as month-day-year with the full year
// ("07-04-1990") and the time on a 12-hour dial without AM/PM ("01:05:09";
// hour 0 stays 00, hour 12 stays 12).
struct ClockText {
    char date[40];   // room for any int in each field
    char time[40];
};
ClockText FormatClock(const ClockDate& date, const ClockTime& time);

// The idle hook: reads the clock into cd and ct and writes the date at row 2,
// column 5 and the time at row 2, column 65 in the header colour, over whatever
// lies there; and keeps the count of cards from phones on the menu bar
// (RefreshPhoneNotice).
void Background();
