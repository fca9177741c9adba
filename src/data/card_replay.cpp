/*
 * Enters cards one after another into an in-memory record and pair of score files, each card
 * starting from what the one before left. ReplayCards keeps the order it is given, so a caller
 * that wants date order runs SortByWhen first. Both read a line through the same strict check.
 */
#include "data/card_replay.h"

#include <algorithm>

#include "data/archive_step.h"
#include "data/points.h"
#include "data/score_line.h"

namespace replay {

namespace {

std::string_view without_line_end(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// "YYYYMMDDHHMMSS" of a card the strict reader has passed.
std::string key_of(const score_rec& card) {
    const std::string& d = card.play_date;   // MM-DD-YYYY
    const std::string& t = card.play_time;   // HH:MM:SS
    // Year first and every part of fixed width, so comparing text compares times: 19:30:05 on
    // 03-14-2024 gives "20240314193005".
    return d.substr(6, 4) + d.substr(0, 2) + d.substr(3, 2) + t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 2);
}

}  // namespace

std::optional<PlayerState> ReplayCards(PlayerState state, const std::vector<Card>& cards, const int (&points_eq)[5],
                                       int num_keep_scores, std::size_t* bad) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        score_rec card;
        if (!CheckScoreLine(without_line_end(cards[i].line), card).ok) {
            // The index is into `cards` as passed, after any sorting. The state changed so far is
            // a copy and is dropped.
            if (bad) *bad = i;
            return std::nullopt;
        }
        // 1. the line, starting a line of its own
        if (!state.active.empty() && state.active.back() != '\n') state.active += "\r\n";
        state.active += cards[i].line;
        // 2. the record
        const CardSums sums = ScoreCard(points_eq, card.r_par, card.r_score);
        UpdateMemberRecord(state.record, sums.totscore, sums.partot, sums.pointtot, cards[i].league);
        // 3. the archive step, once the count is past the number kept
        if (state.record.num_of_entrys > num_keep_scores) {
            // Without the cast a last byte of 0xFF could, where char is signed, read as -1, the
            // mark for an empty archive.
            const int archive_last =
                state.archive.empty() ? -1 : static_cast<unsigned char>(state.archive.back());
            // One line at most moves for each card, so an active file already too long does not
            // shrink to the limit.
            if (auto step = ArchiveStepBytes(state.active, archive_last)) {
                state.archive += step->moved;
                state.active = std::move(step->rest);
            }
        }
    }
    return state;
}

std::string WhenKey(std::string_view line) {
    score_rec card;
    if (!CheckScoreLine(without_line_end(line), card).ok) return {};
    return key_of(card);
}

void SortByWhen(std::vector<Card>& cards) {
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) keys.emplace_back(WhenKey(cards[i].line), i);
    // A line that does not scan has an empty key and sorts before all dated cards.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Card> sorted;
    sorted.reserve(cards.size());
    // Each index occurs once in `keys`, so no card is moved from twice.
    for (const auto& k : keys) sorted.push_back(std::move(cards[k.second]));
    cards = std::move(sorted);
}

}  // namespace replay
