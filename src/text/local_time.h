// A moment of the wall clock as the program reads and writes it: a date and a
// time of day, nothing about time zones.
#pragma once

namespace text {

struct LocalTime {
    int year = 1990, month = 7, day = 4;  // month 1-12, day 1-31
    int hour = 13, minute = 5, second = 9, hundredths = 0;
};

}  // namespace text
