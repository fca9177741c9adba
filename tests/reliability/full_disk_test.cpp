// A disk that fills in the middle of a change, or fails once: a second card
// (after a first that went well), Edit A Player with a new I.D., a course
// deleted and a player deleted. For every file operation of the change in
// turn, the disk is full from that operation on (every write, opening for
// writing and sync fails with ENOSPC until it is freed), or that one
// operation fails with EIO; then the session is left, or the power is lost
// before anything more is written. Each time:
//   - the league is as before the change or as after it, never a mix: a card
//     never stands twice, a score file never follows an I.D. the member file
//     does not hold;
//   - the user is told exactly when the change was not made, and never told
//     it was made ("has been deleted") when it was not;
//   - with the disk freed, the program started again and Undo taken, the
//     change undone is the newest one the files hold: the first card when the
//     second was not stored, never one before it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/change_log.h"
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

std::vector<int> Keys(std::initializer_list<ft::Keys> keys) {
    std::vector<int> out;
    detail::add(out, keys);
    return out;
}

std::vector<int> CardKeys(const char* strokes) {
    std::vector<int> k = Keys({'S'});
    detail::card(k, 0, strokes);
    detail::add(k, {key::Esc});
    return k;
}

struct Change {
    const char* name;
    std::vector<int> first;   // a change made before, on a sound disk ({}: none)
    std::vector<int> keys;    // the change, from the menu bar back to it
    const char* says_made = nullptr;   // what it shows once made
};

std::vector<Change> Changes() {
    return {
        {"a second card", CardKeys("544544435"), CardKeys("454545454")},
        {"an edit with a new I.D.", {},
         Keys({'R', 'E', key::Enter, "777", key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Esc,
               key::Esc})},
        {"a course deleted", {}, Keys({'C', 'D', key::Down, key::Enter, 'Y', key::Esc}), "has been deleted"},
        {"a player deleted", {}, Keys({'R', 'D', key::Down, key::Down, key::Enter, key::Enter, key::Esc}),
         "has been deleted"},
    };
}

// The league every trial starts on: the scenario's, with a second course.
void MakeLeague(ft::TempLeague& league) {
    WriteScenarioLeague(league);
    league.write_courses({North(), ft::course("South Nine", 36.5f, {4, 3, 4, 5, 4, 3, 4, 4, 5})});
}

enum class Fault { FullFromHere, OneEio };
// How the session ends once the change is over: left as a user leaves it, or
// by a power cut before anything more is written (what was not synced is lost).
enum class End { Left, PowerCut };

void PowerCutNow() {
    faults::power_cut();
    ::kill(::getpid(), SIGKILL);
}

