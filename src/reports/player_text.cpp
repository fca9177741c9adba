/*
 * Joins the two name fields unpadded, so two empty ones still give ", ".
 */
#include "reports/player_text.h"

namespace reports {

std::string player_name(const member_rec& player) {
    std::string name(field_text(player.last_name));
    name += ", ";
    name += field_text(player.first_name);
    return name;
}

}  // namespace reports
