// Handicaps at league scale: turning them on for the first time in a league
// of 32,767 players with 20 cards each (Options, Set-up, Handicap Rules: the
// form, the replay of every card, Yes, the change committed) against reading
// those cards once; and a score card with handicaps on against the same card
// in the same league with handicaps never turned on.
#include <unistd.h>

#include <string>
#include <vector>

#include "bench_league.h"
#include "bench_terminal.h"
#include "data/file_names.h"
#include "data/handicap/basis.h"
#include "data/handicap/course_data.h"
#include "data/handicap/rules.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "figures.h"
#include "handlers/menu_handlers.h"
#include "kit/keys.h"
#include "kit/kit.h"
#include "shell/clock.h"
#include "shell/handlers.h"
#include "support/headless_terminal.h"
#include "ui/attributes.h"
#include "ui/league.h"
#include "ui/settings.h"

namespace bench {

namespace {

constexpr int kCardsEach = 20;

long long lines_of(const std::string& bytes) {
    long long n = 0;
    for (char c : bytes) n += c == '\n';
    return n;
}

// The league every turn-on works on, made once: config().players players with
// 20 cards each in their active files, on three courses, one of them with
// handicap data.
struct CardLeague {
    DataDir dir;
    std::vector<member_rec> members = make_members(config().players);
    std::vector<course_rec> courses = make_courses(3);
    long long cards = 0;
    CardLeague() {
        for (std::size_t p = 0; p < members.size(); ++p) {
            std::string lines;
            for (int i = 0; i < kCardsEach; ++i) {
                int strokes[9];
                for (int h = 0; h < 9; ++h) strokes[h] = 3 + static_cast<int>((p * 7 + static_cast<std::size_t>(i * 3 + h)) % 4);
                lines += FormatScoreLine(strokes, courses[static_cast<std::size_t>(i) % courses.size()],
                                         headless::add_ms(text::LocalTime{2025, 4, 1, 18, 0, 0, 0}, i * 604800000LL));
            }
            write_bytes(ScoreFileName(dir.path(), members[p].clocknum), lines);
            cards += kCardsEach;
        }
        write_bytes(dir / kHandicapCoursesName,
                    handicap::course_data_bytes({handicap::CourseData{std::string(field_text(courses[0].course_name)), 121,
                                                                      {3, 9, 1, 5, 7, 2, 8, 4, 6}}}));
        ::sync();   // at rest on the disk, as a real league's files are
    }
};

CardLeague& card_league() {
    static CardLeague l;
    return l;
}

// Options, Set-up, Handicap Rules: Y for on, the other rules as proposed, and
// Yes once the replay has said what it found. Each time the first turn-on:
// the rules and basis go again (untimed) before the next.
void TurnOn(benchmark::State& state) {
    CardLeague& l = card_league();
    fresh_kit();
    InitColors();
    install_league(l.dir, l.members, l.courses);
    long long made = 0;
    for (auto _ : state) {
        terminal().queue({'Y', key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, 'Y'});
        HandicapRules();
        state.PauseTiming();
        if (file_size(l.dir / kHandicapBasisName) > 0) ++made;
        std::remove((l.dir / kHandicapBasisName).c_str());
        std::remove((l.dir / kHandicapRulesName).c_str());
        state.ResumeTiming();
    }
    terminal().clear();
    if (made != static_cast<long long>(state.iterations())) state.SkipWithError("handicaps were not turned on");
    league = League{};
}

// The baseline: every player's cards read once, both score files, as the
// program reads them.
void ReadCards(benchmark::State& state) {
    CardLeague& l = card_league();
    long long read = 0;
    for (auto _ : state) {
        read = 0;
        for (const member_rec& m : l.members) {
            for (const std::string& path : {ArchiveFileName(l.dir.path(), m.clocknum), ScoreFileName(l.dir.path(), m.clocknum)}) {
                ScoreReader in(path);
                score_rec rec;
                while (ReadScoreRec(in, rec)) ++read;
            }
        }
        benchmark::DoNotOptimize(read);
    }
    if (read != l.cards) state.SkipWithError("the cards were not all read");
}

// One card for the last player of a league of config().players, who has a
// full active file (each card also moves the oldest line to the archive),
// entered as the score-card benchmark enters it; `on`: handicaps turned on,
// his record kept with every card.
void Card(benchmark::State& state, bool on) {
    const std::vector<member_rec> players = make_members(config().players);
    static const std::vector<course_rec> courses = make_courses(3);
    fresh_kit();
    InitColors();
    kbidle(Background);
    DataDir dir;
    std::vector<member_rec> mine = players;
    member_rec& last = mine.back();
    settings.num_keep_scores = 20;
    give_full_active_file(dir, last, courses.front());
    if (on) {
        const handicap::Rules rules{true, 95, 20, true, true};
        const std::vector<handicap::CourseData> data{
            {std::string(field_text(courses.front().course_name)), 121, {3, 9, 1, 5, 7, 2, 8, 4, 6}}};
        write_bytes(dir / kHandicapRulesName, handicap::rules_line(rules), true);
        write_bytes(dir / kHandicapCoursesName, handicap::course_data_bytes(data), true);
        write_bytes(dir / kHandicapBasisName, handicap::basis_bytes({"07-04-1990 13:05:09", rules, data}), true);
    }
    install_league(dir, mine, courses);
    const int before = league.members.back().num_of_entrys;
    long long cards = 0;
    terminal().set_source([&]() -> kit::Event {
        if (!state.KeepRunning()) return Key(key::Esc);
        ++cards;
        terminal().advance(std::chrono::hours(24));
        terminal().queue({key::Enter, key::Enter});
        for (int h = 0; h < 9; ++h) terminal().queue({'4', key::Enter});
        terminal().queue({'Y', 'Y'});
        return Key(key::End);
    });
    EnterScores();
    terminal().clear();
    kbidle(nullptr);
    if (league.members.back().num_of_entrys != before + cards) state.SkipWithError("a card was not stored");
    else if (on && lines_of(read_bytes(HandicapFileName(dir.path(), last.clocknum))) != 20 + cards)
        state.SkipWithError("a card's handicap entry was not kept");
    else if (!on && file_size(HandicapFileName(dir.path(), last.clocknum)) != 0)
        state.SkipWithError("handicaps never turned on kept an entry");
    league = League{};
}

}  // namespace

void register_handicap_benchmarks() {
    shared_settings(benchmark::RegisterBenchmark("handicaps/turn_on", TurnOn));
    shared_settings(benchmark::RegisterBenchmark("handicaps/read_cards_once", ReadCards));
    shared_settings(benchmark::RegisterBenchmark("handicaps/card_on", [](benchmark::State& s) { Card(s, true); }));
    shared_settings(benchmark::RegisterBenchmark("handicaps/card_off", [](benchmark::State& s) { Card(s, false); }));
}

}  // namespace bench
