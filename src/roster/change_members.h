// Deleting a player and changing a player's league status: the menu handlers
// DelMember and ChangeMember (declared with the others in handlers/menu_handlers.h),
// both working on one player picked from the member pick list and both asking
// Yes or No before they change anything.
//
// DelMember takes the player out of the list, deletes his two score files
// and rewrites the member file. His score files go first: when one of them
// cannot be deleted the player is kept, with every file as it was, and the
// user is told, so that no player is ever left without the scores he had, nor
// score files left behind for the next player given the same I.D.
//
// ChangeMember switches the player between league member and non-member; a
// new league member shooting for fewer than 2 points shoots for 2. The member
// file is rewritten without the diagnostic window.
#pragma once

#include <cstdint>

#include "data/records.h"

// The player's status after a change: a member becomes a non-member and back;
// a new member's points are raised to 2 when lower.
void ToggleLeagueStatus(member_rec& rec);


