// Imported cards against the players' files: a card already on file is a
// duplicate, and the rest are entered as score entry would enter them.
//
// Where the replay starts: a player's record and his two score files as they
// stand now. His new cards are put in date-and-time order and entered after
// what is on file, one by one (data/card_replay.h): each moves his average,
// rounds and (for a league card) points to shoot for, and the archive step
// moves his oldest active line once he has more cards than the league keeps.
// Cards already on file are not replayed: whether they counted for the
// league is not written anywhere, and the record already holds them.
//
// So an imported card older than the newest card on file of its player
// cannot be entered in date order and is refused (saying which card is
// newer). A card's "League Card" column says whether it counts for the
// league (yes when the column is not there).
//
// keep_records (--keep-records) is for a league moved whole (members first,
// with their averages, then every card): the cards go to the file their
// "Archived" column names, after what it holds, in file order, and no
// record changes. Pure but for `read`, which gives a player's files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/card_replay.h"
#include "data/records.h"
#include "import/rows.h"

namespace importer {

struct CardOptions {
    bool allow_duplicates = false;   // --allow-duplicates
    bool keep_records = false;       // --keep-records
    int points_eq[5] = {1, 2, 4, 8, 16};
    int num_keep_scores = 20;
};

// What a score file is to get: bytes at its end, or a whole new content.
struct FileChange {
    std::string name;    // "12.DAT", "12B.DAT"
    std::string bytes;
    bool append = true;
};

struct CardsApplied {
    std::vector<FileChange> files;   // in member-list order, the active file first
    int players_updated = 0;         // records that changed
    std::string problem;             // a player's file that cannot be read or scanned
};

// Reads a player's two files into `state` (record already set); a message
// when one cannot be read.
using ReadPlayerFiles = std::function<std::optional<std::string>(std::int32_t clocknum, replay::PlayerState& state)>;

// Checks `plan.cards` against the files (refusing rows through
// plan.refuse) and works out what the cards do. `members` gets the new
// records. When the plan has refused rows, no change is worked out.
CardsApplied ApplyCards(Plan& plan, std::vector<member_rec>& members, const CardOptions& options,
                        const ReadPlayerFiles& read);

}  // namespace importer
