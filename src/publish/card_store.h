// The league's cards as the pages need them, in a few numbers each (32 bytes
// a card, no strings): read once, player by player, and kept until the
// pages are made, so that every page can say how far the standings go and a
// course page can list its cards in date order. Pure.
#pragma once

#include <cstdint>
#include <climits>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/records.h"
#include "data/strict_league.h"

namespace publish {

// One card worked out.
struct CardLine {
    std::int64_t when = 0;        // YYYYMMDDhhmmss, from the card's date and time
    long long strokes = 0, par = 0, points = 0;
    std::int32_t course = 0;      // the course's place in the course list; < 0: an unknown name (see CardStore)
    std::uint32_t member = 0;     // who played it: the place in the member list
    bool older = false;           // from the archive file
    long long vs_par() const { return strokes - par; }
};

// MM-DD-YYYY and HH:MM:SS again from CardLine::when.
std::string DateOf(std::int64_t when);
std::string TimeOf(std::int64_t when);

class CardStore {
public:
    CardStore(const std::vector<member_rec>& members, const std::vector<course_rec>& courses, const int (&points_eq)[5]);

    // The cards of members[i], which must come in member-list order.
    void add(std::size_t i, const std::vector<strict::StoredCard>& cards);

    std::size_t size() const { return count_; }
    CardLine operator[](std::size_t n) const;
    // members[i]'s cards: from first(i) to first(i + 1), archive then active.
    std::size_t first(std::size_t i) const { return member_first_[i]; }
    // A course's cards, oldest first (equal times in the order read).
    std::vector<std::uint32_t> course_cards(std::size_t course);
    // The name of a card's course when it is not on the course list.
    const std::string& unknown_course(std::int32_t course) const { return unknown_[static_cast<std::size_t>(-course - 1)]; }
    // The latest card of all; 0 when there is none.
    std::int64_t last_when() const { return last_when_; }
    // The points of a player's latest card from his active file, by clock
    // number, for the numbers `wanted` (the team file's).
    void want_latest(std::int32_t clocknum) { latest_.emplace(clocknum, kNone); }
    std::unordered_map<std::int32_t, long long> latest_points() const;

private:
    // A card as kept: its sums in 32 bits, or, for a card whose sums do not
    // fit (nothing a golfer writes), in `wide_`.
    struct Packed {
        std::int64_t when = 0;
        std::int32_t strokes = 0, par = 0, points = 0;
        std::int32_t course = 0;
        std::uint32_t member = 0;
        bool older = false, wide = false;
    };
    static constexpr std::size_t kBlock = 4096;
    const std::vector<member_rec>& members_;
    const int (&points_eq_)[5];
    std::unordered_map<std::string, std::int32_t> course_index_;   // a name to its first course
    std::vector<std::string> unknown_;
    std::unordered_map<std::string, std::int32_t> unknown_index_;
    std::vector<std::unique_ptr<Packed[]>> blocks_;
    std::unordered_map<std::size_t, CardLine> wide_;
    std::size_t count_ = 0;
    std::vector<std::size_t> member_first_;
    std::vector<std::vector<std::uint32_t>> by_course_;
    std::unordered_map<std::int32_t, long long> latest_;
    std::int64_t last_when_ = 0;
    static constexpr long long kNone = INT64_MIN;
};

}  // namespace publish
