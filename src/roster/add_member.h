// Adding players: the Add Player form (AddMember, a menu handler declared with
// the others in shell/handlers.h) and the small text helpers that it and the
// other entry forms share.
//
// AddMember shows a fresh form for one player after another until the user
// leaves it with Esc. Each accepted player is in the list at once and in the
// member file too (written quietly, without the diagnostic window), so an
// abrupt end loses no accepted player; leaving the form rewrites the file once
// more, with the diagnostic window when diagnostics are on.
#pragma once

#include <cstdint>
#include <string>

// Cuts the trailing blanks off a NUL-terminated text in place, each becoming a
// NUL; leading and inner blanks stay, and a text of blanks only becomes empty.
void StrPack(char* field);

// The value of a number typed into a form field: leading blanks skipped, then
// the digits up to the first other character. Blank gives 0, "12 34" gives 12.
// A value past the largest clock number stops growing there.
std::int32_t EnteredNumber(const char* text);

// The I.D. the form proposes when the league holds `count` players: count + 1
// with at least three digits ("004"), blank-padded to the field's 9 places.
std::string ProposedId(int count);
