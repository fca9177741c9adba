/*
 * Explains index changes by working them again. Each explanation cuts the entries before the card
 * down to the tail that matters, runs index_after on it and shifts the places found back to the
 * full list. The sentence mixes the entry's stored fields with that fresh working, and says so
 * when the stored index differs from it. The entries must be in playing order, oldest first.
 */
#include "data/handicap/explain.h"

#include "data/handicap/numbers.h"

namespace handicap {

namespace {

std::string index_or_none(const std::optional<int>& v) { return v ? index_text(*v) : "--"; }

std::string scores_word(int n) { return std::to_string(n) + (n == 1 ? " score" : " scores"); }

}  // namespace

// `k` must be a valid place in `entries`. Entry `k` is worked under the rules stored in it, not
// under rules passed in.
Why why_of(std::span<const Entry> entries, std::size_t k, std::optional<int>* index) {
    const std::span<const Entry> before = entries.first(k);
    const std::size_t tail = tail_for(before, day_number(entries[k].date).value_or(0));
    const std::size_t offset = k - tail;
    Why why;
    const std::optional<int> worked = index_after(before.last(tail), entries[k], &why);
    if (index) *index = worked;
    // index_after counts from the start of the tail. With k = 30 and a tail of 19 the offset is
    // 11, so place 0 becomes 11 and the entry itself, at 19, becomes 30.
    for (Considered& c : why.considered) c.at += offset;
    return why;
}

std::string change_text(std::span<const Entry> entries, std::size_t k) {
    const Entry& e = entries[k];
    // The entry just before is enough, even if it was not acceptable, since such an entry carries
    // the index on.
    const std::optional<int> before = k == 0 ? std::nullopt : entries[k - 1].index10;
    std::string s;
    if (e.course_hcp)
        s = "course handicap " + strokes_text(*e.course_hcp) + ", playing " +
            (e.playing_hcp ? strokes_text(*e.playing_hcp) : std::string("--")) + "; ";
    else
        s = "no index yet, par + 5 a hole at most; ";
    // No differential means nothing to average, so the sentence ends here without a new working.
    if (!e.diff10) {
        s += "not acceptable (" + std::to_string(e.holes) + " holes played, 7 needed): index stays " +
             index_or_none(before);
        return s;
    }
    // With 15.0 before and a differential of 7.5 this reads "7.5 below the index: 1.0 off the last
    // 20".
    if (e.reduction10 != 0 && before)
        s += "exceptional score, " + tenths_text(*before - *e.diff10) + " below the index: " +
             tenths_text(e.reduction10) + " off the last 20; ";
    std::optional<int> again;
    const Why why = why_of(entries, k, &again);
    if (!again) {
        s += scores_word(e.record) + " on record, 3 needed for an index";
        return s;
    }
    s += "index " + index_or_none(before) + " -> " + index_text(*again) + ": lowest " +
         std::to_string(why.counted.lowest) + " of " + std::to_string(why.considered.size()) + " (";
    bool first = true;
    for (const Considered& c : why.considered) {
        if (!c.used) continue;
        if (!first) s += ", ";
        first = false;
        // Places count from 0, the card numbers shown from 1. A differential of 12.4 reduced by
        // 1.0 reads "#5 11.4 (12.4 less 1.0)".
        s += "#" + std::to_string(c.at + 1) + " " + tenths_text(c.adjusted10);
        if (c.adjusted10 != c.diff10) s += " (" + tenths_text(c.diff10) + " less " + tenths_text(c.diff10 - c.adjusted10) + ")";
    }
    s += ") averaged " + tenths_text(why.average10);
    // The table's adjustments are zero or negative, so the sign is turned for the word "less":
    // 12.4 less 2.0 = 10.4.
    if (why.counted.adjustment10 != 0)
        s += " less " + tenths_text(-why.counted.adjustment10) + " = " + index_text(why.calculated10);
    // low10 has a value whenever soft10 or hard10 is not zero, because index_after sets it before
    // it tries either cap.
    if (why.soft10 != 0)
        s += "; soft cap, over 3.0 above the low of " + index_text(*why.low10) + ": " +
             tenths_text(why.soft10) + " off";
    if (why.hard10 != 0) s += "; hard cap, 5.0 above the low of " + index_text(*why.low10) + ": " + tenths_text(why.hard10) + " off";
    if (why.limit10 != 0) s += "; 54.0 at most";
    if (e.index10 != again) s += "; kept as " + index_or_none(e.index10) + " when the card was stored";
    return s;
}

std::vector<std::size_t> used_now(std::span<const Entry> entries) {
    std::vector<std::size_t> used;
    // The index now is that of the last acceptable card's working.
    for (std::size_t k = entries.size(); k-- > 0;) {
        // A card that is not acceptable only passes the index on, so the search goes further back.
        if (!entries[k].diff10) continue;
        if (!entries[k].index10) return used;
        for (const Considered& c : why_of(entries, k).considered)
            if (c.used) used.push_back(c.at);
        return used;
    }
    return used;
}

}  // namespace handicap
