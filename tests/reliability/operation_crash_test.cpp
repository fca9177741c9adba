// Crash trials for the changes the working session does not make: Edit A
// Player with a new I.D. (his score files, team line and pairing history
// follow him), Delete a Course, Undo, and Take Back The Undo. Each is run once
// to count its file operations, then stopped before each of them in turn, by
// a kill and by a power cut. The program started on what is left must load
// the league as it was before the change or after it, the log must list the
// change exactly when the files hold it, and undoing every change the log
// holds must give back the league as it was made.
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <string>
#include <vector>

#include "data/change_door.h"
#include "data/change_log.h"
#include "kill_trials.h"
#include "league_state.h"
#include "scenario.h"
#include "shell/app.h"
#include "support/league_fixture.h"
#include "support/session.h"
#include "sys/dir_lock.h"

namespace reliab {
namespace {

void TypeAll(ft::Session& app, const std::vector<int>& keys) {
    for (int k : keys)
        if (app.running()) app.type({k});
}

std::vector<int> Keys(std::initializer_list<ft::Keys> keys) {
    std::vector<int> out;
    detail::add(out, keys);
    return out;
}

struct Operation {
    const char* name;
    std::function<void(ft::TempLeague&)> prepare;   // the league, and changes made before (logged)
    std::vector<int> keys;                          // the operation and the exit
    bool changes = true;                            // the files differ after it (an undo taken back: not)
};

void AmesOnATeamAndInAPairing(ft::TempLeague& league) {
    WriteScenarioLeague(league);
    league.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n1 Cole Cy 3\r\n");
    league.write("FRLPAIRS.DAT", "05-02-1990 1 1 3\r\n05-02-1990 2 2\r\n");
}

std::vector<Operation> Operations() {
    std::vector<Operation> ops;
    ops.push_back({"edit with a new I.D.", AmesOnATeamAndInAPairing,
                   Keys({'R', 'E', key::Enter, "777", key::Enter, key::Enter, key::Enter, key::Enter, key::Enter,
                         key::Esc, key::Esc, 'Y'})});
    ops.push_back({"a course deleted",
                   [](ft::TempLeague& league) {
                       WriteScenarioLeague(league);
                       league.write_courses({North(), ft::course("South Nine", 36.5f, {4, 3, 4, 5, 4, 3, 4, 4, 5})});
                   },
                   Keys({'C', 'D', key::Down, key::Enter, 'Y', key::Esc, key::Esc, 'Y'})});
    // A card (its oldest line moved) and Cole deleted, both logged; then
    // undone twice, or undone and the undo taken back.
    const auto two_changes = [](ft::TempLeague& league) {
        WriteScenarioLeague(league);
        league.write_archive(3, {OldLine(4)});
        ft::Session app(league.options());
        std::vector<int> keys;
        detail::add(keys, {'S'});
        detail::card(keys, 0, "544544435");
        detail::add(keys, {key::Esc, 'R', 'D', key::Down, key::Down, key::Enter, key::Enter, key::Esc});
        detail::add(keys, {key::Esc, 'Y'});
        TypeAll(app, keys);
        ASSERT_EQ(app.exit_status(), 0);
    };
    ops.push_back({"undo twice", two_changes, Keys({'O', 'U', 'Y', 'U', 'N', 'Y', key::Esc, key::Esc, 'Y'})});
    ops.push_back(
        {"undo, then take it back", two_changes, Keys({'O', 'U', 'Y', 'U', 'Y', key::Esc, key::Esc, 'Y'}), false});
    return ops;
}

// The operation run, stopped before file operation `kill_at` (0: not
// stopped); the league's files as it left them.
DirState RunStopped(const Operation& op, long kill_at, Stop stop, ft::TempLeague& league, long* ops = nullptr) {
    ft::TempDir logs;
    {
        ft::Session app(Counted((logs / "ops").string(), kill_at, stop), league.options());
        TypeAll(app, op.keys);
        EXPECT_EQ(app.exit_status(), kill_at == 0 ? 0 : 128 + SIGKILL);
    }
    if (ops) *ops = OperationsCounted((logs / "ops").string());
    return LeagueFiles(ReadDir(league.dir()));
}

class OperationCrashTrials : public ::testing::TestWithParam<std::size_t> {};

TEST_P(OperationCrashTrials, AStopAnywhereLeavesTheLeagueBeforeOrAfterAndUndoGivesItBack) {
    const Operation op = Operations()[GetParam()];
    DirState initial, before, after;
    std::size_t entries_before = 0;
    long total = 0;
    {
        ft::TempLeague league({}, {}, ScenarioSetup(0));
        op.prepare(league);
        before = LeagueFiles(ReadDir(league.dir()));
        entries_before = changelog::list_entries(PlacesOf(league)).size();
        after = RunStopped(op, 0, Stop::Kill, league, &total);
        if (op.changes) {
            ASSERT_NE(after, before) << "the operation changed nothing";
        }
        ASSERT_TRUE(UndoAll(league));
        initial = LeagueFiles(ReadDir(league.dir()));
    }
    ASSERT_GT(total, 5);
    int stopped = 0, old_seen = 0, new_seen = 0;
    for (const Stop stop : {Stop::Kill, Stop::PowerCut}) {
        for (long kill_at = 1; kill_at <= total; ++kill_at) {
            SCOPED_TRACE(std::string(stop == Stop::Kill ? "killed" : "power cut") + " before operation " +
                         std::to_string(kill_at) + " of " + std::to_string(total));
            ft::TempLeague league({}, {}, ScenarioSetup(0));
            op.prepare(league);
            RunStopped(op, kill_at, stop, league);
            ++stopped;
            // Opened again, and left at once.
            {
                ft::Session next(league.options());
                ASSERT_TRUE(next.screen().shows("Roster Maint.")) << next.screen().dump();
                TypeAll(next, Keys({key::Esc, 'Y'}));
                EXPECT_EQ(next.exit_status(), 0);
            }
            const DirState now = LeagueFiles(ReadDir(league.dir()));
            const auto entries = changelog::list_entries(PlacesOf(league));
            for (const changelog::Listed& l : entries) EXPECT_TRUE(l.done && l.readable) << "change " << l.number;
            const bool is_before = now == before, is_after = now == after;
            old_seen += is_before;
            new_seen += is_after;
            // An undo in the middle of two is a state of its own: the log says
            // which, and the undo of all below settles it.
            if (!is_before && !is_after) {
                EXPECT_GT(entries.size(), entries_before) << "neither before nor after";
            }
            if (is_before && op.changes) {
                EXPECT_EQ(entries.size(), entries_before) << "the log holds a change the files do not";
            }
            ASSERT_TRUE(UndoAll(league)) << "the log refused an undo";
            EXPECT_EQ(LeagueFiles(ReadDir(league.dir())), initial) << "undoing every change did not give the league back";
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(old_seen, 0);
    if (op.changes) {
        EXPECT_GT(new_seen, 0);
    }
    std::printf("[ crash ] %s: %d stops, %d before, %d after\n", op.name, stopped, old_seen, new_seen);
}

INSTANTIATE_TEST_SUITE_P(Changes, OperationCrashTrials, ::testing::Range<std::size_t>(0, Operations().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             std::string name = Operations()[p.param].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace reliab
