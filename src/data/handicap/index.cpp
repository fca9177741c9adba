/*
 * Works out a new card's entry and the handicap index after it, in whole numbers of tenths.
 * next_entry leads: it totals the card, takes the handicaps from the index left by the last entry,
 * limits each hole, and derives the differential and any reduction. It then hands the filled entry
 * to index_after, which picks the lowest recent differentials, averages them and applies the caps.
 * index_after can also be run alone on a stored entry, since all the rules it needs are in that
 * entry. The earlier entries must come oldest first, and tail_for tells how many of the last ones
 * are enough.
 */
#include "data/handicap/index.h"

#include <algorithm>

#include "data/handicap/numbers.h"

namespace handicap {

// Both terms share one division, so rounding happens once. Index 6.8, slope 121, rating 35.3, par
// 36: 68 x 121 + 113 x (353 - 360) = 7437, over 1130 is 6.58, so 7.
int course_handicap(int index10, int slope, int rating10, int par) {
    // index x slope / 113 + (rating - par), all over 1130 in tenths.
    const long long num = static_cast<long long>(index10) * slope + 113LL * (rating10 - 10LL * par);
    return static_cast<int>(round_half_up(num, 1130));
}

// Works from the course handicap already rounded. Halves go up: 7 at 50 percent gives 4, and -3
// gives -1.
int playing_handicap(int course_hcp, int allowance) {
    return static_cast<int>(round_half_up(static_cast<long long>(course_hcp) * allowance, 100));
}

// Relies on `index` holding 1 to 9 once each; otherwise the strokes do not add up to the handicap.
// 12 gives one round and 3 extra: two strokes on indexes 1-3, one on the others. -2 gives -1 on
// indexes 8 and 9.
std::array<int, 9> strokes_received(int course_hcp, const std::array<int, 9>& index) {
    std::array<int, 9> s{};
    const bool plus = course_hcp < 0;
    // Widened before the sign is turned, as the lowest int has no positive counterpart.
    const long long n = plus ? -static_cast<long long>(course_hcp) : course_hcp;
    const long long rounds = n / 9, extra = n % 9;
    for (std::size_t h = 0; h < 9; ++h) {
        // Received on the lowest indexes first; given back from the highest.
        const bool one_more = plus ? index[h] > 9 - extra : index[h] <= extra;
        const long long v = rounds + (one_more ? 1 : 0);
        s[h] = static_cast<int>(plus ? -v : v);
    }
    return s;
}

std::array<int, 9> hole_maximums(const std::array<int, 9>& pars, const std::optional<int>& course_hcp,
                                 const std::array<int, 9>& index) {
    std::array<int, 9> most{};
    // None is not the same as a handicap of 0, which allows par + 2 a hole.
    if (!course_hcp) {
        for (std::size_t h = 0; h < 9; ++h) most[h] = pars[h] + 5;
        return most;
    }
    const std::array<int, 9> received = strokes_received(*course_hcp, index);
    for (std::size_t h = 0; h < 9; ++h) most[h] = pars[h] + 2 + received[h];
    return most;
}

// Adjusted 45, rating 35.0, slope 120: 113 x (450 - 350) / 120 = 94.2, so 94, that is 9.4. The
// slope must not be 0.
int differential10(int adjusted, int rating10, int slope) {
    // (113 / slope) x (adjusted - rating), in tenths: 113 x (10 adjusted - rating10) / slope.
    return static_cast<int>(round_half_up(113LL * (10LL * adjusted - rating10), slope));
}

std::optional<Counted> counted_for(int scores) {
    if (scores < 3) return std::nullopt;
    switch (scores) {
    case 3: return Counted{1, -20};
    case 4: return Counted{1, -10};
    case 5: return Counted{1, 0};
    case 6: return Counted{2, -10};
    case 7:
    case 8: return Counted{2, 0};
    case 9:
    case 10:
    case 11: return Counted{3, 0};
    case 12:
    case 13:
    case 14: return Counted{4, 0};
    case 15:
    case 16: return Counted{5, 0};
    case 17:
    case 18: return Counted{6, 0};
    case 19: return Counted{7, 0};
    default: return Counted{8, 0};
    }
}

// Reads the entry's differential, reduction, rules and record count, so these must be set before
// the call. `why` is cleared at once, so an early return leaves it empty rather than stale.
std::optional<int> index_after(std::span<const Entry> before, const Entry& entry, Why* why) {
    if (why) *why = Why{};
    if (!entry.diff10) return before.empty() ? std::nullopt : before.back().index10;
    // The least of the three: with 5 on record and 20 allowed, 5 are considered. The fixed maximum
    // also keeps `n` within the arrays below.
    const int considered = std::min(entry.record, std::min(entry.scores, kMaxScoresConsidered));
    const auto counted = counted_for(considered);
    if (!counted) return std::nullopt;

    // The last `considered` acceptable entries (at most 20), this one the
    // last of them; gathered backwards, then each lessened by the reductions
    // of the later ones (its own too) that reach it.
    struct Seen {
        std::size_t at;
        const Entry* e;
        int adjusted;
        bool used;
    };
    std::array<Seen, kMaxScoresConsidered> seen;
    std::size_t n = 0;
    // Its place is the one it will have once appended to `before`.
    seen[n++] = {before.size(), &entry, 0, false};
    for (std::size_t i = before.size(); i-- > 0 && static_cast<int>(n) < considered;)
        if (before[i].diff10) seen[n++] = {i, &before[i], 0, false};
    // Oldest first is needed twice: the loop below takes the entries from `i` on as the later
    // ones, and ties go to the earlier score.
    std::reverse(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        int adjusted = seen[i].e->diff10.value_or(0);
        if (entry.reduce)
            for (std::size_t j = i; j < n; ++j)
                if (seen[j].e->record - seen[i].e->record < kReductionWindow) adjusted -= seen[j].e->reduction10;
        seen[i].adjusted = adjusted;
    }
    // The lowest, the earlier first among equals.
    std::array<std::size_t, kMaxScoresConsidered> order;
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    // Sorts places rather than the entries, so `seen` stays oldest first for the explanation.
    std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n),
                     [&](std::size_t a, std::size_t b) { return seen[a].adjusted < seen[b].adjusted; });
    long long sum = 0;
    for (int k = 0; k < counted->lowest && k < static_cast<int>(n); ++k) {
        Seen& s = seen[order[static_cast<std::size_t>(k)]];
        s.used = true;
        sum += s.adjusted;
    }
    // Rounded before the adjustment is added: 8.1 and 9.4 average 8.75, so 8.8, and with six
    // scores 1.0 comes off for 7.8.
    const int average = static_cast<int>(round_half_up(sum, counted->lowest));
    const int calculated = average + counted->adjustment10;
    int index = calculated;

    Why w;
    w.counted = *counted;
    w.average10 = average;
    w.calculated10 = calculated;
    if (entry.caps && entry.record >= kCapsAfterScores) {
        // Without a readable date there is no year to look back over, so the caps are passed by.
        if (const long day = day_of(entry); day != 0) {
            bool has_low = false;
            int low = 0;
            for (const Entry& e : before) {
                if (!e.index10) continue;
                const long d = day_of(e);
                // Both ends count: an entry 365 days old or of the same day is in. One dated later
                // or without a readable date is not.
                if (d == 0 || d < day - kLowIndexDays || d > day) continue;
                if (!has_low || *e.index10 < low) low = *e.index10;
                has_low = true;
            }
            if (has_low) {
                w.low10 = low;
                const int rise = index - low;
                // With a low of 10.0, a calculated 16.0 becomes 10.0 + 3.0 + 1.5 = 14.5. The hard
                // cap looks at the softened value: 19.0 softens to 16.0 and is then held at 15.0.
                if (rise > 30) {
                    const int softened = low + 30 + static_cast<int>(round_half_up(rise - 30, 2));
                    w.soft10 = index - softened;
                    index = softened;
                }
                if (index - low > 50) {
                    w.hard10 = index - (low + 50);
                    index = low + 50;
                }
            }
        }
    }
    // Comes after the caps, so it also holds when they did not apply.
    if (index > kMaxIndex10) {
        w.limit10 = index - kMaxIndex10;
        index = kMaxIndex10;
    }
    if (why) {
        for (std::size_t i = 0; i < n; ++i)
            w.considered.push_back({seen[i].at, seen[i].e->diff10.value_or(0), seen[i].adjusted, seen[i].used});
        *why = std::move(w);
    }
    return index;
}

