// What a form field's text means once typed: the entry forms share these.
#pragma once

#include <cstdint>

// Cuts the trailing blanks off a NUL-terminated text in place, each becoming a
// NUL; leading and inner blanks stay, and a text of blanks only becomes empty.
void StrPack(char* field);

// The value of a number typed into a form field: leading blanks skipped, then
// the digits up to the first other character. Blank gives 0, "12 34" gives 12.
// A value past the largest clock number stops growing there.
std::int32_t EnteredNumber(const char* text);
