// Date and time as the reports print them.
#include <gtest/gtest.h>

#include "text/clock_text.h"
#include "kit/sysdate.h"
#include "support/session.h"

namespace {

// Sets the time only; the date stays at LocalTime's default.
text::LocalTime At(int hour, int minute, int second = 0) {
    text::LocalTime t;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

TEST(ClockText, DateStyleZeroIsMonthNameDayAndYear) {
    text::LocalTime t;   // 4 July 1990
    EXPECT_EQ(format_date(t), "July 4, 1990");
    t.month = 1;
    t.day = 31;
    t.year = 2001;
    EXPECT_EQ(format_date(t), "January 31, 2001");
    t.month = 12;
    t.day = 1;
    EXPECT_EQ(format_date(t), "December 1, 2001");
}

TEST(ClockText, TimeStyleOneIsTwentyFourHourWithSeconds) {
    EXPECT_EQ(format_time(1, At(13, 5, 9)), "13:05:09");
    EXPECT_EQ(format_time(1, At(0, 0, 0)), "00:00:00");
    EXPECT_EQ(format_time(1, At(23, 59, 59)), "23:59:59");
}

TEST(ClockText, TimeStyleTwoIsTwelveHourWithAmPm) {
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hours 0 and 12 both print as 12, and 13 to 23 drop by twelve, so 23:09 is 11:09 PM. The hour
    // has no leading zero, but the minute keeps two digits.
    const Case cases[] = {
        {0, 15, "12:15 AM"}, {0, 0, "12:00 AM"},   {1, 5, "1:05 AM"},   {11, 59, "11:59 AM"},
        {12, 0, "12:00 PM"}, {12, 30, "12:30 PM"}, {13, 5, "1:05 PM"},  {23, 9, "11:09 PM"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_time(2, At(c.hour, c.minute)), c.text);
}

// 13 and 0 lie just beyond either end of the valid months. The name comes out empty and the rest
// is printed as usual, which leaves the blank before the day.
TEST(ClockText, AMonthOutOfRangeDoesNotReadOffTheTable) {
    text::LocalTime t;
    t.month = 13;
    EXPECT_EQ(format_date(t), " 4, 1990");
    t.month = 0;
    EXPECT_EQ(format_date(t), " 4, 1990");
}

TEST(ClockText, SysdateAndSystimeReadTheClockAtTheCall) {
    ft::SessionOptions options;
    // A quarter past midnight tells the two styles apart: style 2 must turn hour 0 into 12, while
    // style 1 must print it as 00.
    options.start = {1990, 7, 4, 0, 15, 30, 0};
    ft::Session app(
        [] {
            std::string text = sysdate(0);
            text += "|";
            text += systime(2);
            text += "|";
            text += systime(1);
            // The text leaves the session through a file, which the test reads back from the
            // session's directory once the exit status is known.
            ft::write_file("clock", text);
        },
        options);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(ft::read_file(app.dir() / "clock"), "July 4, 1990|12:15 AM|00:15:30");
}

}  // namespace
