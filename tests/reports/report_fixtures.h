// Small builders for the report tests: players, courses, leagues and cards with
// the fields a report prints, the worked example's card as its score file holds
// it and as a history prints it, and the printer's CR LF line ends.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/records.h"
#include "support/league_fixture.h"
#include "text/local_time.h"

namespace fixtures {

// Copies text into a NUL-padded record field, leaving room for the NUL.
template <std::size_t N>
void copy_field(char (&field)[N], const char* text) {
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

inline League league_of(std::vector<member_rec> members) {
    League l;
    l.members = std::move(members);
    return l;
}

inline course_rec course(const char* name, float rating) {
    course_rec c;
    copy_field(c.course_name, name);
    c.course_slope = rating;
    return c;
}

// The points table the program starts with: bogey 1, par 2, birdie 4, eagle 8,
// double eagle 16.
inline constexpr int kBuiltInPoints[5] = {1, 2, 4, 8, 16};

// The card of the league's worked example: North Nine, rating 35.5.
inline score_rec north_nine_card() {
    score_rec s;
    const int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, 5};
    const int pars[9] = {4, 4, 3, 5, 4, 4, 4, 3, 5};
    for (int i = 0; i < 9; ++i) {
        s.r_score[i] = strokes[i];
        s.r_par[i] = pars[i];
    }
    s.course_name = "North Nine";
    s.r_slope = 35.5f;
    s.play_time = "14:02:33";
    s.play_date = "06-15-1989";
    return s;
}

// That card as a line of the player's score file (without its line end).
inline const std::string kNorthNineLine =
    "5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989";

// That card as a history prints it under the built-in points.
inline const std::string kNorthNineBlock =
    "North Nine                      35.5 -  06-15-1989  14:02:33\r\n"
    "Par    4 4 3 5 4 4 4 3 5 = 36\r\n"
    "Score  5 4 3 6 5 4 4 3 5 = 39\r\n"
    "Points 1 2 2 1 1 2 2 2 2 = 15\r\n"
    "\r\n";

// The headings of Smith, John's latest and old scores under "The Fairlog".
inline const std::string kSmithLatestHeading = "\r\n\r\nThe Fairlog - Latest Scores for Smith, John\r\n\r\n\r\n";
inline const std::string kSmithOldHeading = "\r\n\r\nThe Fairlog - Old Scores for Smith, John\r\n\r\n\r\n";

// Players named "Pnnn, First" with clock numbers 1000 + n and averages rising
// with n, so sorting by average keeps their order.
inline std::vector<member_rec> numbered_players(int count) {
    std::vector<member_rec> players;
    for (int n = 1; n <= count; ++n) {
        char last[15];
        std::snprintf(last, sizeof last, "P%03d", n);
        players.push_back(ft::member(1000 + n, "First", last, 1, static_cast<float>(n) / 4.0f,
                                 static_cast<std::int16_t>(n % 30)));
    }
    return players;
}

inline std::vector<const member_rec*> pointers(const std::vector<member_rec>& players) {
    std::vector<const member_rec*> list;
    for (const member_rec& m : players) list.push_back(&m);
    return list;
}

// What the printer gets for text written with bare line feeds.
inline std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A player row as the lists print it: the name (or "A - name") in its 32
// columns, then the numbers as the test spells them out, then CR LF.
inline std::string row(const std::string& name, const char* numbers) {
    std::string r = name;
    r.resize(32, ' ');
    return r + numbers + "\r\n";
}

// The pages of a report: the text between form feeds (the last piece is what
// follows the final form feed, empty for a complete report).
inline std::vector<std::string> pages(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '\f') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// 4 July 1990, 13:05:09.
inline text::LocalTime july_fourth() { return text::LocalTime{}; }

}  // namespace fixtures
