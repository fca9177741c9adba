// Text made safe for a page: HTML escaping, the league's code page 437 names
// as UTF-8, and the numbers as the printed reports show them. Pure.
#pragma once

#include <string>
#include <string_view>

namespace publish {

// `text` with & < > " ' written as entities, so it can stand in an element or
// a quoted attribute.
std::string Escape(std::string_view text);
// The same, added to the end of `out`.
void AppendEscaped(std::string& out, std::string_view text);

// A code page 437 string (a name from the league's files) as escaped UTF-8.
std::string Name(std::string_view cp437);

// Fixed decimals without the C library's locale; a value that rounds to zero
// has no minus sign; `sign` puts a '+' before the others.
std::string Decimals(double value, int places, bool sign);

// A whole number with a '+' before it when it is above zero.
std::string Signed(long long value);

}  // namespace publish
