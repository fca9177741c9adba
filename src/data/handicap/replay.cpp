/*
 * Turns stored score lines into cards in played order, and cards into handicap entries.
 * in_played_order builds each card with card_of, sorts and drops repeats; replay then goes through
 * the cards once, oldest first. Each new entry is worked out from the entries already put out, so
 * a card out of order would change the ones after it. parse_entries and entries_bytes carry the
 * entries from and to the record's bytes.
 */
#include "data/handicap/replay.h"

#include "data/handicap/numbers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace handicap {

namespace {

int gross_of(const Card& c) {
    int g = 0;
    for (int s : c.strokes) g += s;
    return g;
}

// The course stands last, so spaces in its name cannot run into the other fields. Cards and kept
// entries must both build their key here, or they would not meet.
std::string match_key(std::string_view date, std::string_view time, std::string_view course, int gross) {
    std::string k;
    k.reserve(date.size() + time.size() + course.size() + 16);
    k.append(date).append(1, ' ').append(time).append(1, ' ').append(std::to_string(gross)).append(1, ' ').append(course);
    return k;
}

}  // namespace

Card card_of(const score_rec& rec) {
    Card c;
    c.date = rec.play_date;
    c.time = rec.play_time;
    c.course = rec.course_name;
    for (std::size_t h = 0; h < 9; ++h) {
        c.strokes[h] = rec.r_score[h];
        c.pars[h] = rec.r_par[h];
    }
    // The line holds the rating with one decimal: the float nearest it, times 10, is within a hair of a whole number.
    c.rating10 = static_cast<int>(std::lround(static_cast<double>(rec.r_slope) * 10.0));
    return c;
}

std::vector<Card> in_played_order(const std::vector<score_rec>& recs) {
    std::vector<Card> cards;
    std::vector<long> days;
    cards.reserve(recs.size());
    days.reserve(recs.size());
    bool sorted = true;
    for (const score_rec& r : recs) {
        Card c = card_of(r);
        // A date that does not read counts as day 0, so such a card sorts with those of 1 January
        // 1970 instead of being dropped.
        const long d = day_number(c.date).value_or(0);
        if (!cards.empty() && (d < days.back() || (d == days.back() && c.time < cards.back().time))) sorted = false;
        cards.push_back(std::move(c));
        days.push_back(d);
    }
    // Sorts positions, not cards, because `days` runs parallel to `cards` and the comparison needs
    // both in place. Cards equal in day and time keep their file order, archive first; the cards
    // are moved only once the order is settled.
    if (!sorted) {
        std::vector<std::size_t> order(cards.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return days[a] != days[b] ? days[a] < days[b] : cards[a].time < cards[b].time;
        });
        std::vector<Card> sorted_cards;
        sorted_cards.reserve(cards.size());
        for (std::size_t i : order) sorted_cards.push_back(std::move(cards[i]));
        cards = std::move(sorted_cards);
    }
    std::vector<Card> out;
    out.reserve(cards.size());
    for (Card& c : cards) {
        if (!out.empty()) {
            const Card& last = out.back();
            // Compares with the last card kept, so three equal cards in a row leave one. Equal
            // cards with a different one between them both stay.
            if (last.date == c.date && last.time == c.time && last.course == c.course && last.strokes == c.strokes &&
                last.pars == c.pars && last.rating10 == c.rating10)
                continue;
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<Entry> parse_entries(std::string_view bytes, bool* damaged) {
    std::vector<Entry> out;
    if (damaged) *damaged = false;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        // With no line feed left, `end` is npos and substr takes all the rest, so a last line
        // without a line end is still read.
        const std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (line.find_first_not_of(" \r\t") == std::string_view::npos) continue;
        if (auto e = parse_entry(line)) out.push_back(std::move(*e));
        else if (damaged) *damaged = true;
    }
    return out;
}

std::string entries_bytes(std::span<const Entry> entries) {
    std::string out;
    out.reserve(entries.size() * 72);
    for (const Entry& e : entries) out += entry_line(e);
    return out;
}

std::vector<Entry> replay(std::span<const Card> cards, std::span<const Entry> kept, const Basis& basis) {
    // A multimap, since two kept entries may share date, time, course and gross; each must stay
    // available for a card of its own.
    std::unordered_multimap<std::string, std::size_t> by_card;
    by_card.reserve(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        by_card.emplace(match_key(kept[i].date, kept[i].time, kept[i].course, kept[i].gross), i);
    std::vector<Entry> out;
    out.reserve(cards.size());
    for (const Card& c : cards) {
        if (!by_card.empty()) {
            const auto found = by_card.find(match_key(c.date, c.time, c.course, gross_of(c)));
            if (found != by_card.end()) {
                // A kept entry goes in as it stands, its kind included, and counts as history for
                // the cards after it.
                out.push_back(kept[found->second]);
                // Used up: a second card with the same key needs a second kept entry, else it is
                // worked out.
                by_card.erase(found);
                continue;
            }
        }
        const CourseData* data = find_course_data(basis.courses, c.course);
        CourseData fallback;
        // A view into `out`, valid only until the push_back below, and so made anew for each card.
        const std::span<const Entry> before(out);
        const std::size_t tail = tail_for(before, day_number(c.date).value_or(0));
        Entry e = next_entry(before.last(tail), c, data ? *data : fallback, basis.rules);
        // Set after next_entry, so a worked-out entry is marked R whatever kind it came back with.
        e.kind = 'R';
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace handicap
