/*
 * Replays every member's cards with one basis and counts what comes out. Members are taken one at
 * a time: cards read, put in played order, replayed with no kept entries, counted, then passed to
 * `each`. Nothing is written to disk here.
 */
#include "data/handicap/turn_on.h"

#include "data/handicap/player_record.h"
#include "data/handicap/replay.h"

namespace handicap {

namespace {

constexpr std::size_t kProgressEvery = 256;

}  // namespace

TurnOnSummary replay_league(const std::string& dir, const std::vector<member_rec>& members, const Basis& basis,
                            const std::function<void(std::size_t, std::size_t)>& progress,
                            const std::function<void(const member_rec&, const std::vector<Entry>&)>& each) {
    TurnOnSummary s;
    const std::size_t total = members.size();
    if (progress) progress(0, total);
    for (std::size_t i = 0; i < total; ++i) {
        const member_rec& m = members[i];
        const std::vector<score_rec> recs = read_cards(dir, m.clocknum, &s.bytes_read);
        if (!recs.empty()) {
            // Before the first turn-on no card has an entry kept: each is
            // worked out from its line and the basis.
            const std::vector<Card> cards = in_played_order(recs);
            const std::vector<Entry> entries = replay(cards, {}, basis);
            ++s.players;
            s.cards += cards.size();
            // The last entry alone decides: a player counts when his latest card leaves him with
            // an index.
            if (!entries.empty() && entries.back().index10) ++s.with_index;
            const std::string* last = nullptr;   // the same course card after card: looked up once
            for (const Card& c : cards) {
                if (last && *last == c.course) continue;
                last = &c.course;
                if (!find_course_data(basis.courses, c.course)) s.courses_without_data.insert(c.course);
            }
            if (each) each(m, entries);
        } else if (each) {
            // A member without cards still reaches `each`, with an empty list, but is not counted
            // in `players`.
            each(m, {});
        }
        // With 600 members the calls come at 0, 256, 512 and 600; with 512 the last one falls on a
        // multiple and is made once.
        if (progress && ((i + 1) % kProgressEvery == 0 || i + 1 == total)) progress(i + 1, total);
    }
    return s;
}

}  // namespace handicap
