// One copy per data directory: a second copy of the program on a directory in
// use says so and ends without touching anything, whatever name it knows the
// directory by; the lock goes with the first copy however it ends; and a move
// of the data path onto a directory in use is refused, the old one kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "sys/dir_lock.h"
#include "ui/dialogs.h"
#include "ui/league.h"
#include "kit/kit.h"
#include "league_state.h"
#include "scenario.h"
#include "ui/attributes.h"
#include "support/league_fixture.h"
#include "support/session.h"
#include "shell/app.h"

namespace reliab {
namespace {

// The directory as it stands, with each file's time of change beside it.
std::string Fingerprint(const std::filesystem::path& dir) {
    std::string out;
    for (const auto& [name, bytes] : ReadDir(dir)) {
        const auto when = std::filesystem::last_write_time(dir / name).time_since_epoch().count();
        out += name + " " + std::to_string(bytes.size()) + " " + std::to_string(when) + " " + bytes + "\n";
    }
    return out;
}

void ExpectRefusedAndUntouched(ft::Session& second, const std::filesystem::path& dir, const std::string& before) {
    second.screen();
    EXPECT_EQ(second.shown_for(kDataInUseAtStart), 3000);
    EXPECT_FALSE(second.running());
    EXPECT_EQ(second.exit_status(), 1);
    EXPECT_EQ(Fingerprint(dir), before) << "the second copy touched the data directory";
}

TEST(DirLock, ASecondCopyOnADirectoryInUseSaysSoAndEndsTouchingNothing) {
    ft::TempLeague league({}, {}, ScenarioSetup());
    WriteScenarioLeague(league);
    ft::Session first(league.options());
    ASSERT_TRUE(first.screen().shows("Roster Maint."));
    const std::string before = Fingerprint(league.dir());

    ft::Session second(league.options());
    ExpectRefusedAndUntouched(second, league.dir(), before);

    // The first copy goes on as if nothing had happened, and still owns it.
    first.type('R', 'A', key::Enter, "Dan", key::Enter, "Dyer", key::Enter, key::Enter, key::Enter, key::Esc);
    first.screen();
    EXPECT_EQ(league.members().size(), 4u);
    EXPECT_TRUE(dir_lock_in_use(league.datapath()));
}

TEST(DirLock, TheSameDirectoryByAnotherNameIsTheSameDirectory) {
    ft::TempLeague league({}, {}, ScenarioSetup());
    WriteScenarioLeague(league);
    ft::Session first(league.options());
    ASSERT_TRUE(first.screen().shows("Roster Maint."));
    const std::string before = Fingerprint(league.dir());

    // A second copy started elsewhere whose set-up file names the league by
    // its full path, and one that reaches it through a link.
    ft::TempDir elsewhere;
    std::filesystem::create_directory_symlink(league.dir(), elsewhere / "link");
    for (const std::string& path : {league.dir().string() + "/", (elsewhere / "link").string() + "/"}) {
        SCOPED_TRACE(path);
        ft::LeagueSetup setup;
        setup.datafilepath = path;
        ft::write_file(elsewhere / "FRLSETUP.DAT", ft::setup_line(setup));
        ft::SessionOptions o;
        o.dir = elsewhere.path();
        ft::Session second(o);
        ExpectRefusedAndUntouched(second, league.dir(), before);
    }
}

TEST(DirLock, TheLockGoesWithTheCopyHoweverItEnds) {
    ft::TempLeague league({}, {}, ScenarioSetup());
    WriteScenarioLeague(league);
    {
        ft::Session first(league.options());
        first.screen();
        first.type(key::Esc, 'Y');
        EXPECT_EQ(first.exit_status(), 0);
    }
    EXPECT_FALSE(dir_lock_in_use(league.datapath())) << "an ended copy still holds the directory";
    {
        ft::Session killed(league.options());
        killed.screen();
        EXPECT_TRUE(dir_lock_in_use(league.datapath()));
    }   // killed with SIGKILL here
    EXPECT_FALSE(dir_lock_in_use(league.datapath())) << "a killed copy still holds the directory";
    {
        ft::Session hung_up(league.options());
        hung_up.screen();
        hung_up.hangup();
        EXPECT_FALSE(hung_up.running());
    }
    EXPECT_FALSE(dir_lock_in_use(league.datapath()));
    ft::Session next(league.options());
    EXPECT_TRUE(next.screen().shows("Roster Maint.")) << next.screen().dump();
}

TEST(DirLock, MovingOntoADirectoryInUseIsRefusedAndTheOldOneKept) {
    ft::TempLeague mine, theirs, free_one;
    ft::Session other(theirs.options());   // another copy works in `theirs`
    ASSERT_TRUE(other.screen().shows("Roster Maint."));

    const std::string a = mine.datapath(), b = theirs.datapath(), c = free_one.datapath();
    ft::Session app(
        [a, b, c] {
            InitColors();
            if (dir_lock_acquire(a) != DirLock::Held) kit::terminal().exit_program(10);
            const bool to_theirs = dir_lock_switch(b);
            if (!to_theirs) Error(kDataInUseOnSwitch, 30, 1);   // as the data-path dialog says it
            prints(0, 0, 0x07, to_theirs ? "moved" : "kept");
            prints(1, 0, 0x07, dir_lock_held().c_str());
            getxch();
            const bool to_free = dir_lock_switch(c);
            prints(0, 0, 0x07, to_free ? "moved" : "kept ");
            prints(1, 0, 0x07, dir_lock_held().c_str());
            getxch();
            // The directory held, by another name: nothing to move.
            prints(0, 0, 0x07, dir_lock_switch(c + "./") ? "same " : "other");
            getxch();
        },
        mine.options());
    const ft::Screen& s = app.screen();
    EXPECT_EQ(app.shown_for(kDataInUseOnSwitch), 3000);
    EXPECT_EQ(s.text(0, 0, 4), "kept");
    EXPECT_EQ(s.text(1, 0, static_cast<int>(a.size())), a);
    EXPECT_TRUE(dir_lock_in_use(a));
    app.type(key::Enter);
    EXPECT_EQ(app.screen().text(0, 0, 5), "moved");
    EXPECT_EQ(app.screen().text(1, 0, static_cast<int>(c.size())), c);
    EXPECT_FALSE(dir_lock_in_use(a)) << "the old directory is still held";
    EXPECT_TRUE(dir_lock_in_use(c));
    app.type(key::Enter);
    EXPECT_EQ(app.screen().text(0, 0, 5), "same ");
    EXPECT_TRUE(dir_lock_in_use(c));
    EXPECT_TRUE(dir_lock_in_use(b)) << "the other copy lost its lock";
}

// A directory this user may write and search but not list (0733 to all but
// its owner) cannot be opened to lock it: the lock file inside it serves, and
// a second copy is refused as on any other directory. Root lists every
// directory, so as root the copies run as nobody.
TEST(DirLock, ADirectoryThatCannotBeListedIsLockedThroughItsLockFile) {
    ft::TempLeague league({}, {}, ScenarioSetup(0));
    WriteScenarioLeague(league);
    const bool root = ::geteuid() == 0;
    for (const auto& e : std::filesystem::directory_iterator(league.dir()))
        std::filesystem::permissions(e.path(), std::filesystem::perms(0666));
    ::chmod(league.dir().c_str(), root ? 0733 : 0333);
    auto as_user = [root] {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        fairlog_main();
    };
    {
        ft::Session first(as_user, league.options());
        ASSERT_TRUE(first.screen().shows("Roster Maint.")) << first.screen().dump();
        ft::Session second(as_user, league.options());
        second.screen();
        EXPECT_EQ(second.shown_for(kDataInUseAtStart), 3000);
        EXPECT_EQ(second.exit_status(), 1);
        first.type(key::Esc, 'Y');
        EXPECT_EQ(first.exit_status(), 0);
    }
    ::chmod(league.dir().c_str(), 0755);
}

// A directory that exists and cannot be locked at all (one this user may
// only search: neither open it nor make the lock file in it) is refused with
// a message: no copy could tell whether another works in it.
TEST(DirLock, ADirectoryThatCannotBeLockedAtAllIsRefused) {
    ft::TempLeague league({}, {}, ScenarioSetup(0));
    WriteScenarioLeague(league);
    const bool root = ::geteuid() == 0;
    const std::string before = Fingerprint(league.dir());
    ::chmod(league.dir().c_str(), root ? 0711 : 0100);
    {
        ft::Session app(
            [root] {
                if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
                fairlog_main();
            },
            league.options());
        app.screen();
        EXPECT_EQ(app.shown_for(kDataNotLockable), 3000);
        EXPECT_EQ(app.exit_status(), 1);
    }
    ::chmod(league.dir().c_str(), 0755);
    EXPECT_EQ(Fingerprint(league.dir()), before);
}

TEST(DirLock, ADirectoryThatCannotBeLockedIsNobodysAndStopsNothing) {
    EXPECT_EQ(dir_lock_acquire("/no/such/directory/"), DirLock::NoLock);
    EXPECT_EQ(dir_lock_held(), "");
    EXPECT_FALSE(dir_lock_in_use("/no/such/directory/"));
}

}  // namespace
}  // namespace reliab
