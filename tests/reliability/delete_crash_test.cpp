// Delete A Player killed before each of its file operations, one trial per
// operation: whatever instant the kill came, the next start leaves the league
// as it was (the player listed, every card of his in place) or as the
// deletion makes it (neither), with nothing of the deletion left over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/record_codec.h"
#include "kill_trials.h"
#include "league_state.h"
#include "scenario.h"
#include "shell/app.h"
#include "support/league_fixture.h"
#include "support/session.h"
#include "sys/file_io.h"
#include "ui/league.h"

namespace reliab {
namespace {

namespace faults = file_io::file_faults;

// Cole (clock 3), third in the list, with cards in both his files.
void WriteLeague(ft::TempLeague& league) {
    WriteScenarioLeague(league);
    league.write_archive(3, {OldLine(1), OldLine(2)});
}

std::vector<int> DeleteCole() {
    std::vector<int> keys;
    detail::add(keys, {'R', 'D', key::Down, key::Down, key::Enter, key::Enter, key::Esc, key::Esc, 'Y'});
    return keys;
}

bool Lists(const DirState& s, std::int32_t clock) {
    const auto bytes = FileIn(s, "FRLMEMBR.DAT");
    if (!bytes) return false;
    for (const member_rec& m : DecodeMemberFile(*bytes))
        if (m.clocknum == clock) return true;
    return false;
}

void TypeAll(ft::Session& app, const std::vector<int>& keys) {
    for (int k : keys) {
        if (!app.running()) break;
        app.type(k);
    }
}

TEST(DeleteCrash, AKillAtEveryStepLeavesThePlayerWithHisCardsOrNeither) {
    long total = 0;
    DirState initial, deleted;
    {
        ft::TempLeague league({}, {}, ScenarioSetup(0));
        WriteLeague(league);
        initial = ReadDir(league.dir());
        ft::TempDir logs;
        ft::Session app(Counted((logs / "ops").string(), 0), league.options());
        TypeAll(app, DeleteCole());
        ASSERT_EQ(app.exit_status(), 0);
        total = OperationsCounted((logs / "ops").string());
        deleted = ReadDir(league.dir());
        ASSERT_FALSE(Lists(deleted, 3));
        ASSERT_TRUE(CardsOf(deleted, 3).empty());
    }
    const std::vector<std::string> cole = CardsOf(initial, 3);
    ASSERT_EQ(cole.size(), 3u);

    int kills = 0, old_state = 0, new_state = 0;
    for (long kill_at = 1; kill_at <= total; ++kill_at) {
        SCOPED_TRACE("killed before operation " + std::to_string(kill_at) + " of " + std::to_string(total));
        ft::TempLeague league({}, {}, ScenarioSetup(0));
        WriteLeague(league);
        {
            ft::TempDir logs;
            ft::Session app(Counted((logs / "ops").string(), kill_at), league.options());
            TypeAll(app, DeleteCole());
            ASSERT_EQ(app.exit_status(), 128 + SIGKILL);
        }
        ++kills;
        const DirState killed = ReadDir(league.dir());
        // Listed with his files gone is only ever a step the record names.
        if (Lists(killed, 3) && CardsOf(killed, 3) != cole) {
            EXPECT_TRUE(FileIn(killed, "FRLDEL.TMP")) << "listed, cards gone, and no record of why";
        }

        ft::Session next(league.options());
        ASSERT_TRUE(next.screen().shows("Roster Maint.")) << next.screen().dump();
        TypeAll(next, {key::Esc, 'Y'});
        EXPECT_EQ(next.exit_status(), 0);
        const DirState now = ReadDir(league.dir());
        if (Lists(now, 3)) {
            EXPECT_EQ(CardsOf(now, 3), cole) << "listed without every card";
            ++old_state;
        } else {
            EXPECT_TRUE(CardsOf(now, 3).empty()) << "gone, his cards are not";
            ++new_state;
        }
        for (const char* left : {"FRLDEL.TMP", "3.DEL", "3B.DEL", "FRLMEMBR.DAT.tmp"})
            EXPECT_FALSE(FileIn(now, left)) << left << " left after the next start";
        EXPECT_EQ(FileIn(now, "1.DAT"), FileIn(initial, "1.DAT")) << "another player's cards changed";
        if (HasFailure()) break;
    }
    // The deletion counts as made once its change-log entry is done, its last
    // step: a kill before that is put back at the next start, so every kill
    // here leaves him with his cards; the run that is not killed (above)
    // leaves neither.
    EXPECT_GT(old_state, 0);
    std::printf("[ delete crash ] %d kills: %d left him with his cards, %d neither, 0 torn\n", kills, old_state,
                new_state);
}

}  // namespace
}  // namespace reliab
