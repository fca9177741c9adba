#include "kit/text_fields.h"

#include <bit>
#include <cstdint>
#include <cstdio>

namespace text {

namespace {

// 128 bits hold a double's mantissa times 10^9 with room to shift.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPow10[] = {1,          10,          100,          1000,
                                    10000,      100000,      1000000,      10000000,
                                    100000000,  1000000000};

// The digits of `v`, most significant first, at `end` backwards; returns the start.
char* digits_before(char* end, std::uint64_t v) {
    do {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return end;
}

// `body` (sign included) placed in the field.
void place(std::string& out, std::string_view body, const Field& field) {
    const std::size_t width = field.width > 0 ? static_cast<std::size_t>(field.width) : 0;
    const std::size_t pad = width > body.size() ? width - body.size() : 0;
    if (!field.left) out.append(pad, ' ');
    out.append(body);
    if (field.left) out.append(pad, ' ');
}

char sign_of(bool negative, const Field& field) {
    return negative ? '-' : field.plus ? '+' : '\0';
}

}  // namespace

void append_int(std::string& out, long long value, Field field) {
    char buf[24];
    char* const end = buf + sizeof buf;
    const bool negative = value < 0;
    // Through unsigned, so the most negative value has its digits too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char* p = digits_before(end, magnitude);
    if (const char s = sign_of(negative, field)) *--p = s;
    place(out, std::string_view(p, static_cast<std::size_t>(end - p)), field);
}

void append_fixed(std::string& out, double value, int decimals, Field field) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    char buf[48];
    char* p = buf;
    if (const char s = sign_of(negative, field)) *p++ = s;
    if (biased == 0x7FF) {
        const std::string_view word = fraction != 0 ? "nan" : "inf";
        for (char c : word) *p++ = c;
        place(out, std::string_view(buf, static_cast<std::size_t>(p - buf)), field);
        return;
    }
    // Values of 2^63 and more have more digits than the exact path below
    // carries; the reports never print such, and printf makes them right.
    if (biased >= 1023 + 63 || decimals < 0 || decimals > 9) {
        char fmt[48];
        std::snprintf(fmt, sizeof fmt, "%%%s%s%d.%df", field.left ? "-" : "", field.plus ? "+" : "",
                      field.width > 0 ? field.width : 0, decimals < 0 ? 6 : decimals);
        char big[400];
        const int n = std::snprintf(big, sizeof big, fmt, value);
        if (n > 0) out.append(big, static_cast<std::size_t>(n) < sizeof big ? static_cast<std::size_t>(n) : sizeof big - 1);
        return;
    }
    // value = mantissa * 2^exponent exactly; scaled by 10^decimals and
    // rounded to nearest (ties to even) in integers, so no step is inexact.
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    const auto pow10 = kPow10[decimals];
    Wide scaled = static_cast<Wide>(mantissa) * pow10;   // < 2^83
    Wide q = 0;
    if (exponent >= 0) {
        q = scaled << exponent;   // exponent <= 10 here
    } else if (exponent > -100) {
        const int shift = -exponent;
        q = scaled >> shift;
        const Wide rest = scaled & ((static_cast<Wide>(1) << shift) - 1);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }   // else below 2^-16 after scaling: rounds to 0
    // Report values fit 64 bits after scaling; a wide division is slow.
    std::uint64_t whole = 0, part = 0;
    if (q >> 64 == 0) {
        const auto narrow = static_cast<std::uint64_t>(q);
        whole = narrow / pow10;
        part = narrow % pow10;
    } else {
        whole = static_cast<std::uint64_t>(q / pow10);
        part = static_cast<std::uint64_t>(q % pow10);
    }
    char digits[32];
    char* const end = digits + sizeof digits;
    char* d = end;
    for (int i = 0; i < decimals; ++i) {
        *--d = static_cast<char>('0' + part % 10);
        part /= 10;
    }
    if (decimals > 0) *--d = '.';
    d = digits_before(d, whole);
    for (; d < end; ++d) *p++ = *d;
    place(out, std::string_view(buf, static_cast<std::size_t>(p - buf)), field);
}

void append_padded(std::string& out, std::string_view s, int width, bool left) {
    place(out, s, Field{.width = width, .left = left});
}

}  // namespace text
