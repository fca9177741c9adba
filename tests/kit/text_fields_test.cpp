// The report fields made without printf against printf itself: every layout the
// reports use, over values chosen where rounding and padding go wrong.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "text/text_fields.h"

namespace {

// `format` and the other two members describe the same layout twice, once for printf and once for
// the code under test. A new row has to keep them in step, or the comparison fails for no fault of
// the formatter.
struct FixedCase {
    const char* format;
    int decimals;
    text::Field field;
};

// The float layouts of the reports, and a few more of the same kind.
const FixedCase kFixed[] = {
    {"%.1f", 1, {}},
    {"%.2f", 2, {}},
    {"%+.2f", 2, {.plus = true}},
    {"%+6.2f", 2, {.width = 6, .plus = true}},
    {"%+-.2f", 2, {.left = true, .plus = true}},
    {"%-8.1f", 1, {.width = 8, .left = true}},
    {"%.0f", 0, {}},
    {"%+12.4f", 4, {.width = 12, .plus = true}},
    {"%.9f", 9, {}},
};

// The longest result is the largest double under "%.9f": 309 digits, a point, nine decimals and a
// sign, 320 characters, well inside the buffer.
std::string printf_of(const char* format, double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Returns the formatted text, or a message when the two forms disagree. That message can never
// equal printf's output, so the caller counts it as a wrong value.
std::string fixed_of(double v, const FixedCase& c) {
    std::string out = "x";   // appends after what is there
    text::append_fixed(out, v, c.decimals, c.field);
    // The buffer form writes the same characters.
    char buf[text::kMaxBody + 16];
    // put_fixed() returns the end of what it wrote, and the string is built from the two pointers
    // without relying on a terminator.
    char* end = text::put_fixed(buf, v, c.decimals, c.field);
    if (std::string(buf, end) != out.substr(1)) return "put_fixed differs: " + std::string(buf, end);
    return out.substr(1);
}

std::vector<double> interesting_values() {
    // Values such as 0.125 and 2.5 are exact ties in binary, while 0.05 or 0.15 lie slightly to
    // one side of the tie they seem to be. Negative zero and tiny negatives are here because
    // printf keeps their minus sign.
    std::vector<double> v = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.05, 0.15, 0.25, 0.35, -0.05,
                             -0.25, 0.125, 0.375, -0.125, 0.005, 0.015, -0.015, 0.045, 9.995,
                             99.995, -99.995, 999.95, 1e-300, -1e-300, 5e-324, -5e-324,
                             2.2250738585072014e-308, 1e15 + 0.5, 123456789012.345,
                             4611686018427387904.0, 9223372036854774784.0,   // just below 2^63
                             9223372036854775808.0, 1e19, -1e19, 1e300, -1e300,
                             std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
    // Averages as the member file holds them: single precision, hundredths
    // and the halves between them, on both sides of zero.
    for (int i = -20000; i <= 20000; ++i) {
        // Dividing in float and widening afterwards keeps the single-precision error, so the
        // double differs from the nearest one to i/100.
        v.push_back(static_cast<double>(static_cast<float>(i) / 100.0f));
        v.push_back(static_cast<double>((static_cast<float>(i) + 0.5f) / 100.0f));
        v.push_back((i + 0.5) / 100.0);
        // Halves of a tenth, such as 0.15 for i = 1, for the layouts with one decimal.
        v.push_back((i + 0.5) / 10.0);
    }
    // Doubles of every size from a fixed-seed generator.
    unsigned long long x = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps, so the sequence is the same on every run and a failure can be
        // repeated.
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits over 2^53 convert exactly and give a fraction from 0 up to but not
        // including 1.
        const double mant = static_cast<double>(x >> 11) / static_cast<double>(1ULL << 53);
        // The remainder 0 to 139 becomes an exponent from -70 to 69.
        const int exp = static_cast<int>((x >> 3) % 140) - 70;
        v.push_back((x & 1 ? -1 : 1) * std::ldexp(mant, exp));
    }
    return v;
}

TEST(TextFields, FixedPointMatchesPrintfForEveryLayoutAndValue) {
    const std::vector<double> values = interesting_values();
    for (const FixedCase& c : kFixed) {
        int wrong = 0;
        for (double v : values) {
            const std::string expected = printf_of(c.format, v);
            const std::string got = fixed_of(v, c);
            // Each mismatch is counted, but the first five of a layout are printed, so a broken
            // layout does not flood the log. The total is checked after the loop.
            if (got != expected && ++wrong <= 5)
                ADD_FAILURE() << c.format << " of " << printf_of("%.17g", v) << ": got \"" << got
                              << "\", printf makes \"" << expected << "\"";
        }
        EXPECT_EQ(wrong, 0) << c.format;
    }
}

TEST(TextFields, IntegersMatchPrintfWithWidthAndFlags) {
    // LLONG_MIN has no positive counterpart in long long, so simply negating it would overflow.
    // Others are wider than some of the widths below: 100 under "%2lld" still prints three
    // characters.
    const long long values[] = {0,        1,         -1,      9,        10,        -10,
                                99,       100,       32767,   -32768,   999999999, 1000000000,
                                -999999999, INT_MAX,  INT_MIN, LLONG_MAX, LLONG_MIN};
    struct IntCase {
        const char* format;
        text::Field field;
    } const cases[] = {
        {"%lld", {}},
        {"%9lld", {.width = 9}},
        {"%2lld", {.width = 2}},
        {"%+-lld", {.left = true, .plus = true}},
        {"%-6lld", {.width = 6, .left = true}},
        {"%+5lld", {.width = 5, .plus = true}},
    };
    for (const IntCase& c : cases) {
        for (long long v : values) {
            char buf[64];
            std::snprintf(buf, sizeof buf, c.format, v);
            // A new string for each value, since append_int() adds to what is there.
            std::string got;
            text::append_int(got, v, c.field);
            EXPECT_EQ(got, buf) << c.format << " of " << v;
            char put[64];
            // Both arguments are pointers into `put`, so the order in which they are evaluated
            // does not matter: the text is in place before the string copies it.
            EXPECT_EQ(std::string(put, text::put_int(put, v, c.field)), buf) << c.format << " of " << v;
        }
    }
}

TEST(TextFields, PaddedTextIsNeverCut) {
    std::string out;
    text::append_padded(out, "ab", 5);
    text::append_padded(out, "cd", 4, false);
    text::append_padded(out, "longer", 3);
    // "ab" is filled to five on the right, "cd" to four on the left, which puts 3 + 2 blanks
    // between them. "longer" exceeds its width of 3 and stays whole.
    EXPECT_EQ(out, "ab     cdlonger");
}

}  // namespace
