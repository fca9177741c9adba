// Crash trials: the working session of scenario.h runs in a child that is
// killed (SIGKILL) just before one of its file operations: each of them once,
// then more picked at random with a fixed seed. So the kill comes in the middle
// of a master-file rewrite, an append, an archive step, a deletion, the team
// file, the set-up, at every step of each. The directory it leaves must hold
// every whole-rewritten file as its old or its new version, every card
// confirmed before the kill exactly once (one line may stand in both of a
// player's files), every player accepted before the kill in the member file
// (though his form was never left), and a program started on it must load
// everything and go on working: a card entered then lands, the member file is
// rewritten, and no temporary file is in the way.
//
// First a recorded run, not killed, notes the directory at every key wait and
// how many operations had been done by then; a kill at operation n, then, came
// while the program worked on the key after the last wait before n, and the
// recorded waits around that key are the old and the new state.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/change_door.h"
#include "data/change_log.h"
#include "sys/file_io.h"
#include "ui/league.h"
#include "data/record_codec.h"
#include "kill_trials.h"
#include "league_state.h"
#include "scenario.h"
#include "shell/app.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace reliab {
namespace {

using file_io::Op;
namespace faults = file_io::file_faults;

struct Recording {
    std::vector<int> keys;
    DirState initial;                 // as the league was made, before start-up
    std::vector<DirState> at_wait;    // at_wait[i]: at the wait before key i; the last: at the end
    std::vector<long> ops_at_wait;    // operations done by then
    long total_ops = 0;
};

ft::TempLeague* NewScenarioLeague() {
    auto* league = new ft::TempLeague({}, {}, ScenarioSetup());
    WriteScenarioLeague(*league);
    return league;
}

const Recording& Recorded() {
    static const Recording rec = [] {
        Recording r;
        r.keys = ScenarioKeys();
        std::unique_ptr<ft::TempLeague> league(NewScenarioLeague());
        ft::TempDir logs;
        const std::string log = (logs / "ops").string();
        r.initial = ReadDir(league->dir());
        ft::Session app(Counted(log, 0), league->options());
        for (int k : r.keys) {
            if (!app.running()) break;
            r.at_wait.push_back(ReadDir(league->dir()));
            r.ops_at_wait.push_back(OperationsCounted(log));
            app.type(k);
        }
        EXPECT_FALSE(app.running()) << "the recorded session did not reach its end";
        r.at_wait.push_back(ReadDir(league->dir()));
        // The data path was changed (to the same directory by another name)
        // before the set-up was saved.
        const auto setup = FileIn(r.at_wait.back(), "FRLSETUP.DAT");
        EXPECT_TRUE(setup && setup->find(" ././ ") != std::string::npos) << (setup ? *setup : "no set-up file");
        // Its cards and status changes go through the change log's journal,
        // so kills come inside the journal's writes and the writes after it.
        EXPECT_TRUE(std::filesystem::is_regular_file(league->dir() / "FRLLOG" / "JOURNAL.WAL"));
        r.total_ops = OperationsCounted(log);
        r.ops_at_wait.push_back(r.total_ops);
        return r;
    }();
    return rec;
}

// The clock numbers of the players in a member file's bytes.
std::vector<std::int32_t> Clocks(const std::optional<std::string>& bytes) {
    std::vector<std::int32_t> out;
    if (bytes)
        for (const member_rec& m : DecodeMemberFile(*bytes)) out.push_back(m.clocknum);
    return out;
}

// The league killed between `before` and `after` is sound. Until the league
// is opened again, a master file may stand between its versions: a change
// writes a record or a player put in where he sorts in place, and the
// journal's record of it makes it whole at the next opening (`recovered`).
void CheckKilled(const DirState& killed, const DirState& before, const DirState& after, bool recovered = false) {
    for (const std::string& name : WholeFiles()) {
        if (!recovered && (name == "FRLMEMBR.DAT" || name == "FRLCORSE.DAT")) continue;
        const auto now = FileIn(killed, name);
        EXPECT_TRUE(now == FileIn(before, name) || now == FileIn(after, name))
            << name << " is neither its old nor its new version (" << (now ? now->size() : 0) << " bytes)";
    }
    for (const auto& [name, bytes] : killed) {
        if (!FileIn(before, name) && !FileIn(after, name)) {
            EXPECT_TRUE(IsLeftover(name)) << "unexpected file " << name;
        }
    }

    std::vector<std::int32_t> clocks = ScoreClocks(before);
    for (std::int32_t c : ScoreClocks(killed)) clocks.push_back(c);
    for (std::int32_t clock : clocks) {
        SCOPED_TRACE("player " + std::to_string(clock));
        const auto cards = CardsOf(killed, clock);
        const auto old_cards = CardsOf(before, clock);
        const auto new_cards = CardsOf(after, clock);
        EXPECT_LE(LinesInBoth(killed, clock), 1);
        const bool being_deleted = !old_cards.empty() && new_cards.empty() && ScoreClocks(after).size() <
                                                                                  ScoreClocks(before).size();
        if (being_deleted) continue;   // a deletion the user confirmed, under way
        // Every card confirmed before is there, in order, once; at most the
        // cards the interrupted key was confirming follow them.
        EXPECT_TRUE(IsPrefix(old_cards, cards)) << "a confirmed card is missing";
        EXPECT_TRUE(IsPrefix(cards, new_cards)) << "a card that was never entered";
    }
}

// Types `keys` and fails at any frame that shows one of the failure messages.
void TypeWatching(ft::Session& app, const std::vector<int>& keys) {
    static const char* const kTrouble[] = {"Error", "Cannot", "error", "in use", "not stored", "cannot", "change log"};
    for (int k : keys) {
        ASSERT_TRUE(app.running()) << app.screen().dump();
        app.type(k);
        for (const ft::Frame& f : app.frames())
            for (const char* t : kTrouble) ASSERT_FALSE(f.screen.shows(t)) << f.screen.dump();
    }
}

// Every change the log holds, taken back newest first, as Undo would; true
// when the log ran out of changes (nothing left that it refused).
bool UndoEverything(const changelog::Places& places) {
    door::Opening how = door::Opening::Ready;
    std::vector<std::string> notes;
    auto open = door::League::open(places, how, notes);
    if (!open) return false;
    for (int i = 0; i < 1000; ++i) {
        const changelog::UndoPlan plan = changelog::next_undo(changelog::list_entries(places));
        if (plan.status == changelog::UndoStatus::Nothing) return true;
        if (plan.status != changelog::UndoStatus::Ready) return false;
        const auto entry = changelog::read_entry(places, plan.target.number);
        if (!entry || !open->undo(*entry, "01-01-1991 00:00:00").made()) return false;
    }
    return false;
}

// The program started on what the kill left: a change the kill cut short is
// rolled back from the log, so the league it loads is the one before the key
// being worked on or the one after it, with nothing pending in the log. It
// takes a card for Ames (clock 1), rewrites the member file, and exits. Then
// every change in the log is undone, and the league is as it was made.
void CheckRecovery(ft::TempLeague& league, const DirState& before, const DirState& after,
                   const DirState& initial) {
    const changelog::Places places{league.datapath(), league.datapath() + "FRLSETUP.DAT"};
    ft::Session app(league.options());
    ASSERT_TRUE(app.screen().shows("Roster Maint.")) << app.screen().dump();
    const DirState loaded = ReadDir(league.dir());
    {
        SCOPED_TRACE("as loaded, after the recovery");
        CheckKilled(loaded, before, after, true);
    }
    for (const changelog::Listed& l : changelog::list_entries(places))
        EXPECT_TRUE(l.done && l.readable) << "change " << l.number << " left pending in the log";
    std::vector<int> keys;
    detail::add(keys, {'S'});
    detail::card(keys, 0, "454545454");
    detail::add(keys, {key::Esc, key::Esc, 'Y'});
    TypeWatching(app, keys);
    EXPECT_EQ(app.exit_status(), 0);

    const DirState now = ReadDir(league.dir());
    EXPECT_EQ(Clocks(FileIn(now, "FRLMEMBR.DAT")), Clocks(FileIn(loaded, "FRLMEMBR.DAT")))
        << "the players loaded are not the players on file";
    const auto had = CardsOf(loaded, 1), has = CardsOf(now, 1);
    EXPECT_EQ(has.size(), had.size() + 1);
    EXPECT_TRUE(IsPrefix(had, has));
    EXPECT_EQ(LinesInBoth(now, 1), 0);
    EXPECT_FALSE(FileIn(now, "FRLBACK.TMP")) << "the archive step left its temporary";
    EXPECT_FALSE(FileIn(now, "FRLMEMBR.DAT.tmp")) << "the member rewrite left its temporary";

    ASSERT_TRUE(UndoEverything(places)) << "the log refused an undo";
    EXPECT_TRUE(LeagueFiles(ReadDir(league.dir())) == LeagueFiles(initial))
        << "undoing every change in the log did not give back the league as it was made";
    EXPECT_FALSE(FileIn(now, "FRLDEL.TMP")) << "a deletion was left under way";
    // Nothing a run cut short leaves is still there once the next one started.
    for (const auto& [name, bytes] : now) EXPECT_FALSE(IsLeftover(name)) << name << " was not cleared";
    // A deletion cut short is finished or undone: a player on file has every
    // card he had, one no longer on file has no score file left.
    const std::vector<std::int32_t> listed = Clocks(FileIn(now, "FRLMEMBR.DAT"));
    for (std::int32_t clock : ScoreClocks(before)) {
        if (clock == 1) continue;   // Ames took the card above
        const bool on_file = std::find(listed.begin(), listed.end(), clock) != listed.end();
        if (on_file)
            EXPECT_TRUE(IsPrefix(CardsOf(before, clock), CardsOf(now, clock)))
                << "player " << clock << " is on file, a card of his is not";
        else EXPECT_TRUE(CardsOf(now, clock).empty()) << "player " << clock << " is gone, his cards are not";
    }
    for (std::int32_t clock : ScoreClocks(now))
        EXPECT_NE(std::find(listed.begin(), listed.end(), clock), listed.end())
            << "score files of player " << clock << ", who is not on file";
}

struct Tally {
    int run = 0;
    int survived = 0;
};

Tally& Totals() {
    static Tally t;
    return t;
}

// Trials are spread over shards so that ctest runs them side by side.
constexpr int kShards = 8;
constexpr int kTrialsPerShard = 64;   // every operation of the session once, and more
constexpr unsigned kSeed = 20240612;

struct Trial {
    Stop stop;
    int shard;
};
class CrashTrials : public ::testing::TestWithParam<Trial> {};

TEST_P(CrashTrials, EveryKillLeavesASoundLeagueThatTheNextRunLoads) {
    const Recording& rec = Recorded();
    const Trial trial = GetParam();
    ASSERT_GT(rec.total_ops, 50) << "the recorded session did almost nothing";
    // Every operation once, in turn, then operations drawn at random with a
    // fixed seed; every shard makes the same list and takes its own share.
    std::mt19937 rng(kSeed);
    std::uniform_int_distribution<long> pick(1, rec.total_ops);
    std::vector<long> draws;
    for (long i = 0; i < kShards * kTrialsPerShard; ++i) draws.push_back(i < rec.total_ops ? i + 1 : pick(rng));
    std::shuffle(draws.begin(), draws.end(), rng);

    const char* how = trial.stop == Stop::Kill ? "killed" : "power cut";
    for (int t = 0; t < kTrialsPerShard; ++t) {
        const long kill_at = draws[static_cast<std::size_t>(trial.shard * kTrialsPerShard + t)];
        SCOPED_TRACE(std::string(how) + " before operation " + std::to_string(kill_at) + " of " +
                     std::to_string(rec.total_ops));
        ++Totals().run;
        std::unique_ptr<ft::TempLeague> league(NewScenarioLeague());
        int working_on = -1;   // the key being worked on when the kill came (-1: start-up)
        {
            ft::TempDir logs;
            ft::Session app(Counted((logs / "ops").string(), kill_at, trial.stop), league->options());
            for (std::size_t i = 0; i < rec.keys.size() && app.running(); ++i) {
                app.type(rec.keys[i]);
                working_on = static_cast<int>(i);
            }
            if (app.running()) {
                ADD_FAILURE() << "not killed; screen:\n" << app.screen().dump();
                continue;
            }
            EXPECT_EQ(app.exit_status(), 128 + SIGKILL);
        }
        const DirState killed = ReadDir(league->dir());
        const DirState& before = working_on < 0 ? rec.initial : rec.at_wait[static_cast<std::size_t>(working_on)];
        const DirState& after = rec.at_wait[static_cast<std::size_t>(working_on + 1)];
        // After a power cut only the journal holds the latest changes: the
        // league is checked once the next run has made them again.
        if (trial.stop == Stop::Kill) {
            CheckKilled(killed, before, after);
            const std::vector<std::int32_t> on_file = Clocks(FileIn(killed, "FRLMEMBR.DAT"));
            for (std::int32_t clock : AcceptedBefore(working_on))
                EXPECT_NE(std::find(on_file.begin(), on_file.end(), clock), on_file.end())
                    << "player " << clock << " was accepted, but is not on file";
        }
        CheckRecovery(*league, before, after, rec.initial);
        if (HasFailure()) break;   // one broken trial says enough
        ++Totals().survived;
    }
    std::printf("[ crash ] %s, shard %d: %d trials run, %d survived (of %ld operations)\n", how, trial.shard,
                Totals().run, Totals().survived, rec.total_ops);
}

std::vector<Trial> AllTrials() {
    std::vector<Trial> out;
    for (const Stop stop : {Stop::Kill, Stop::PowerCut})
        for (int shard = 0; shard < kShards; ++shard) out.push_back({stop, shard});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashTrials, ::testing::ValuesIn(AllTrials()),
                         [](const ::testing::TestParamInfo<Trial>& p) {
                             return std::string(p.param.stop == Stop::Kill ? "Kill" : "PowerCut") +
                                    std::to_string(p.param.shard);
                         });

}  // namespace
}  // namespace reliab
