// The handicaps table: every card's part in its player's handicap index
// (league, nine holes), read as the program reads the records.
#include "export/tables.h"

#include <algorithm>

#include "data/handicap/explain.h"
#include "data/handicap/numbers.h"
#include "data/handicap/player_record.h"
#include "export/csv.h"
#include "text/cp437.h"
#include "data/score_line.h"

namespace exporter {

namespace {

// A missing value leaves the cell empty, so it can be told from a real 0, which still goes through
// the text function.
std::string or_empty(const std::optional<int>& v, std::string (*text)(int)) { return v ? text(*v) : std::string(); }
std::string whole(int v) { return std::to_string(v); }

}  // namespace

// Writes a row for each entry, players and entries in the order given. A player without entries
// adds nothing, and an empty list gives the header alone.
std::string HandicapsCsv(const std::vector<PlayerHandicaps>& players) {
    csv::Table table{"Player #",       "First Name",     "Last Name",      "Card",
                     "Date",           "Time",           "Course",         "Worked Out",
                     "Strokes",        "Holes Played",   "Slope",          "Rating",
                     "Par",            "Course Handicap", "Playing Handicap", "Net",
                     "Adjusted Gross", "Differential",   "Reduction",      "Scores On Record",
                     "Handicap Index (league, nine holes)", "Used Now"};
    for (const PlayerHandicaps& p : players) {
        // Holds positions in p.entries, counted from 0, and is matched against k below; the Card
        // column shows k + 1. It is worked out once a player, since it depends on all his entries.
        const std::vector<std::size_t> used = handicap::used_now(p.entries);
        for (std::size_t k = 0; k < p.entries.size(); ++k) {
            const handicap::Entry& e = p.entries[k];
            // The 22 cells have to keep the order of the header, as row() does not compare the
            // two. Net is worked out here: 45 strokes with a playing handicap of 7 give 38, and
            // without a playing handicap the cell stays empty.
            table.row({std::to_string(p.player->clocknum), text::cp437_to_utf8(field_text(p.player->first_name)),
                       text::cp437_to_utf8(field_text(p.player->last_name)), std::to_string(k + 1), IsoDate(e.date),
                       e.time, text::cp437_to_utf8(e.course), e.kind == 'R' ? "at turn-on" : "at the card",
                       whole(e.gross), whole(e.holes), whole(e.slope), handicap::tenths_text(e.rating10), whole(e.par),
                       or_empty(e.course_hcp, handicap::strokes_text), or_empty(e.playing_hcp, handicap::strokes_text),
                       e.playing_hcp ? whole(e.gross - *e.playing_hcp) : std::string(), whole(e.adjusted),
                       or_empty(e.diff10, handicap::tenths_text), handicap::tenths_text(e.reduction10),
                       whole(e.record), or_empty(e.index10, handicap::index_text),
                       std::find(used.begin(), used.end(), k) != used.end() ? "yes" : "no"});
        }
    }
    return table.text();
}

// Each element points into `members`, so that vector must outlive the result and must not grow or
// be reordered while it is in use.
std::vector<PlayerHandicaps> ReadHandicaps(const std::string& datadir, const std::vector<member_rec>& members) {
    std::vector<PlayerHandicaps> out;
    const handicap::LeagueHandicaps h = handicap::read_league_handicaps(datadir);
    // With handicaps off the list is empty, and no player's record is read.
    if (!h.rules.on) return out;
    out.reserve(members.size());
    for (const member_rec& m : members) out.push_back({&m, handicap::read_player_entries(datadir, m.clocknum, h.basis)});
    return out;
}

}  // namespace exporter
