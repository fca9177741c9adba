// How the everyday steps grow with the league: a status change (Change Player
// Status: the player picked from the list, Yes), one player added through
// the Add Player form, and a player with twenty cards deleted (Delete A
// Player) and the deletion undone (Options, Undo), each at every size of
// scaling_sizes(); the score card's sizes are registered with the other
// cards. The figure is the largest league over 100.
#include <algorithm>
#include <string>
#include <vector>

#include "bench_league.h"
#include "data/file_names.h"
#include "data/record_codec.h"
#include "data/score_line.h"
#include "bench_terminal.h"
#include "figures.h"
#include "kit/keys.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "handlers/menu_handlers.h"
#include "ui/commit_change.h"
#include "ui/league.h"
#include "ui/master_file_writes.h"
#include "ui/settings.h"

namespace bench {

namespace {

void StatusChange(benchmark::State& state, int count) {
    fresh_kit();
    InitColors();
    DataDir dir;
    install_league(dir, make_members(count), {});
    const std::int16_t before = league.members.back().status;
    long long changes = 0;
    for (auto _ : state) {
        // The last player of the list, and Yes to the change.
        terminal().queue({key::End, key::Enter, 'Y'});
        ChangeMember();
        ++changes;
    }
    terminal().clear();
    const std::int16_t now = league.members.back().status;
    if ((changes % 2 == 0) != (now == before)) state.SkipWithError("the status did not change each time");
    league = League{};
}

// Ends the form pass for a player "Ada Zed", league member, 7 points, the
// I.D. as the form proposes it.
void queue_player_after_first_key() {
    terminal().queue({'A', 'd', 'a', key::Enter, 'Z', 'e', 'd', key::Enter, key::Enter, '7', key::Enter});
}

// The league holds two players fewer than `count`, and each added player is
// taken out again (untimed) before the next, so every player added is the
// one before the count-th (the form asks for another player only while there
// is room for one more, and the most a league holds is 32,767).
void AddPlayer(benchmark::State& state, int count) {
    fresh_kit();
    InitColors();
    DataDir dir;
    std::vector<member_rec> players = make_members(count);
    players.resize(players.size() - 2);
    install_league(dir, players, {});
    // The form proposes a small I.D. (from the count); the benchmark players'
    // numbers are all 100000 and above.
    bool started = false;
    long long added = 0, missing = 0;
    terminal().set_source([&]() -> kit::Event {
        if (started) {
            state.PauseTiming();
            const auto it = std::find_if(league.members.begin(), league.members.end(),
                                         [](const member_rec& m) { return m.clocknum < 100000; });
            if (it != league.members.end()) {
                // Out of the file too, through the change door as a deletion
                // is made, so that the next player is added to a league whose
                // file is its list, as every real one is.
                door::Plan out("Deleted the player the benchmark added");
                const auto at = static_cast<std::size_t>(it - league.members.begin());
                if (PlanMemberErase(out, at) && CommitChange(out).made()) {
                    league.members.erase(it);
                    MemberFileWritten();
                    ++added;
                } else {
                    ++missing;
                }
            } else {
                ++missing;
            }
            state.ResumeTiming();
        }
        started = true;
        if (!state.KeepRunning()) return Key(key::Esc);
        queue_player_after_first_key();
        return Key(key::Enter);
    });
    AddMember();
    terminal().clear();
    if (missing != 0 || added == 0) state.SkipWithError("a player was not added");
    league = League{};
}

// The last player of the list, with twelve cards in his active file and eight
// in his archive, deleted (End, Enter at the player list, Yes) and the
// deletion undone (Yes to "Undo This Change"), in turn; `time_undo` says
// which of the two is timed, the other making ready the next.
void DeletePlayer(benchmark::State& state, int count, bool time_undo) {
    fresh_kit();
    InitColors();
    DataDir dir;
    install_league(dir, make_members(count), {});
    const member_rec last = league.members.back();
    const course_rec course = make_courses(1).front();
    std::string active, archive;
    for (int i = 0; i < 20; ++i) {
        int strokes[9];
        for (int h = 0; h < 9; ++h) strokes[h] = 3 + (i + h) % 4;
        (i < 8 ? archive : active) += FormatScoreLine(strokes, course, text::LocalTime{2026, 4, 1 + i, 18, 0, 0, 0});
    }
    write_bytes(ScoreFileName(dir.path(), last.clocknum), active, true);
    write_bytes(ArchiveFileName(dir.path(), last.clocknum), archive, true);
    const auto remove = [&] {
        terminal().queue({key::End, key::Enter, 'Y'});
        DelMember();
    };
    const auto undo = [&] {
        terminal().queue({'Y'});
        UndoChange();
    };
    bool whole = true;
    for (auto _ : state) {
        if (time_undo) {
            state.PauseTiming();
            remove();
            whole = whole && league.members.back().clocknum != last.clocknum;
            state.ResumeTiming();
            undo();
        } else {
            remove();
            state.PauseTiming();
            whole = whole && league.members.back().clocknum != last.clocknum;
            undo();
            state.ResumeTiming();
        }
    }
    terminal().clear();
    whole = whole && league.members.back().clocknum == last.clocknum &&
            read_bytes(ScoreFileName(dir.path(), last.clocknum)) == active &&
            read_bytes(ArchiveFileName(dir.path(), last.clocknum)) == archive;
    if (!whole) state.SkipWithError("the player was not deleted and given back each time");
    league = League{};
}

}  // namespace

void register_scaling_benchmarks() {
    for (int count : scaling_sizes()) {
        const std::string n = std::to_string(count);
        shared_settings(benchmark::RegisterBenchmark(("scale/ChangeMember/" + n).c_str(),
                                                     [count](benchmark::State& s) { StatusChange(s, count); }));
        shared_settings(benchmark::RegisterBenchmark(("scale/AddMember/" + n).c_str(),
                                                     [count](benchmark::State& s) { AddPlayer(s, count); }));
        shared_settings(benchmark::RegisterBenchmark(("scale/DelMember/" + n).c_str(),
                                                     [count](benchmark::State& s) { DeletePlayer(s, count, false); }));
        shared_settings(benchmark::RegisterBenchmark(("scale/UndoDelete/" + n).c_str(),
                                                     [count](benchmark::State& s) { DeletePlayer(s, count, true); }));
    }
}

}  // namespace bench
