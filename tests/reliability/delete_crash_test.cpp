// Delete A Player stopped before each of its file operations, by a kill or a
// power cut, one trial per operation: whatever instant it came, the next start
// leaves the league as it was (the player listed, every card of his in place)
// or as the deletion makes it (neither), with nothing of the deletion left
// over, the log agreeing, and Undo bringing him back with his cards.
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

#include "data/change_door.h"
#include "data/change_log.h"
#include "data/record_codec.h"
#include "sys/dir_lock.h"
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

    for (const Stop stop : {Stop::Kill, Stop::PowerCut}) {
        int kills = 0, old_state = 0, new_state = 0;
        for (long kill_at = 1; kill_at <= total; ++kill_at) {
            SCOPED_TRACE(std::string(stop == Stop::Kill ? "killed" : "power cut") + " before operation " +
                         std::to_string(kill_at) + " of " + std::to_string(total));
            ft::TempLeague league({}, {}, ScenarioSetup(0));
            WriteLeague(league);
            {
                ft::TempDir logs;
                ft::Session app(Counted((logs / "ops").string(), kill_at, stop), league.options());
                TypeAll(app, DeleteCole());
                ASSERT_EQ(app.exit_status(), 128 + SIGKILL);
            }
            ++kills;
            ft::Session next(league.options());
            ASSERT_TRUE(next.screen().shows("Roster Maint.")) << next.screen().dump();
            TypeAll(next, {key::Esc, 'Y'});
            EXPECT_EQ(next.exit_status(), 0);
            const DirState now = ReadDir(league.dir());
            const changelog::Places places{league.datapath(), league.datapath() + "FRLSETUP.DAT"};
            const auto entries = changelog::list_entries(places);
            if (Lists(now, 3)) {
                EXPECT_EQ(CardsOf(now, 3), cole) << "listed without every card";
                EXPECT_TRUE(entries.empty()) << "the log lists a deletion the files do not hold";
                ++old_state;
            } else {
                EXPECT_TRUE(CardsOf(now, 3).empty()) << "gone, his cards are not";
                ASSERT_EQ(entries.size(), 1u) << "the deletion made, and the log does not say so";
                // Undo brings him back with every card.
                door::Opening how = door::Opening::Ready;
                std::vector<std::string> notes;
                auto open = door::League::open(places, how, notes);
                ASSERT_TRUE(open);
                ASSERT_TRUE(open->undo(*changelog::read_entry(places, entries[0].number), "t").made());
                open.reset();
                dir_lock_release();
                EXPECT_TRUE(Lists(ReadDir(league.dir()), 3));
                EXPECT_EQ(CardsOf(ReadDir(league.dir()), 3), cole);
                ++new_state;
            }
            for (const char* left : {"FRLDEL.TMP", "3.DEL", "3B.DEL", "FRLMEMBR.DAT.tmp"})
                EXPECT_FALSE(FileIn(now, left)) << left << " left after the next start";
            EXPECT_EQ(FileIn(now, "1.DAT"), FileIn(initial, "1.DAT")) << "another player's cards changed";
            if (HasFailure()) break;
        }
        // Both ends are seen: a kill before the deletion's record leaves him;
        // one after it, the deletion made at the next start.
        EXPECT_GT(old_state, 0);
        EXPECT_GT(new_state, 0);
        std::printf("[ delete crash ] %s: %d kills: %d left him with his cards, %d neither, 0 torn\n",
                    stop == Stop::Kill ? "kill" : "power cut", kills, old_state, new_state);
    }
}

}  // namespace
}  // namespace reliab
