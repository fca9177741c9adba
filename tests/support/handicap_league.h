// A small league with handicaps on, for the companion commands' tests: three
// players, two courses (North Nine with handicap data, South Nine without),
// Adams's five cards (index 1.6 after them; his fourth, 1.6, used now) and
// Baker's two (no index yet), written as score lines with handicaps turned
// on before them, so every entry is worked out from the cards and the basis.
#pragma once

#include "support/league_fixture.h"

namespace ft {

class HandicapLeague {
public:
    HandicapLeague();
    TempLeague& data() { return data_; }
    const std::vector<member_rec>& members() const { return members_; }

private:
    std::vector<member_rec> members_;
    TempLeague data_;
};

}  // namespace ft
