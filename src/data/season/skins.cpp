/*
 * Works out who wins each hole's skin from a night's score cards and how many skins stay
 * unclaimed. Cards are matched to a course by name, and night_skins then walks the nine holes with
 * one running carry that grows by a skin per hole and drops to zero on a sole low score.
 * carried_into replays the earlier nights through the same function, feeding each night's
 * left_over into the next.
 */
#include "data/season/skins.h"

#include <algorithm>
#include <string_view>

namespace season {

namespace {

bool on_course(const score_rec& card, const course_rec& course) {
    return card.course_name == field_text(course.course_name);
}

// Players are matched by pointer, so all cards of one player must point to the same record. The
// returned reference lasts only until the next call, since push_back may move the elements.
Winnings& winnings_of(std::vector<Winnings>& won, const member_rec* player) {
    for (Winnings& w : won)
        if (w.player == player) return w;
    won.push_back(Winnings{player, 0});
    return won.back();
}

}  // namespace

NightSkins night_skins(const std::vector<SkinCard>& cards, const course_rec& course, long long carried_in,
                       bool carry_on, const StrokesReceived& received) {
    NightSkins out;
    out.carried_in = carried_in;
    out.any_card = !cards.empty();
    long long carry = carried_in;
    std::vector<Winnings> won;
    for (int hole = 1; hole <= 9; ++hole) {
        HoleSkin& h = out.holes[hole - 1];
        h.hole = hole;
        if (!out.any_card) {
            h.carried = carry;
            continue;
        }
        bool any = false;
        for (const SkinCard& c : cards) {
            const int strokes = c.card->r_score[hole - 1];
            if (strokes <= 0) continue;
            const int net = strokes - (received && c.player ? received(*c.player, course, hole) : 0);
            // The flag, not h.low, marks the first card: a net score can be zero or below once
            // received strokes come off.
            if (!any || net < h.low) {
                h.low = net;
                h.at_low = 1;
                h.winner = c.player;
                any = true;
            } else if (net == h.low) {
                ++h.at_low;
            }
        }
        ++carry;   // the hole's own skin
        // With 2 carried in and hole 1 tied, carry becomes 3; a sole low on hole 2 then wins 4 and
        // carry restarts at 0.
        if (any && h.at_low == 1) {
            h.value = carry;
            winnings_of(won, h.winner).skins += static_cast<double>(carry);
            carry = 0;
        } else {
            // On a tie this still points to the first card that had the low score.
            h.winner = nullptr;
        }
        h.carried = carry;
    }
    out.left_over = carry;
    if (carry > 0 && !carry_on && out.any_card) {
        const HoleSkin& ninth = out.holes[8];
        for (const SkinCard& c : cards) {
            const int strokes = c.card->r_score[8];
            if (strokes <= 0 || ninth.at_low == 0) continue;
            const int net = strokes - (received && c.player ? received(*c.player, course, 9) : 0);
            if (net == ninth.low) out.split_among.push_back(c.player);
        }
        if (!out.split_among.empty()) {
            out.split = true;
            // 3 skins left and two cards tied on the ninth give 1.5 each, hence the double.
            const double share = static_cast<double>(carry) / static_cast<double>(out.split_among.size());
            for (const member_rec* p : out.split_among) winnings_of(won, p).skins += share;
        }
    }
    // In the night's card order.
    for (const SkinCard& c : cards)
        for (const Winnings& w : won)
            if (w.player == c.player && std::none_of(out.won.begin(), out.won.end(),
                                                     [&](const Winnings& x) { return x.player == c.player; }))
                out.won.push_back(w);
    return out;
}

std::vector<SkinCard> skin_cards(const NightContext& context, const Date& date, const course_rec& course) {
    std::vector<SkinCard> out;
    for (const DatedCard& c : context.cards_on(date))
        if (on_course(*c.card, course)) out.push_back(SkinCard{c.player, c.card});
    return out;
}

const course_rec* main_course(const NightContext& context, const std::vector<course_rec>& courses, const Date& date) {
    std::vector<int> count(courses.size(), 0);
    for (const DatedCard& c : context.cards_on(date))
        for (std::size_t i = 0; i < courses.size(); ++i)
            if (on_course(*c.card, courses[i])) {
                ++count[i];
                // A card counts for one course only, even if two courses share a name.
                break;
            }
    const course_rec* best = nullptr;
    int most = 0;
    for (std::size_t i = 0; i < courses.size(); ++i)
        if (count[i] > most) {
            most = count[i];
            // Points into the caller's vector, which must outlive the result and not be resized
            // meanwhile.
            best = &courses[i];
        }
    return best;
}

long long carried_into(const NightContext& context, const std::vector<course_rec>& courses, const Night& night,
                       const StrokesReceived& received) {
    if (!context.season.settings.skins_carry) return 0;
    long long carry = 0;
    for (const Night& before : context.season.schedule.nights) {
        // Stopping here relies on the schedule being in date order.
        if (!(before.date < night.date)) break;
        if (before.state != NightState::Play) continue;
        const course_rec* course = main_course(context, courses, before.date);
        if (course == nullptr) continue;
        // Assigned, not added, because left_over already includes what was carried in. Passing
        // true for carry_on skips the split.
        carry = night_skins(skin_cards(context, before.date, *course), *course, carry, true, received).left_over;
    }
    return carry;
}

}  // namespace season
