// Crash trials for undo: a league with logged changes behind it (a card that
// moved a line to the archive, a player deleted with both score files), then
// a session that undoes both, killed just before each of its file operations
// in turn. The program started on what each kill left must load the league as
// it was before the interrupted undo or after it, with nothing pending in the
// log, and undoing what is left must still give back the league as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/change_log.h"
#include "kill_trials.h"
#include "league_state.h"
#include "scenario.h"
#include "shell/app.h"
#include "sys/file_io.h"

namespace reliab {
namespace {

using file_io::Op;
namespace faults = file_io::file_faults;

// A card for Ames (past the number kept: his oldest line moves) and Cole
// deleted, both through the program and so both in the log.
void MakeChanges(ft::TempLeague& league) {
    ft::Session app(league.options());
    std::vector<int> keys;
    detail::add(keys, {'S'});
    detail::card(keys, 0, "544544435");
    detail::add(keys, {key::Esc, 'R', 'D', key::Down, key::Down, key::Enter, key::Enter, key::Esc});
    detail::add(keys, {key::Esc, 'Y'});
    for (int k : keys) app.type({k});
    ASSERT_EQ(app.exit_status(), 0);
}

// Options, Undo, Yes, twice (No to taking the first undo back), and the exit.
std::vector<int> UndoKeys() {
    std::vector<int> keys;
    detail::add(keys, {'O', 'U', 'Y', 'U', 'N', 'Y', key::Esc, key::Esc, 'Y'});
    return keys;
}

struct Fresh {
    std::unique_ptr<ft::TempLeague> league;
    DirState initial;   // as made
    DirState changed;   // after both changes
};

Fresh MakeFresh() {
    Fresh f;
    f.league = std::make_unique<ft::TempLeague>(std::vector<member_rec>{}, std::vector<course_rec>{}, ScenarioSetup(0));
    WriteScenarioLeague(*f.league);
    f.league->write_archive(3, {OldLine(4)});
    f.initial = ReadDir(f.league->dir());
    MakeChanges(*f.league);
    f.changed = ReadDir(f.league->dir());
    return f;
}

TEST(UndoCrashTrials, AKillAnywhereInAnUndoLeavesTheLeagueBeforeOrAfterIt) {
    // The undo session once, not killed: how many operations it makes, and
    // the league after the first undo (Cole back) and after the second.
    long total = 0;
    DirState one_undone;
    {
        Fresh f = MakeFresh();
        ASSERT_NE(LeagueFiles(f.changed), LeagueFiles(f.initial));
        ft::TempDir logs;
        ft::Session app(Counted((logs / "ops").string(), 0), f.league->options());
        const std::vector<int> keys = UndoKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            app.type({keys[i]});
            if (i == 2) {
                app.screen();   // the undo done
                one_undone = ReadDir(f.league->dir());
            }
        }
        ASSERT_EQ(app.exit_status(), 0);
        EXPECT_TRUE(LeagueFiles(ReadDir(f.league->dir())) == LeagueFiles(f.initial)) << "two undos, not the league as made";
        EXPECT_TRUE(LeagueFiles(one_undone) != LeagueFiles(f.initial) && LeagueFiles(one_undone) != LeagueFiles(f.changed));
        total = static_cast<long>(ft::read_file(logs / "ops").size());
    }
    ASSERT_GT(total, 10);

    for (long kill_at = 1; kill_at <= total; ++kill_at) {
        SCOPED_TRACE("killed before operation " + std::to_string(kill_at) + " of " + std::to_string(total));
        Fresh f = MakeFresh();
        {
            ft::TempDir logs;
            ft::Session app(Counted((logs / "ops").string(), kill_at), f.league->options());
            for (int k : UndoKeys())
                if (app.running()) app.type({k});
            ASSERT_EQ(app.exit_status(), 128 + SIGKILL);
        }
        // Started again: whatever the kill cut short is rolled back.
        ft::Session app(f.league->options());
        ASSERT_TRUE(app.screen().shows("Roster Maint.")) << app.screen().dump();
        const DirState loaded = LeagueFiles(ReadDir(f.league->dir()));
        EXPECT_TRUE(loaded == LeagueFiles(f.changed) || loaded == LeagueFiles(one_undone) ||
                    loaded == LeagueFiles(f.initial))
            << "the league is not as it was before or after an undo";
        for (const changelog::Listed& l : changelog::list_entries(PlacesOf(*f.league)))
            EXPECT_TRUE(l.done && l.readable) << "change " << l.number << " left pending";
        // Undo again until nothing is left: the league as made.
        app.type('O');
        for (int i = 0; i < 3; ++i) {
            app.type('U');
            if (app.screen().shows(" Take Back The Undo ")) app.type('N');
            if (app.screen().shows(" Undo This Change ")) app.type('Y');
        }
        EXPECT_TRUE(app.screen().shows("Nothing to undo") || LeagueFiles(ReadDir(f.league->dir())) == LeagueFiles(f.initial))
            << app.screen().dump();
        EXPECT_TRUE(LeagueFiles(ReadDir(f.league->dir())) == LeagueFiles(f.initial));
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace reliab