// The program in a child. While `flag` exists its file operations are counted,
// and from the `at`-th on the disk is full, or just that one fails with EIO;
// `count`, when set, gets a byte for each one counted. With `cut` set, the
// power is lost as soon as that file exists: the test makes it once the
// change is over and the program waits for a key, so a watcher beside the
// program cuts the power while nothing else touches a file.
std::function<void()> Program(std::string flag, long at, Fault fault, std::string count = {}, std::string cut = {}) {
    return [flag, at, fault, count, cut] {
        auto done = std::make_shared<long>(0);
        if (!cut.empty()) {
            faults::track_power_cuts(true);
            std::thread([cut] {
                while (::access(cut.c_str(), F_OK) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                PowerCutNow();
            }).detach();
        }
        faults::on_operation([=](Op op, const std::string&) {
            if (::access(flag.c_str(), F_OK) != 0) return;
            ++*done;
            if (!count.empty()) ft::write_file(count, std::string(static_cast<std::size_t>(*done), 'o'));
            if (at == 0) return;
            if (fault == Fault::OneEio) {
                if (*done == at) faults::fail_next(op, EIO);
            } else if (*done >= at && (op == Op::Open || op == Op::Write || op == Op::Flush)) {
                faults::fail_next(op, ENOSPC);
            }
        });
        fairlog_main();
    };
}

// What the user was told while typing: that the change failed (in any
// words), and that it was not made.
struct Told {
    bool failed = false;
    bool not_made = false;
    bool made = false;   // the change's own word that it was made
};

void TypeAll(ft::Session& app, const std::vector<int>& keys, Told* told = nullptr, const char* says_made = nullptr) {
    static const char* const kFailed[] = {"nothing changed", "not stored", "next start", "annot", "Error"};
    static const char* const kNotMade[] = {"nothing changed", "not stored"};
    for (int k : keys) {
        if (!app.running()) return;
        app.type({k});
        if (!told) continue;
        for (const ft::Frame& f : app.frames()) {
            for (const char* m : kFailed) told->failed = told->failed || f.screen.shows(m);
            for (const char* m : kNotMade) told->not_made = told->not_made || f.screen.shows(m);
            told->made = told->made || (says_made && f.screen.shows(says_made));
        }
    }
}

// A fresh league with the change before made; the flag file's path.
struct Trial {
    ft::TempLeague league{{}, {}, ScenarioSetup(0)};
    ft::TempDir scratch;
    std::string flag = (scratch / "disk-watched").string();
    explicit Trial(const Change& c) {
        MakeLeague(league);
        if (!c.first.empty()) {
            ft::Session app(league.options());
            TypeAll(app, c.first);
            TypeAll(app, Keys({key::Esc, 'Y'}));
            EXPECT_EQ(app.exit_status(), 0);
        }
    }
};

// The change made in a session whose disk lets it down as `fault` says at
// `at` (0: never), the session ended as `end` says; what the user was told.
Told RunChange(Trial& t, const Change& c, long at, Fault fault, End end = End::Left, const std::string& count = {}) {
    const std::string cut = end == End::PowerCut ? (t.scratch / "power-lost").string() : std::string();
    ft::Session app(Program(t.flag, at, fault, count, cut), t.league.options());
    app.screen();
    ft::write_file(t.flag, "");
    Told told;
    TypeAll(app, c.keys, &told, c.says_made);
    ::unlink(t.flag.c_str());   // the disk freed
    if (cut.empty()) {
        TypeAll(app, Keys({key::Esc, key::Esc, key::Esc, 'Y'}));
    } else {
        ft::write_file(cut, "");
        app.wait_for_end();
    }
    EXPECT_EQ(app.exit_status(), end == End::Left ? 0 : 128 + SIGKILL) << app.screen().dump();
    return told;
}

// Started again on a sound disk, Options, Undo, and left.
void UndoInANewSession(const ft::TempLeague& league) {
    ft::Session app(league.options());
    TypeAll(app, Keys({'O', 'U'}));
    ASSERT_TRUE(app.screen().shows("Y")) << app.screen().dump();
    TypeAll(app, Keys({'Y', key::Esc, key::Esc, key::Esc, 'Y'}));
    EXPECT_EQ(app.exit_status(), 0) << app.screen().dump();
}

class FullDisk : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FullDisk, AChangeIsMadeWholeOrToldNotMadeAndUndoTakesBackTheNewestMade) {
    const Change c = Changes()[GetParam()];
    DirState initial, before, after;
    long total = 0;
    {
        Trial t(c);
        before = LeagueFiles(t.league);
        const std::string count = (t.scratch / "count").string();
        const Told sound = RunChange(t, c, 0, Fault::OneEio, End::Left, count);
        EXPECT_FALSE(sound.failed) << "the change failed on a sound disk";
        EXPECT_TRUE(sound.made || !c.says_made) << "the change did not say it was made";
        total = static_cast<long>(ft::read_file(count).size());
        after = LeagueFiles(t.league);
        ASSERT_NE(after, before);
    }
    {
        ft::TempLeague league({}, {}, ScenarioSetup(0));
        MakeLeague(league);
        initial = LeagueFiles(league);
    }
    // Undo of the first card gives the league it was made on; of the edit
    // alone, the league before it.
    const DirState& before_the_first = c.first.empty() ? before : initial;
    ASSERT_GT(total, 5);
    int tried = 0, made = 0, not_made = 0;
    for (const End end : {End::Left, End::PowerCut})
    for (const Fault fault : {Fault::FullFromHere, Fault::OneEio}) {
        for (long at = 1; at <= total; ++at) {
            SCOPED_TRACE(std::string(fault == Fault::OneEio ? "EIO at" : "disk full from") + " operation " +
                         std::to_string(at) + " of " + std::to_string(total) +
                         (end == End::PowerCut ? ", then the power lost" : ""));
            Trial t(c);
            const Told told = RunChange(t, c, at, fault, end);
            ++tried;
            // Settled by the next opening, as the user next sees the league.
            {
                ft::Session next(t.league.options());
                ASSERT_TRUE(next.screen().shows("Roster Maint.")) << next.screen().dump();
                TypeAll(next, Keys({key::Esc, 'Y'}));
            }
            const DirState now = LeagueFiles(t.league);
            const bool is_before = now == before, is_after = now == after;
            ASSERT_TRUE(is_before || is_after) << "neither before the change nor after it";
            made += is_after;
            not_made += is_before;
            if (is_before) {
                EXPECT_TRUE(told.failed) << "the change was not made and nobody was told";
                EXPECT_FALSE(told.made) << "the change was not made, and the user told it was";
            } else {
                EXPECT_FALSE(told.not_made) << "the change was made, and the user told it was not";
            }
            if (is_before && c.first.empty()) {
                EXPECT_TRUE(changelog::list_entries({t.league.datapath(), t.league.datapath() + "FRLSETUP.DAT"}).empty())
                    << "the log holds a change never made";
                continue;
            }
            UndoInANewSession(t.league);
            EXPECT_EQ(LeagueFiles(t.league), is_after ? before : before_the_first)
                << "Undo took back another change than the newest made";
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(not_made, 0);
    std::printf("[ faults ] %s: %d faults, %d left it made, %d not made and told\n", c.name, tried, made,
                not_made);
}

INSTANTIATE_TEST_SUITE_P(Changes, FullDisk, ::testing::Range<std::size_t>(0, Changes().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             std::string name = Changes()[p.param].name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace reliab
