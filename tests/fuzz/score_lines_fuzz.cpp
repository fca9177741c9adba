// libFuzzer harness: a player's score file on any bytes, as the histories and
// the team sheet read it. Reading must end (every card read moves on), never
// read outside the bytes, and give fields the way the line holds them: a
// course name without its colon or a line end, words without blanks. The
// history and team-sheet text printed from the cards must be text a printer
// takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/score_file.h"
#include "data/reports/histories.h"
#include "data/reports/team_sheet.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// No line longer than the longest the reports can make: a card's date and
// time go out whole (a word of a line is at most 198 bytes), after the course
// name's field and the rating as "%.1f" writes the largest float (42 bytes).
constexpr std::size_t kLongestLine = 40 + 42 + 4 + 198 + 2 + 198 + 16;

void check_report(const std::string& bytes) {
    std::size_t col = 0;
    for (unsigned char c : bytes) {
        check(c != 0);
        col = (c == '\n' || c == '\f') ? 0 : col + 1;
        check(col <= kLongestLine);
    }
}

void check_card(const score_rec& r) {
    check(!r.course_name.empty() && r.course_name.size() <= 198);
    check(r.course_name.find(':') == std::string::npos);
    check(r.course_name.find_first_of("\r\n") == std::string::npos);
    for (const std::string* w : {&r.play_time, &r.play_date}) {
        check(!w->empty() && w->size() <= 198);
        check(w->find_first_of(" \t\r\n\v\f") == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // As a stream of cards (the histories' reading): at most one card per two
    // bytes, each whole.
    ScoreReader stream = ScoreReader::from_bytes(bytes);
    score_rec rec;
    std::size_t cards = 0;
    while (ReadScoreRec(stream, rec)) {
        check_card(rec);
        check(++cards <= size / 2 + 1);
    }
    check(!ReadScoreRec(stream, rec));   // the end stays the end

    // Line by line, as the history reports and the team sheet read it.
    ScoreReader lines = ScoreReader::from_bytes(bytes);
    const std::vector<score_rec> history = reports::history_cards(lines);
    for (const score_rec& r : history) check_card(r);
    const int points_eq[5] = {1, 2, 4, 8, 16};
    member_rec player;
    player.clocknum = 7;
    std::memcpy(player.last_name, "Smith", 5);
    check_report(reports::history_section_text("The Fairlog", reports::kLatestScoresTitle, player,
                                               history, points_eq));
    check_report(reports::history_section_text("The Fairlog", reports::kOldScoresTitle, player, history,
                                               points_eq, std::string("North Nine")));

    ScoreReader last = ScoreReader::from_bytes(bytes);
    reports::TeamCard card;
    card.line.teamnum = 1;
    card.line.clocknum = 7;
    card.latest = reports::latest_card(last);
    if (card.latest) check_card(*card.latest);
    League league;
    league.members.push_back(player);
    check_report(reports::team_sheet_text(league, {card}, points_eq, "The Fairlog",
                                          text::LocalTime{1990, 7, 4, 13, 5, 9}));
    return 0;
}
