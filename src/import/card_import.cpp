/*
 * Works out in memory what the planned cards do to the players' score files and records.
 * ApplyCards goes through the member list, has each concerned player's two files read, and
 * compares his new cards with those on file and with each other by a key made from the card's
 * content. A card that fails is refused through the plan, which rewrites its report line. The
 * others are either put at the end of the files as they are or handed to the replay, which gives
 * back new files and a new record. The results are FileChange entries for the caller to write, and
 * a refusal anywhere empties that list.
 */
#include "import/card_import.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "data/file_names.h"
#include "data/score_line.h"

namespace importer {

namespace {

std::string_view without_line_end(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// What makes two cards the same card: the player's (implied), the date and
// time, the nine strokes and the course, its name case-blind.
std::string same_card_key(const score_rec& card) {
    // Rating, pars and the league mark are not part of the key, so two cards that differ only
    // there count as the same. Only A to Z is folded; other characters of the course name must
    // match exactly.
    std::string key = card.play_date + card.play_time;
    for (const int s : card.r_score) key += static_cast<char>('0' + s % 10);
    key += '|';
    for (const char c : card.course_name) key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

// 20260617170000 is shown as "2026-06-17 17:00:00". A short key would make substr throw
// std::out_of_range, so the caller first makes sure that the key is not empty.
std::string shown_when(const std::string& key) {   // YYYYMMDDHHMMSS
    return key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2) + " " + key.substr(8, 2) + ":" +
           key.substr(10, 2) + ":" + key.substr(12, 2);
}

// The lines of a score file, each without its line end; blank lines left out.
std::vector<std::string_view> lines_of(std::string_view bytes) {
    // The views point into `bytes`, so the text must outlive the result.
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        const std::string_view line = without_line_end(bytes.substr(0, lf));
        if (line.find_first_not_of(" \t") != std::string_view::npos) lines.push_back(line);
        // The last line may lack a line end. Without this break, npos + 1 would wrap to 0, nothing
        // would be removed and the loop would not end.
        if (lf == std::string_view::npos) break;
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

// What is on a player's files: every card's key and the newest card's time.
struct OnFile {
    std::unordered_set<std::string> keys;
    std::string newest;   // YYYYMMDDHHMMSS, "" when no card
};
// Called for the archive and then the active file with the same OnFile, so the keys and the newest
// time cover both. The card number in the message counts cards, as blank lines have been left out.
std::optional<std::string> read_on_file(const std::string& name, std::string_view bytes, OnFile& on_file) {
    std::size_t n = 0;
    for (const std::string_view line : lines_of(bytes)) {
        ++n;
        score_rec card;
        const LineCheck check = CheckScoreLine(line, card);
        if (!check.ok) return name + ": card " + std::to_string(n) + ": " + check.problem;
        on_file.keys.insert(same_card_key(card));
        // The keys are digits of fixed width, so text order is time order, and the empty start
        // value sorts before them all.
        on_file.newest = std::max(on_file.newest, replay::WhenKey(line));
    }
    return std::nullopt;
}

// `after` as a change of a file that held `before`: what is added at its end
// when it only grew, else the whole.
void add_change(std::vector<FileChange>& files, std::string name, const std::string& before, std::string after) {
    // If "A" grew to "AB", the change is "B" to append. Once the replay has moved the oldest line
    // out of the active file, the old content is no longer a prefix and the whole file is given. A
    // file that was empty counts as grown.
    if (after == before) return;
    if (after.size() > before.size() && after.compare(0, before.size(), before) == 0)
        files.push_back({std::move(name), after.substr(before.size()), true});
    else
        files.push_back({std::move(name), std::move(after), false});
}

}  // namespace

CardsApplied ApplyCards(Plan& plan, std::vector<member_rec>& members, const CardOptions& options,
                        const ReadPlayerFiles& read) {
    CardsApplied out;
    // A card whose number matches no member is passed over without a word, so `members` must be
    // the list PlanScores checked the numbers against.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> by_player;   // indexes into plan.cards, file order
    for (std::size_t i = 0; i < plan.cards.size(); ++i) by_player[plan.cards[i].clocknum].push_back(i);

    for (member_rec& m : members) {
        const auto found = by_player.find(m.clocknum);
        if (found == by_player.end()) continue;
        const std::vector<std::size_t> mine = std::move(found->second);
        by_player.erase(found);   // a player twice on the list gets his cards once

        replay::PlayerState state{m, {}, {}};
        if (auto problem = read(m.clocknum, state)) {
            out.problem = *problem;
            return out;
        }
        OnFile on_file;
        // Both files are searched, since a card entered earlier may have been moved to the archive
        // by now.
        for (const auto& [name, bytes] : {std::pair{ArchiveFileName("", m.clocknum), &state.archive},
                                          std::pair{ScoreFileName("", m.clocknum), &state.active}}) {
            if (auto problem = read_on_file(name, *bytes, on_file)) {
                out.problem = *problem;
                return out;
            }
        }
        std::unordered_map<std::string, std::size_t> imported;   // key -> the row's card
        std::vector<replay::Card> cards;
        std::vector<const RowCard*> kept;
        for (const std::size_t i : mine) {
            const RowCard& card = plan.cards[i];
            score_rec rec;
            // The new line is scanned back the way the lines on file are, so that both keys are
            // built from fields in the same form.
            CheckScoreLine(without_line_end(card.line), rec);
            const std::string key = same_card_key(rec);
            std::string reason;
            if (!options.allow_duplicates && on_file.keys.count(key)) {
                reason = "a duplicate: player " + std::to_string(m.clocknum) +
                         " has this card on file already (the same date, time, strokes and course;"
                         " --allow-duplicates adds it again)";
            } else if (const auto twin = imported.find(key); !options.allow_duplicates && twin != imported.end()) {
                reason = "a duplicate of the card on " + plan.report[plan.cards[twin->second].report].substr(
                                                            0, plan.report[plan.cards[twin->second].report].find(':')) +
                         " (--allow-duplicates adds both)";
            } else if (!options.keep_records && !on_file.newest.empty() && card.when < on_file.newest) {
                // The comparison is strict: a card of the same second as the newest one on file
                // passes. With keep_records the order does not matter, since nothing is replayed.
                reason = "older than player " + std::to_string(m.clocknum) + "'s newest card on file, of " +
                         shown_when(on_file.newest) + ": cards are entered in date order, after what is on file";
            }
            if (!reason.empty()) {
                // The loop goes on after a refusal, so one run reports the bad cards of all
                // players.
                plan.refuse(card.report, reason);
                continue;
            }
            imported.emplace(key, i);
            cards.push_back({card.line, card.league});
            kept.push_back(&card);
        }
        // Also true when the row checks refused something before this call: the cards are still
        // checked, but no changes are worked out.
        if (plan.refused > 0 || cards.empty()) continue;

        const std::string active = ScoreFileName("", m.clocknum), archive = ArchiveFileName("", m.clocknum);
        if (options.keep_records) {
            std::string new_active = state.active, new_archive = state.archive;
            for (const RowCard* card : kept) {
                std::string& file = card->archived ? new_archive : new_active;
                // A file whose last line has no line end gets one first, or the new card would run
                // on in that line.
                if (!file.empty() && file.back() != '\n') file += "\r\n";
                file += card->line;
            }
            add_change(out.files, active, state.active, std::move(new_active));
            add_change(out.files, archive, state.archive, std::move(new_archive));
            continue;
        }
        // The rows may stand in any order in the CSV, while the replay carries the average and
        // points from one card to the next.
        replay::SortByWhen(cards);
        auto after = replay::ReplayCards(state, cards, options.points_eq, options.num_keep_scores);
        if (!after) {   // the lines are the program's own: cannot happen
            out.problem = "a card's line does not scan";
            return out;
        }
        add_change(out.files, active, state.active, std::move(after->active));
        add_change(out.files, archive, state.archive, std::move(after->archive));
        // `m` refers to the caller's list, so this is what hands the new record back.
        m = after->record;
        ++out.players_updated;
    }
    // Changes of players handled before the first refusal are already in the list, and are dropped
    // here.
    if (plan.refused > 0) out.files.clear();
    return out;
}

}  // namespace importer
