// The bytes of a report as the printer gets them.
#include <gtest/gtest.h>

#include <string>

#include "text/print_text.h"

namespace {

// A line feed gets its carriage return whichever call brings it, so the two leading ones in put
// become two pairs; the form feed goes out bare.
TEST(PrintText, PutsACarriageReturnBeforeEveryLineFeed) {
    PrintText out;
    out.lprintf("%s%s\n", "The Fairlog", " - Full Roster");
    out.put("\n\nend\n");
    out.formfeed();
    EXPECT_EQ(out.bytes(), "The Fairlog - Full Roster\r\n\r\n\r\nend\r\n\f");
}

TEST(PrintText, LprintnsPadsOrCutsToExactlyTheWidth) {
    const std::string thirty = "Abcdefghijklmn, Opqrstuvwxyzab";   // 30 characters
    ASSERT_EQ(thirty.size(), 30u);
    PrintText padded;
    padded.lprintns(thirty, 32);
    EXPECT_EQ(padded.bytes(), thirty + "  ");

    const std::string forty = "0123456789012345678901234567890123456789";
    PrintText cut;
    cut.lprintns(forty, 32);
    EXPECT_EQ(cut.bytes(), forty.substr(0, 32));

    // Empty text still fills the width, here with three blanks, and a width of 0 adds nothing.
    PrintText empty;
    empty.lprintns("", 3);
    empty.lprintns("abc", 0);
    EXPECT_EQ(empty.bytes(), "   ");
}

TEST(PrintText, LprintnsStopsTheTextAtANul) {
    PrintText out;
    // The explicit length 5 carries the NUL and "cd" into the view; two characters then count, and
    // four blanks follow.
    out.lprintns(std::string_view("ab\0cd", 5), 6);
    EXPECT_EQ(out.bytes(), "ab    ");
}

TEST(PrintText, LprintfMakesAtMost255CharactersACall) {
    const std::string long_text(300, 'x');
    PrintText out;
    out.lprintf("%s", long_text.c_str());
    EXPECT_EQ(out.bytes(), std::string(255, 'x'));
    // The line feeds the cut keeps still get their carriage returns.
    PrintText lines;
    // 254 letters and the line feed make exactly 255; the carriage return is not counted, so 256
    // bytes go out.
    lines.lprintf("%s\n", std::string(254, 'y').c_str());
    EXPECT_EQ(lines.bytes(), std::string(254, 'y') + "\r\n");
}

TEST(PrintText, LprintfFormatsLikePrintf) {
    PrintText out;
    out.lprintf("%9ld   %2d   %+-.2f\n", 1234L, 12, 3.5);
    out.lprintf("%+-.2f|%+6.2f", -0.5, 0.0);
    EXPECT_EQ(out.bytes(), "     1234   12   +3.50\r\n-0.50| +0.00");
}

}  // namespace
