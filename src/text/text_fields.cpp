#include "text/text_fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace text {

namespace {

// 128 bits hold a double's mantissa times 10^9 with room to shift.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPow10[] = {1,          10,          100,          1000,
                                    10000,      100000,      1000000,      10000000,
                                    100000000,  1000000000};

// The digits of `v`, most significant first, at `end` backwards; returns the start.
// Two digits a division: a ranking writes some 200,000 digits.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* digits_before(char* end, std::uint64_t v) {
    while (v >= 100) {
        const auto pair = static_cast<std::size_t>(v % 100) * 2;
        v /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    if (v >= 10) {
        const auto pair = static_cast<std::size_t>(v) * 2;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

char sign_of(bool negative, const Field& field) {
    return negative ? '-' : field.plus ? '+' : '\0';
}

// Room for the longest body: the sign and DBL_MAX's 309 digits, a point and
// nine decimals.
constexpr std::size_t kBodyRoom = 336;
static_assert(kBodyRoom <= kMaxBody);

struct Body {
    char buf[kBodyRoom];
    std::size_t size = 0;
    std::string_view view() const { return std::string_view(buf, size); }
};

// The sign, whole part and `decimals` decimal digits of `value` as "%.Nf"
// rounds it, for finite values below 2^63 and 0 to 9 decimals; false for any
// other, which printf itself makes.
bool fixed_parts(double value, int decimals, const Field& field, char& sign, std::uint64_t& whole,
                 std::uint64_t& part) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased >= 1023 + 63 || decimals < 0 || decimals > 9) return false;
    sign = sign_of((bits >> 63) != 0, field);
    // value = mantissa * 2^exponent exactly; scaled by 10^decimals and
    // rounded to nearest (ties to even) in integers, so no step is inexact.
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    const auto pow10 = kPow10[decimals];
    const Wide scaled = static_cast<Wide>(mantissa) * pow10;   // < 2^83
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
    if (q >> 64 == 0) {
        const auto narrow = static_cast<std::uint64_t>(q);
        whole = narrow / pow10;
        part = narrow % pow10;
    } else {
        whole = static_cast<std::uint64_t>(q / pow10);
        part = static_cast<std::uint64_t>(q % pow10);
    }
    return true;
}

// What no exact path carries: "nan" and "inf" with their signs, and values
// of 2^63 and more (the reports never print such) as printf makes them.
void other_body(Body& b, double value, int decimals, const Field& field) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (((bits >> 52) & 0x7FF) == 0x7FF) {
        char* p = b.buf;
        if (const char s = sign_of((bits >> 63) != 0, field)) *p++ = s;
        std::memcpy(p, (bits & ((std::uint64_t{1} << 52) - 1)) != 0 ? "nan" : "inf", 3);
        b.size = static_cast<std::size_t>(p + 3 - b.buf);
        return;
    }
    const int n = std::snprintf(b.buf, sizeof b.buf, field.plus ? "%+.*f" : "%.*f",
                                decimals < 0 ? 6 : decimals, value);
    b.size = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof b.buf - 1);
}

std::size_t pad_of(std::size_t body, const Field& field) {
    const std::size_t width = field.width > 0 ? static_cast<std::size_t>(field.width) : 0;
    return width > body ? width - body : 0;
}

// `body` placed in the field.
void place(std::string& out, std::string_view body, const Field& field) {
    const std::size_t pad = pad_of(body.size(), field);
    if (!field.left) out.append(pad, ' ');
    out.append(body);
    if (field.left) out.append(pad, ' ');
}

char* place(char* p, std::string_view body, const Field& field) {
    const std::size_t pad = pad_of(body.size(), field);
    if (!field.left) p = static_cast<char*>(std::memset(p, ' ', pad)) + pad;
    p = static_cast<char*>(std::memcpy(p, body.data(), body.size())) + body.size();
    if (field.left) p = static_cast<char*>(std::memset(p, ' ', pad)) + pad;
    return p;
}

// By comparison, not division.
int digit_count(std::uint64_t v) {
    int n = 1;
    for (std::uint64_t limit = 10; n < 20 && v >= limit; limit *= 10) ++n;
    return n;
}

// A sign, the digits of `whole` and `decimals` digits of `part` with their
// point, placed in the field at `p`: written straight where they go, since
// a ranking writes three such fields on each of 32,767 rows.
char* put_number(char* p, char sign, std::uint64_t whole, std::uint64_t part, int decimals,
                 const Field& field) {
    const int body = (sign ? 1 : 0) + digit_count(whole) + (decimals > 0 ? decimals + 1 : 0);
    const int pad = field.width > body ? field.width - body : 0;
    if (!field.left)
        for (int i = 0; i < pad; ++i) *p++ = ' ';
    if (sign) *p++ = sign;
    char* const end = p + body - (sign ? 1 : 0);
    char* d = end;
    for (int i = 0; i < decimals; ++i) {
        *--d = static_cast<char>('0' + part % 10);
        part /= 10;
    }
    if (decimals > 0) *--d = '.';
    digits_before(d, whole);
    p = end;
    if (field.left)
        for (int i = 0; i < pad; ++i) *p++ = ' ';
    return p;
}

}  // namespace

void append_int(std::string& out, long long value, Field field) {
    char buf[64];
    const char* end = put_int(buf, value, Field{.plus = field.plus});
    place(out, std::string_view(buf, static_cast<std::size_t>(end - buf)), field);
}

void append_fixed(std::string& out, double value, int decimals, Field field) {
    char sign = 0;
    std::uint64_t whole = 0, part = 0;
    if (fixed_parts(value, decimals, field, sign, whole, part)) {
        char buf[64];
        const Field bare{.plus = field.plus};
        const char* end = put_number(buf, sign, whole, part, decimals, bare);
        place(out, std::string_view(buf, static_cast<std::size_t>(end - buf)), field);
        return;
    }
    Body b;
    other_body(b, value, decimals, field);
    place(out, b.view(), field);
}

void append_padded(std::string& out, std::string_view s, int width, bool left) {
    place(out, s, Field{.width = width, .left = left});
}

char* put_int(char* p, long long value, Field field) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return put_number(p, sign_of(negative, field), magnitude, 0, 0, field);
}

char* put_fixed(char* p, double value, int decimals, Field field) {
    char sign = 0;
    std::uint64_t whole = 0, part = 0;
    if (fixed_parts(value, decimals, field, sign, whole, part))
        return put_number(p, sign, whole, part, decimals, field);
    Body b;
    other_body(b, value, decimals, field);
    return place(p, b.view(), field);
}

}  // namespace text
