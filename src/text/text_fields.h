// Report fields appended to a string without printf: the same characters
// printf's "%9ld", "%+-lld", "%-32s", "%.1f", "%+6.2f" and their kin make, so a
// report of the largest league is made in one pass into one buffer. Pure:
// bytes in, bytes out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// A field's layout, as printf's flags and width give it.
struct Field {
    int width = 0;       // at least this many characters, blanks filling
    bool left = false;   // '-': blanks after the value, not before
    bool plus = false;   // '+': a '+' before values that are not negative
};

// `value` as "%d" / "%ld" / "%lld" with the field's flags make it.
void append_int(std::string& out, long long value, Field field = {});

// `value` as "%.Nf" makes it with N = `decimals` (0 to 9): rounded to nearest
// from its exact binary value, ties to even, as glibc does; "-0.00" for a
// negative value that rounds to zero; "nan", "-nan", "inf", "-inf" (with '+'
// when asked) for the values that are no number.
void append_fixed(std::string& out, double value, int decimals, Field field = {});

// `s` in a field of `width` ("%-Ns" when `left`, else "%Ns"); never cut.
void append_padded(std::string& out, std::string_view s, int width, bool left = true);

// The same integer and fixed-point fields written at `p`, for rows made in a
// buffer of their own; each returns the end of what it wrote, which is at
// most the field's width or kMaxBody characters, whichever is more.
inline constexpr std::size_t kMaxBody = 340;
char* put_int(char* p, long long value, Field field = {});
char* put_fixed(char* p, double value, int decimals, Field field = {});

}  // namespace text
