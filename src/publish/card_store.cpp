/*
 * Turns each stored card into one sortable time and three sums, packed into fixed-size blocks
 * under a running card number. The constructor indexes the course names; add then runs once for
 * each member, in list order, filing card numbers by course and noting where each member's cards
 * begin. A clock number whose latest points are wanted must be registered before that member's
 * add. Reading by card number unpacks the sums again.
 */
#include "publish/card_store.h"

#include <algorithm>

#include "publish/team_totals.h"

namespace publish {

namespace {

int digits(std::string_view s, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + (s[at + i] - '0');
    return v;
}

// The strict reader has passed the date as MM-DD-YYYY and the time as HH:MM:SS.
std::int64_t when_of(const score_rec& card) {
    // Year first, so comparing two results compares the moments: 05-17-2024 at 08:30:05 gives day
    // 20240517 and the result 20240517083005.
    const std::string_view d = card.play_date, t = card.play_time;
    const std::int64_t day = digits(d, 6, 4) * 10000LL + digits(d, 0, 2) * 100 + digits(d, 3, 2);
    return day * 1000000 + digits(t, 0, 2) * 10000 + digits(t, 3, 2) * 100 + digits(t, 6, 2);
}

void two(std::string& s, long long v) {
    s += static_cast<char>('0' + v / 10 % 10);
    s += static_cast<char>('0' + v % 10);
}

}  // namespace

std::string DateOf(std::int64_t when) {
    const long long day = when / 1000000;
    std::string s;
    two(s, day / 100 % 100);
    s += '-';
    two(s, day % 100);
    s += '-';
    two(s, day / 1000000);
    two(s, day / 10000 % 100);
    return s;
}

std::string TimeOf(std::int64_t when) {
    const long long t = when % 1000000;
    std::string s;
    two(s, t / 10000);
    s += ':';
    two(s, t / 100 % 100);
    s += ':';
    two(s, t % 100);
    return s;
}

// The members and points_eq are kept by reference, so both must outlive the store; the courses are
// only read here.
CardStore::CardStore(const std::vector<member_rec>& members, const std::vector<course_rec>& courses,
                     const int (&points_eq)[5])
    : members_(members), points_eq_(points_eq), by_course_(courses.size()) {
    for (std::size_t i = 0; i < courses.size(); ++i)
        course_index_.emplace(std::string(field_text(courses[i].course_name)), static_cast<std::int32_t>(i));
    member_first_.reserve(members.size() + 1);
}

void CardStore::add(std::size_t i, const std::vector<strict::StoredCard>& cards) {
    member_first_.push_back(count_);
    const std::int32_t clocknum = members_[i].clocknum;
    const auto latest = latest_.find(clocknum);
    for (const strict::StoredCard& stored : cards) {
        const score_rec& card = stored.card;
        CardLine line;
        line.when = when_of(card);
        for (int hole = 0; hole < 9; ++hole) {
            line.strokes += card.r_score[hole];
            line.par += card.r_par[hole];
        }
        line.points = CardPoints(card, points_eq_);
        line.member = static_cast<std::uint32_t>(i);
        line.older = stored.archived;
        if (const auto known = course_index_.find(card.course_name); known != course_index_.end()) {
            line.course = known->second;
            by_course_[static_cast<std::size_t>(known->second)].push_back(static_cast<std::uint32_t>(count_));
        } else {
            // Unknown names count down from -1 so that they cannot meet a place in the course
            // list: the first gets -0 - 1 = -1, the second -2, and unknown_course turns -2 back
            // into place 1.
            auto [name, added] = unknown_index_.emplace(card.course_name, -static_cast<std::int32_t>(unknown_.size()) - 1);
            if (added) unknown_.push_back(card.course_name);
            line.course = name->second;
        }
        // A new block starts at cards 0, 4096, 8192 and so on; card 5000 is slot 904 of block 1.
        if (count_ % kBlock == 0) blocks_.push_back(std::make_unique<Packed[]>(kBlock));
        Packed& kept = blocks_[count_ / kBlock][count_ % kBlock];
        kept.when = line.when;
        kept.course = line.course;
        kept.member = line.member;
        kept.older = line.older;
        const auto fits = [](long long v) { return v >= INT32_MIN && v <= INT32_MAX; };
        if (fits(line.strokes) && fits(line.par) && fits(line.points)) {
            kept.strokes = static_cast<std::int32_t>(line.strokes);
            kept.par = static_cast<std::int32_t>(line.par);
            kept.points = static_cast<std::int32_t>(line.points);
        } else {
            // The packed sums stay zero here, so a reader must test wide first. The time is
            // already set, which lets course_cards sort without looking in wide_.
            kept.wide = true;
            wide_.emplace(count_, line);
        }
        ++count_;
        last_when_ = std::max(last_when_, line.when);
        // Each active card overwrites the one before, so the last in the order given wins,
        // whatever its date.
        if (!stored.archived && latest != latest_.end()) latest->second = line.points;
    }
    // Closes the last member's range, so that first(i + 1) works for him too.
    if (i + 1 == members_.size()) member_first_.push_back(count_);
}

CardLine CardStore::operator[](std::size_t n) const {
    const Packed& kept = blocks_[n / kBlock][n % kBlock];
    if (kept.wide) return wide_.at(n);
    CardLine line;
    line.when = kept.when;
    line.strokes = kept.strokes;
    line.par = kept.par;
    line.points = kept.points;
    line.course = kept.course;
    line.member = kept.member;
    line.older = kept.older;
    return line;
}

std::vector<std::uint32_t> CardStore::course_cards(std::size_t course) {
    // The list is moved out, so a second call for the same course returns an empty one.
    std::vector<std::uint32_t> cards = std::move(by_course_[course]);
    std::sort(cards.begin(), cards.end(), [this](std::uint32_t a, std::uint32_t b) {
        const std::int64_t wa = blocks_[a / kBlock][a % kBlock].when, wb = blocks_[b / kBlock][b % kBlock].when;
        return wa != wb ? wa < wb : a < b;
    });
    return cards;
}

std::unordered_map<std::int32_t, long long> CardStore::latest_points() const {
    std::unordered_map<std::int32_t, long long> points;
    // A wanted number for which no active card came still holds kNone and is left out.
    for (const auto& [clock, p] : latest_)
        if (p != kNone) points.emplace(clock, p);
    return points;
}

}  // namespace publish
