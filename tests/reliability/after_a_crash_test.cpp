// One process after another's crash: Fairlog is stopped (killed, or the power
// lost) before each file operation of a change in turn, and then, before
// Fairlog is started again, fairlog-import --apply is run on what it left.
// The import must find the league as the change left it settled (before or
// after, never half), say what it did truly, and keep it: the next start of
// Fairlog makes nothing over the import, and undoing every change the log
// holds gives back the league as it was.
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
#include "support/league_fixture.h"
#include "support/run_program.h"
#include "support/session.h"
#include "sys/dir_lock.h"

namespace reliab {
namespace {

std::vector<int> Keys(std::initializer_list<ft::Keys> keys) {
    std::vector<int> out;
    detail::add(out, keys);
    return out;
}

void TypeAll(ft::Session& app, const std::vector<int>& keys) {
    for (int k : keys)
        if (app.running()) app.type({k});
}

// The change Fairlog is stopped in.
struct Change {
    const char* name;
    std::vector<int> keys;   // from the menu bar to the end of the program
};

// What the next process does: an import of one table.
struct Import {
    const char* name;
    const char* table;
    std::string csv;
    bool refused_after = false;   // refused on the league the change left
};

struct Trial {
    Change change;
    Import import;
};

const char* const kScoresHeader =
    "Player #,Course,Rating,Date,Time,Hole 1,Hole 2,Hole 3,Hole 4,Hole 5,Hole 6,Hole 7,Hole 8,Hole 9,"
    "Par 1,Par 2,Par 3,Par 4,Par 5,Par 6,Par 7,Par 8,Par 9,Archived\r\n";
// A card for Ames under his I.D. before the edit.
const std::string kAmesCard =
    std::string(kScoresHeader) + "1,North Nine,35.5,2026-03-01,18:00:00,4,4,4,4,4,4,4,4,4,4,4,3,5,4,4,4,3,5,no\r\n";

std::vector<Trial> Trials() {
    const Change edit{"an edit giving Ames I.D. 777",
                      Keys({'R', 'E', key::Enter, "777", key::Enter, key::Enter, key::Enter, key::Enter, key::Enter,
                            key::Esc, key::Esc, 'Y'})};
    std::vector<int> card_keys = Keys({'S'});
    detail::card(card_keys, 0, "544544435");
    detail::add(card_keys, {key::Esc, key::Esc, 'Y'});
    const Change card{"a card for Ames", card_keys};
    return {
        {edit, {"scores for his old I.D.", "scores", kAmesCard, true}},
        {edit, {"a new player", "members", "Player #,Last Name,First Name\r\n55,Mueller,Rene\r\n"}},
        {card, {"scores for him", "scores", kAmesCard}},
    };
}

ft::Outcome RunImport(const ft::TempLeague& league, const Import& import) {
    ft::TempDir in;
    const auto file = in / "in.csv";
    ft::write_file(file, import.csv);
    ft::Invocation how;
    how.argv = {FAIRLOG_IMPORT_BINARY, "--data", league.datapath(), import.table, file.string(), "--apply"};
    how.cwd = league.dir();
    return ft::RunProgram(how);
}

// The change run, stopped before file operation `stop_at` (0: not stopped).
long RunChange(const Change& change, long stop_at, Stop stop, ft::TempLeague& league) {
    ft::TempDir logs;
    ft::Session app(Counted((logs / "ops").string(), stop_at, stop), league.options());
    TypeAll(app, change.keys);
    EXPECT_EQ(app.exit_status(), stop_at == 0 ? 0 : 128 + SIGKILL);
    return OperationsCounted((logs / "ops").string());
}

void StartFairlog(const ft::TempLeague& league) {
    ft::Session next(league.options());
    ASSERT_TRUE(next.screen().shows("Roster Maint.")) << next.screen().dump();
    TypeAll(next, Keys({key::Esc, 'Y'}));
    EXPECT_EQ(next.exit_status(), 0);
}

// Where a run ends: the files, and what the import said.
struct Ending {
    DirState files;
    int status = -1;
};

class AfterACrash : public ::testing::TestWithParam<std::size_t> {};

TEST_P(AfterACrash, AnImportOnWhatAStoppedChangeLeftIsTrueAndKept) {
    const Trial trial = Trials()[GetParam()];
    // The two ways it may end: the import on the league before the change,
    // and on the league after it.
    DirState initial;
    Ending without, with;
    long total = 0;
    {
        ft::TempLeague league({}, {}, ScenarioSetup(0));
        WriteScenarioLeague(league);
        initial = LeagueFiles(league);
        const ft::Outcome o = RunImport(league, trial.import);
        ASSERT_EQ(o.status, 0) << "the import is refused on the league as it was\n" << o.out << o.err;
        without.status = o.status;
        without.files = LeagueFiles(league);
    }
    {
        ft::TempLeague league({}, {}, ScenarioSetup(0));
        WriteScenarioLeague(league);
        total = RunChange(trial.change, 0, Stop::Kill, league);
        ASSERT_NE(LeagueFiles(league), initial) << "the change changed nothing";
        const ft::Outcome o = RunImport(league, trial.import);
        EXPECT_EQ(o.status != 0, trial.import.refused_after) << o.out << o.err;
        with.status = o.status;
        with.files = LeagueFiles(league);
    }
    ASSERT_GT(total, 5);

    int stopped = 0, before_seen = 0, after_seen = 0;
    for (const Stop stop : {Stop::Kill, Stop::PowerCut}) {
        for (long stop_at = 1; stop_at <= total; ++stop_at) {
            SCOPED_TRACE(std::string(stop == Stop::Kill ? "killed" : "power cut") + " before operation " +
                         std::to_string(stop_at) + " of " + std::to_string(total));
            ft::TempLeague league({}, {}, ScenarioSetup(0));
            WriteScenarioLeague(league);
            RunChange(trial.change, stop_at, stop, league);
            ++stopped;
            const ft::Outcome imported = RunImport(league, trial.import);
            StartFairlog(league);

            const DirState now = LeagueFiles(league);
            const bool is_before = now == without.files, is_after = now == with.files;
            EXPECT_TRUE(is_before || is_after) << "neither the import on the league before the change nor after it\n"
                                               << imported.out << imported.err;
            if (is_before) {
                ++before_seen;
                EXPECT_EQ(imported.status, without.status) << imported.out << imported.err;
            }
            if (is_after) {
                ++after_seen;
                EXPECT_EQ(imported.status, with.status) << imported.out << imported.err;
            }
            for (const changelog::Listed& l : changelog::list_entries(PlacesOf(league)))
                EXPECT_TRUE(l.done && l.readable) << "change " << l.number;
            ASSERT_TRUE(UndoAll(league)) << "the log refused an undo";
            EXPECT_EQ(LeagueFiles(league), initial) << "undoing every change did not give the league back";
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(before_seen, 0);
    EXPECT_GT(after_seen, 0);
    std::printf("[ crash ] %s, then %s: %d stops, %d before, %d after\n", trial.change.name, trial.import.name,
                stopped, before_seen, after_seen);
}

INSTANTIATE_TEST_SUITE_P(Imports, AfterACrash, ::testing::Range<std::size_t>(0, Trials().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             const Trial one = Trials()[p.param];
                             std::string name = std::string(one.change.name) + " then " + one.import.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace reliab
