// One score card stored through score entry, in a league of 32,767 players:
// the keys a user types for a card, answered at the program's own key waits,
// one card per benchmark iteration.
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "bench_league.h"
#include "ui/league.h"
#include "bench_terminal.h"
#include "data/record_codec.h"
#include "data/score_file.h"
#include "support/headless_terminal.h"
#include "figures.h"
#include "kit/keys.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "shell/clock.h"
#include "handlers/menu_handlers.h"
#include "scoring/store_card.h"
#include "ui/commit_change.h"
#include "ui/settings.h"
#include "data/file_names.h"
#include "data/score_line.h"

namespace bench {

namespace {

// Player list: the last player (far down, where the list has scrolled);
// course list: the first course; the nine strokes; Yes to "[ Record Score ]"
// and Yes to the league question. The player list then comes back.
void queue_card_after_end() {
    BenchTerminal& t = terminal();
    t.queue({key::Enter, key::Enter});
    for (int h = 0; h < 9; ++h) t.queue({'4', key::Enter});
    t.queue({'Y', 'Y'});
}

// `established`: the player already has a full active file, so every card
// also moves the oldest line to the archive, as it does all season long for
// anyone who has played num_keep_scores rounds. `count` players in the
// league; `logged`: the change log keeps each card's before-images, as in the
// program; off, the card's own cost.
// `store_only`: the card's storing alone (StoreCard, Yes to the league
// question), without the keys that enter it: the work the SQLite baseline does.
void ScoreCard(benchmark::State& state, bool established, int count, bool logged = true, bool store_only = false) {
    const std::vector<member_rec> players = make_members(count);
    static const std::vector<course_rec> courses = make_courses(config().courses);
    fresh_kit();
    InitColors();
    kbidle(Background);
    DataDir dir;
    std::vector<member_rec> mine = players;
    member_rec& last = mine.back();
    last.num_of_entrys = 0;
    settings.num_keep_scores = 20;
    if (established) {
        give_full_active_file(dir, last, courses.front());
    } else {
        // Never enough cards to archive: only the line and the rewrite.
        settings.num_keep_scores = 32767;
    }
    install_league(dir, mine, courses);
    SetChangeLogging(logged);
    const int before = league.members.back().num_of_entrys;
    long long cards = 0;
    if (store_only) {
        const int strokes[9] = {4, 4, 4, 4, 4, 4, 4, 4, 4};
        const CardSums sums{36, 36, 18};
        for (auto _ : state) {
            ++cards;
            terminal().advance(std::chrono::hours(24));
            terminal().queue({'Y'});
            StoreCard(league.members.size() - 1, league.courses.front(), strokes, sums);
        }
    } else {
        terminal().set_source([&]() -> kit::Event {
            if (!state.KeepRunning()) return Key(key::Esc);
            ++cards;
            // Every card played later than the one before (a card's line carries
            // its time, and two cards are never the same line).
            terminal().advance(std::chrono::hours(24));
            queue_card_after_end();
            return Key(key::End);
        });
        EnterScores();
    }
    terminal().clear();
    kbidle(nullptr);
    settings.num_keep_scores = 20;
    SetChangeLogging(true);
    if (league.members.back().num_of_entrys != before + cards)
        state.SkipWithError("a card was not stored");
    else if (file_size(dir / "FRLMEMBR.DAT") != static_cast<long long>(players.size() * kMemberRecSize))
        state.SkipWithError("the member file was not rewritten whole");
    else if (established && file_size(ArchiveFileName(dir.path(), last.clocknum)) <
                                cards * static_cast<long long>(FormatScoreLine(std::array<int, 9>{}.data(),
                                                                               courses.front(), text::LocalTime{})
                                                                   .size()))
        state.SkipWithError("the oldest cards did not move to the archive");
    league = League{};
}

}  // namespace

void register_score_card_benchmarks() {
    shared_settings(benchmark::RegisterBenchmark("card/EnterScores_established_player",
                                                 [](benchmark::State& s) { ScoreCard(s, true, config().players); }));
    shared_settings(benchmark::RegisterBenchmark("card/EnterScores_new_player",
                                                 [](benchmark::State& s) { ScoreCard(s, false, config().players); }));
    // The same card in leagues of every size, for the scaling figure.
    for (int count : scaling_sizes()) {
        if (count == config().players) continue;   // measured above
        shared_settings(benchmark::RegisterBenchmark(("card/EnterScores_established_player/" + std::to_string(count)).c_str(),
                                                     [count](benchmark::State& s) { ScoreCard(s, true, count); }));
    }
    shared_settings(benchmark::RegisterBenchmark("card/StoreCard_established_player",
                                                 [](benchmark::State& s) { ScoreCard(s, true, config().players, true, true); }));
    shared_settings(benchmark::RegisterBenchmark("card/StoreCard_new_player",
                                                 [](benchmark::State& s) { ScoreCard(s, false, config().players, true, true); }));
    shared_settings(benchmark::RegisterBenchmark("card/EnterScores_established_player_unlogged",
                                                 [](benchmark::State& s) { ScoreCard(s, true, config().players, false); }));
    shared_settings(benchmark::RegisterBenchmark("card/EnterScores_new_player_unlogged",
                                                 [](benchmark::State& s) { ScoreCard(s, false, config().players, false); }));
}

}  // namespace bench
