/*
 * Reads a player's score files and settles which entries stand for his cards. read_player_entries
 * takes the stored record first and lets covers compare its last entry with the newest card that
 * latest_card finds. When they disagree, or a line of the record was damaged, both score files are
 * read in full, put in played order and replayed.
 */
#include "data/handicap/player_record.h"

#include "data/file_names.h"
#include "data/handicap/replay.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "sys/file_io.h"

namespace handicap {

namespace {

// Appends to `out`, so the order of the two calls in read_cards puts archive cards ahead of active
// ones. `bytes_read` is added to, not set: the caller starts it at a value.
void scan_file(const std::string& path, std::vector<score_rec>& out, std::size_t* bytes_read) {
    const auto bytes = file_io::read_bounded(path, kMaxScoreFileBytes);
    if (!bytes) return;
    if (bytes_read) *bytes_read += bytes->size();
    std::size_t pos = 0;
    score_rec rec;
    while (ScanScoreRec(*bytes, pos, rec) == ScanResult::Ok) out.push_back(rec);
}

// The last card of a score file's bytes.
std::optional<score_rec> last_card_of(std::string_view bytes) {
    std::size_t end = bytes.size();
    // Walks back line by line past blank ones. For "A\r\n\r\n", `end` goes 5, 4, 2: an empty
    // piece, then "\r", then "A\r", which is read as the card.
    while (end > 0) {
        std::size_t start = bytes.rfind('\n', end - 1);
        start = start == std::string_view::npos ? 0 : start + 1;
        const std::string_view line = bytes.substr(start, end - start);
        if (line.find_first_not_of(" \t\r\n\f\v") != std::string_view::npos) {
            score_rec rec;
            // A last line that does not read ends the search; an earlier card is not offered as
            // the latest.
            if (!ReadScoreRec(line, rec)) return std::nullopt;
            return rec;
        }
        end = start == 0 ? 0 : start - 1;
    }
    return std::nullopt;
}

}  // namespace

std::vector<score_rec> read_cards(const std::string& dir, std::int32_t clocknum, std::size_t* bytes_read) {
    std::vector<score_rec> cards;
    scan_file(ArchiveFileName(dir, clocknum), cards, bytes_read);
    scan_file(ScoreFileName(dir, clocknum), cards, bytes_read);
    return cards;
}

std::optional<score_rec> latest_card(const std::string& dir, std::int32_t clocknum, const std::string* active) {
    if (active)
        if (auto card = last_card_of(*active)) return card;
    for (const std::string& path : {ScoreFileName(dir, clocknum), ArchiveFileName(dir, clocknum)}) {
        // The text handed in stands for the active file, so the copy on disk is not consulted even
        // when that text gave no card.
        if (active && path == ScoreFileName(dir, clocknum)) continue;
        const auto bytes = file_io::read_bounded(path, kMaxScoreFileBytes);
        if (!bytes) continue;
        if (auto card = last_card_of(*bytes)) return card;
    }
    return std::nullopt;
}

bool covers(const std::vector<Entry>& entries, const std::optional<score_rec>& card) {
    if (!card) return entries.empty();
    if (entries.empty()) return false;
    int gross = 0;
    for (int s : card->r_score) gross += s;
    return names_card(entries.back(), card->play_date, card->play_time, card->course_name, gross);
}

std::vector<Entry> read_player_entries(const std::string& dir, std::int32_t clocknum,
                                       const std::optional<Basis>& basis) {
    const auto bytes = file_io::read_bounded(HandicapFileName(dir, clocknum), kMaxScoreFileBytes);
    bool damaged = false;
    std::vector<Entry> kept = bytes ? parse_entries(*bytes, &damaged) : std::vector<Entry>{};
    if (!basis) return kept;
    // Only the last entry is checked against the cards, so agreement there vouches for the whole
    // record. Otherwise the entries that did read are still handed to replay, which reuses them.
    if (!damaged && covers(kept, latest_card(dir, clocknum))) return kept;
    const std::vector<Card> cards = in_played_order(read_cards(dir, clocknum));
    return replay(cards, kept, *basis);
}

LeagueHandicaps read_league_handicaps(const std::string& dir) {
    LeagueHandicaps h;
    h.rules = read_rules(dir);
    h.basis = read_basis(dir);
    h.courses = read_course_data(dir).value_or(std::vector<CourseData>{});
    return h;
}

CourseTerms course_terms(const std::vector<CourseData>& courses, std::string_view name) {
    if (const CourseData* d = find_course_data(courses, name)) return {*d, true};
    CourseTerms t;
    t.data.name = std::string(name);
    return t;
}

}  // namespace handicap
