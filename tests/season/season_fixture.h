// A small league's season in memory for the nights' tests: eight players on
// four teams, a substitute, one course, two Tuesdays drawn, and the cards of
// the first night with an absence of each kind.
//
//   team 1: Ames (1, shoots for 12), Baker (2, absent, no substitute)
//   team 2: Cole (3), Dunn (4, absent; Irwin (9) plays for him)
//   team 3: Evans (5), Fox (6, no card, not marked absent)
//   team 4: Gray (7), Hill (8)
// Week 1 (05-05-2026): 1-4 and 2-3; week 2 (05-12-2026): 1-2 and 3-4.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/reports/season_text.h"
#include "data/score_line.h"
#include "data/season/night_cards.h"
#include "data/season/night_results.h"
#include "data/season/schedule.h"
#include "data/team_file.h"
#include "support/league_fixture.h"

namespace season_test {

inline const course_rec kNorth = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
inline const course_rec kSouth = ft::course("South Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4});
inline constexpr int kPoints[5] = {1, 2, 4, 8, 16};
inline constexpr season::Date kWeek1{2026, 5, 5};
inline constexpr season::Date kWeek2{2026, 5, 12};

inline text::LocalTime at(const season::Date& d, int hour = 19) { return text::LocalTime{d.year, d.month, d.day, hour, 30, 0}; }

// A card as the program stores it, read back.
inline score_rec card(std::array<int, 9> strokes, const course_rec& c, const season::Date& d, int hour = 19) {
    score_rec rec;
    std::string line = ft::score_line(strokes, c, at(d, hour));
    line.resize(line.size() - 2);
    ReadScoreRec(line, rec);
    return rec;
}

// Cards scoring 15, 18 (all pars) and 8 on the North Nine.
inline constexpr std::array<int, 9> k15 = {5, 4, 3, 6, 5, 4, 4, 3, 5};
inline constexpr std::array<int, 9> kPars = {4, 4, 3, 5, 4, 4, 4, 3, 5};
inline constexpr std::array<int, 9> k10 = {5, 5, 4, 6, 5, 5, 6, 4, 6};

struct Season {
    std::vector<member_rec> members;
    std::vector<course_rec> courses{kNorth, kSouth};
    std::vector<teams::TeamLine> team_lines;
    season::SeasonData data;
    season::CardsByPlayer cards;

    Season() {
        members = {ft::member(1, "Al", "Ames", 1, 0, 12), ft::member(2, "Bo", "Baker", 1, 0, 12),
                   ft::member(3, "Cy", "Cole", 1, 0, 18),  ft::member(4, "Di", "Dunn", 1, 0, 15),
                   ft::member(5, "Ed", "Evans", 1, 0, 14), ft::member(6, "Flo", "Fox", 1, 0, 16),
                   ft::member(7, "Gus", "Gray", 1, 0, 13), ft::member(8, "Hy", "Hill", 1, 0, 17),
                   ft::member(9, "Ivy", "Irwin", 1, 0, 14)};
        const int team_of[] = {1, 1, 2, 2, 3, 3, 4, 4};
        for (int i = 0; i < 8; ++i)
            team_lines.push_back(teams::TeamLine{team_of[i], "", "", members[static_cast<std::size_t>(i)].clocknum});
        data.schedule = season::draw_schedule(kWeek1, 2, 2, {1, 2, 3, 4});
        data.absences = {{kWeek1, 1, 2, 0}, {kWeek1, 2, 4, 9}};
        // Earlier cards, for the average absent value.
        add(2, card(k10, kNorth, {2026, 4, 28}));                 // Baker: 8 - 12 = -4
        add(6, card(k15, kNorth, {2026, 4, 21}));                 // Fox: 15 - 16 = -1
        add(6, card({4, 4, 3, 5, 4, 4, 4, 2, 5}, kNorth, {2026, 4, 28}));   // Fox: 20 - 16 = +4
        // The first night.
        add(1, card(k15, kNorth, kWeek1));                        // Ames +3
        add(3, card(kPars, kNorth, kWeek1));                      // Cole 18 - 18 = +0
        add(9, card(k15, kNorth, kWeek1));                        // Irwin for Dunn: 15 - 14 = +1
        add(5, card(k15, kNorth, kWeek1));                        // Evans: 15 - 14 = +1
        add(7, card(kPars, kNorth, kWeek1));                      // Gray: 18 - 13 = +5
        add(8, card(k10, kNorth, kWeek1));                        // Hill: 8 - 17 = -9
        for (const member_rec& m : members) cards.try_emplace(m.clocknum);
    }
    void add(std::int32_t clock, score_rec rec) {
        season::PlayerCards& p = cards[clock];
        p.dates.push_back(*season::from_card(rec.play_date));
        p.cards.push_back(std::move(rec));
    }
    season::NightContext context() const { return {members, team_lines, data, cards, kPoints}; }
};

// A report's text with its CR LF shown as LF, for readable expectations.
inline std::string lf(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

}  // namespace season_test

namespace season_test {

// Expected report text written with LF line ends, as the printer gets it.
inline std::string crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace season_test
