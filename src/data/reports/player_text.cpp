#include "data/reports/player_text.h"

#include "text/print_text.h"

namespace reports {

std::string player_name(const member_rec& player) {
    std::string name(field_text(player.last_name));
    name += ", ";
    name += field_text(player.first_name);
    return name;
}

void print_player_row(PrintText& out, std::string_view name, const member_rec& player,
                      const char* end) {
    out.lprintns(name, kNameWidth);
    out.lprintf("%9ld   %2d  %+6.2f%s", static_cast<long>(player.clocknum), player.points,
                static_cast<double>(player.avg), end);
}

void PageLines::break_if_full() {
    if (count_ > 53) {
        out_->formfeed();
        count_ = 0;
    }
}

}  // namespace reports
