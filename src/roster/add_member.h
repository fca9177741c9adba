// Adding players: the Add Player form (AddMember, a menu handler declared with
// the others in handlers/menu_handlers.h) and the I.D. it proposes.
//
// AddMember shows a fresh form for one player after another until the user
// leaves it with Esc. Each accepted player is in the list at once and in the
// member file too (written quietly, without the diagnostic window), so an
// abrupt end loses no accepted player; leaving the form rewrites the file once
// more, with the diagnostic window when diagnostics are on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"

// The I.D. `count` + 1 with at least three digits ("004"), blank-padded to
// the field's 9 places.
std::string ProposedId(int count);
// The I.D. the form proposes: the number of players + 1, unless a player has
// that number already; then the next number above it that none has (after
// 001-003 and 001 deleted: 004, not 003).
std::string ProposedId(const std::vector<member_rec>& members);