// `before` must end with the player's latest entry: the index played off and the record count are
// both taken from it. The kind is left at its default 'C'.
Entry next_entry(std::span<const Entry> before, const Card& card, const CourseData& data, const Rules& rules, Why* why) {
    Entry e;
    e.date = card.date;
    e.day = day_number(card.date).value_or(0);
    e.time = card.time;
    e.course = card.course;
    e.slope = data.slope;
    e.rating10 = card.rating10;
    // Entry starts with 9 holes, so this must be cleared before counting.
    e.holes = 0;
    for (std::size_t h = 0; h < 9; ++h) {
        e.gross += card.strokes[h];
        e.par += card.pars[h];
        if (card.strokes[h] > 0) ++e.holes;
    }
    const bool has_index = !before.empty() && before.back().index10.has_value();
    const int before10 = has_index ? before.back().index10.value_or(0) : 0;
    if (has_index) {
        e.course_hcp = course_handicap(before10, e.slope, e.rating10, e.par);
        e.playing_hcp = playing_handicap(*e.course_hcp, rules.allowance);
    }
    const std::array<int, 9> most = hole_maximums(card.pars, e.course_hcp, data.index);
    // All zeros without an index, so a hole not played then counts plain par.
    const std::array<int, 9> received =
        e.course_hcp ? strokes_received(*e.course_hcp, data.index) : std::array<int, 9>{};
    // On a par 4 with one stroke received, 9 strokes count 7, and a hole not played counts 5.
    for (std::size_t h = 0; h < 9; ++h)
        e.adjusted += card.strokes[h] > 0 ? std::min(card.strokes[h], most[h]) : card.pars[h] + received[h];
    if (e.holes >= kMinHolesPlayed) e.diff10 = differential10(e.adjusted, e.rating10, e.slope);
    // Needs an index to compare with. From 15.0, a differential of 8.0 is 7.0 below and brings
    // 1.0; one of 5.0 is 10.0 below and brings 2.0.
    if (rules.reduction && has_index && e.diff10) {
        const int below = before10 - e.diff10.value_or(0);
        e.reduction10 = below >= 100 ? 20 : below >= 70 ? 10 : 0;
    }
    e.scores = rules.scores;
    e.caps = rules.caps;
    e.reduce = rules.reduction;
    // Carried on from the last entry instead of counted, so it stays right when `before` is just a
    // tail.
    e.record = (before.empty() ? 0 : before.back().record) + (e.diff10 ? 1 : 0);
    // Must stay last: it reads the fields set above.
    e.index10 = index_after(before, e, why);
    return e;
}

std::size_t tail_for(std::span<const Entry> entries, long day) {
    std::size_t start = entries.size();
    int acceptable = 0;
    while (start > 0) {
        const Entry& e = entries[start - 1];
        const long d = day_of(e);
        const bool in_window = d != 0 && d >= day - kLowIndexDays;
        // Walking back stops at the first entry outside the year once 19 acceptable ones are kept;
        // with the new card they make the 20 of the reduction window. The latest entry is kept
        // whatever its date, because the next card is played off its index.
        if (start != entries.size() && acceptable >= kReductionWindow - 1 && !in_window) break;
        --start;
        if (e.diff10) ++acceptable;
    }
    return entries.size() - start;
}

}  // namespace handicap
