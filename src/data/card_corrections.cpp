/*
 * Finds the record a player had before his cards on file and replays a corrected set of cards from
 * it. card_lines joins the two files, start_of takes the cards' effect back and tests each guess
 * by entering them again, and with_cards has the replay rebuild the record and both files.
 * differing_starts then tells whether the choice among several fitting starts matters. start_of
 * enters the lines in the order given, so it needs them as card_lines returns them, before any
 * correction.
 */
#include "data/card_corrections.h"

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>

#include "data/points.h"
#include "data/score_line.h"

namespace corrections {

namespace {

std::string_view without_line_end(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

void split_into(std::string_view text, std::vector<std::string>& out) {
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol == std::string_view::npos ? text.size() : eol + 1);
        text.remove_prefix(line.size());
        // Blank lines and lines of spaces are dropped here, since with_cards gives nothing at all
        // if one line does not scan.
        if (without_line_end(line).find_first_not_of(' ') == std::string_view::npos) continue;
        out.push_back(std::string(without_line_end(line)) + "\r\n");
    }
}

struct Sums {
    int totscore = 0, partot = 0, pointtot = 0;
};

// A line that does not scan is skipped, so the result can be shorter than `lines`; start_of counts
// cards on file by this result.
std::vector<Sums> sums_of(const std::vector<std::string>& lines, const int (&points_eq)[5]) {
    std::vector<Sums> out;
    for (const std::string& line : lines) {
        score_rec card;
        if (!CheckScoreLine(without_line_end(line), card).ok) continue;
        const CardSums s = ScoreCard(points_eq, card.r_par, card.r_score);
        out.push_back(Sums{s.totscore, s.partot, s.pointtot});
    }
    return out;
}

// The record after the cards, from `start`.
member_rec forward(member_rec start, const std::vector<Sums>& cards) {
    for (const Sums& s : cards) UpdateMemberRecord(start, s.totscore, s.partot, s.pointtot, true);
    return start;
}

// Compares the bits, so 0.0 and -0.0 differ and a NaN equals its own copy.
bool same_float(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

std::vector<std::string> card_lines(std::string_view archive, std::string_view active) {
    std::vector<std::string> lines;
    split_into(archive, lines);
    split_into(active, lines);
    return lines;
}

Start start_of(const member_rec& now, const std::vector<std::string>& lines, const int (&points_eq)[5]) {
    const std::vector<Sums> cards = sums_of(lines, points_eq);
    Start start;
    start.record = now;
    const int on_file = static_cast<int>(cards.size());
    const int rounds = now.num_of_entrys > on_file ? now.num_of_entrys - on_file : 0;
    start.record.num_of_entrys = static_cast<std::int16_t>(rounds);
    start.record.avg = 0.0f;
    if (cards.empty()) {
        start.exact = true;
        return start;
    }
    // The average: with no rounds before the cards there is none to find;
    // else the one the sum taken back points at, or a float beside it.
    bool avg_exact = true;
    if (rounds > 0) {
        // The total over par taken back: an average of 4.0 over 10 rounds is 40; five cards 22
        // over in all leave 18 for the 5 rounds before them, a guess of 3.6.
        double total = static_cast<double>(now.avg) * now.num_of_entrys;
        for (const Sums& s : cards) total -= s.totscore - s.partot;
        float guess = static_cast<float>(total / rounds);
        avg_exact = false;
        float up = guess, down = guess;
        // Rounding can put the guess a little off, so its neighbours are tried outwards, up to 255
        // floats each way. The first pass tries the guess itself, and the first float that replays
        // to the present average wins.
        for (int step = 0; step < 256 && !avg_exact; ++step) {
            for (const float candidate : {up, down}) {
                member_rec r = start.record;
                r.avg = candidate;
                if (same_float(forward(r, cards).avg, now.avg)) {
                    start.record.avg = candidate;
                    avg_exact = true;
                    break;
                }
            }
            up = std::nextafter(up, std::numeric_limits<float>::infinity());
            down = std::nextafter(down, -std::numeric_limits<float>::infinity());
        }
        if (!avg_exact) start.record.avg = guess;
    } else {
        // The average stays 0 here; this only checks that the cards alone give the present one.
        avg_exact = same_float(forward(start.record, cards).avg, now.avg);
    }
    // The points to shoot for.
    const int first_points = cards.front().pointtot;
    bool points_exact = false;
    int best = now.points, best_miss = std::numeric_limits<int>::max();
    // The points are searched for by replay, not taken back by arithmetic. Each trial uses the
    // average and rounds found above. If no number fits, the one with the smallest miss is kept,
    // the lowest among equals.
    for (int p = -400; p <= 400; ++p) {
        member_rec r = start.record;
        r.points = static_cast<std::int16_t>(p);
        const int got = forward(r, cards).points;
        const int miss = std::abs(got - now.points);
        const bool hit = miss == 0;
        if (hit) start.candidates.push_back(p);
        // The first exact fit replaces whatever near miss was held, and from then on near misses
        // are ignored.
        if (hit && !points_exact) {
            points_exact = true;
            best = p;
            best_miss = 0;
            continue;
        }
        if (hit) {
            // The strict comparison keeps the lower of two equally near: with first-card points of
            // 20 and fits at 18 and 22, 18 stays.
            if (std::abs(p - first_points) < std::abs(best - first_points)) best = p;
            continue;
        }
        if (!points_exact && miss < best_miss) {
            best = p;
            best_miss = miss;
        }
    }
    start.record.points = static_cast<std::int16_t>(best);
    // With fewer rounds counted than cards on file, `rounds` was held at 0 and the replay counts
    // too many, so the start cannot be exact.
    start.exact = avg_exact && points_exact && now.num_of_entrys >= on_file;
    return start;
}

std::optional<replay::PlayerState> with_cards(const member_rec& start, std::vector<std::string> lines,
                                              const int (&points_eq)[5], int num_keep_scores) {
    std::vector<replay::Card> cards;
    cards.reserve(lines.size());
    for (std::string& line : lines) cards.push_back(replay::Card{std::move(line), true});
    replay::SortByWhen(cards);
    // Both files start empty because the lines already include the archived ones; the replay's
    // archive steps divide them between the files again.
    return replay::ReplayCards(replay::PlayerState{start, {}, {}}, cards, points_eq, num_keep_scores);
}

std::vector<int> differing_starts(const Start& start, const std::vector<std::string>& lines,
                                  const int (&points_eq)[5], int num_keep_scores) {
    std::vector<int> out;
    const auto first = with_cards(start.record, lines, points_eq, num_keep_scores);
    if (!first) return out;
    for (const int p : start.candidates) {
        member_rec r = start.record;
        r.points = static_cast<std::int16_t>(p);
        const auto other = with_cards(r, lines, points_eq, num_keep_scores);
        // Only the final points are compared, and a candidate whose replay fails is left out.
        if (other && other->record.points != first->record.points) out.push_back(p);
    }
    return out;
}

std::optional<std::string> with_strokes(std::string_view line, const int (&strokes)[9]) {
    score_rec card;
    if (!CheckScoreLine(without_line_end(line), card).ok) return std::nullopt;
    course_rec course;
    set_field_text(course.course_name, card.course_name);
    course.course_slope = card.r_slope;
    // The card's pars count from 0 and the course's from 1, so hole index 0 goes to pars[1].
    for (int h = 0; h < 9; ++h) course.pars[h + 1] = static_cast<std::int16_t>(card.r_par[h]);
    text::LocalTime when;
    // The fixed positions hold because CheckScoreLine has passed the line: "19:30:05" gives 19, 30
    // and 5.
    when.hour = std::atoi(card.play_time.substr(0, 2).c_str());
    when.minute = std::atoi(card.play_time.substr(3, 2).c_str());
    when.second = std::atoi(card.play_time.substr(6, 2).c_str());
    when.month = std::atoi(card.play_date.substr(0, 2).c_str());
    when.day = std::atoi(card.play_date.substr(3, 2).c_str());
    when.year = std::atoi(card.play_date.substr(6, 4).c_str());
    return FormatScoreLine(strokes, course, when);
}

}  // namespace corrections
