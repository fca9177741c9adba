// Terminal faults, with the built program in a real terminal (tmux): a window
// shrunk to 40 x 10 and back in the middle of a form, a locale that is not
// UTF-8 (or not there at all), a TERM nobody knows, and the terminal closed
// (SIGHUP) in the middle of a dialog. No crash, nothing lost, and where a
// terminal is left it is given back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <string>
#include <vector>

#include "sys/dir_lock.h"
#include "league_state.h"
#include "scenario.h"
#include "support/league_fixture.h"
#include "support/tmux.h"

namespace reliab {
namespace {

using std::chrono::milliseconds;

constexpr const char* kMenusUp = "Add Players, Print Rosters or Histories";

class TerminalFaults : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ft::tmux_available()) GTEST_SKIP() << "tmux is not installed";
        league_ = std::make_unique<ft::TempLeague>(std::vector<member_rec>{}, std::vector<course_rec>{},
                                                   ScenarioSetup(0));
        WriteScenarioLeague(*league_);
        before_ = ReadDir(league_->dir());
    }
    ft::TmuxOptions Options() const {
        ft::TmuxOptions o;
        o.dir = league_->dir();
        return o;
    }
    // Nothing of the league changed, and nothing was left beside it.
    void ExpectLeagueAsBefore() const {
        DirState now = ReadDir(league_->dir());
        now.erase("FAIRLOG.HLP");
        DirState was = before_;
        was.erase("FAIRLOG.HLP");
        EXPECT_EQ(now, was);
    }
    std::unique_ptr<ft::TempLeague> league_;
    DirState before_;
};

TEST_F(TerminalFaults, AFormShrunkTo40By10AndBackKeepsWhatWasTyped) {
    ft::TmuxSession tmux(Options());
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    tmux.type("RA");
    ASSERT_TRUE(tmux.wait_for("Player I.D. Number")) << tmux.dump();
    tmux.keys({"Enter"});
    tmux.type("Da");
    ASSERT_TRUE(tmux.wait_for(": Da")) << tmux.dump();

    tmux.resize(40, 10);
    ASSERT_TRUE(tmux.wait_until([&] { return !tmux.wait_for("Player I.D.", milliseconds(0)); }))
        << "the form still shows at 40 x 10:\n" << tmux.dump();
    tmux.resize(80, 25);
    ASSERT_TRUE(tmux.wait_for(": Da")) << "the form came back without its text:\n" << tmux.dump();

    // The form goes on from where it was: the player is stored whole.
    tmux.type("n");
    tmux.keys({"Enter"});
    tmux.type("Dyer");
    tmux.keys({"Enter", "Enter", "Enter"});
    ASSERT_TRUE(tmux.wait_for("005")) << tmux.dump();
    tmux.keys({"Escape"});
    ASSERT_TRUE(tmux.wait_until([&] { return league_->members().size() == 4; })) << tmux.dump();
    EXPECT_EQ(ft::describe(league_->members()[3]).find("\"Dan\" \"Dyer\"") != std::string::npos, true)
        << ft::describe(league_->members()[3]);
    tmux.keys({"Escape", "Escape", "Y"});
    EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
}

TEST_F(TerminalFaults, LocalesThatAreNotUtf8OrNotThereStillWork) {
    for (const char* locale : {"C", "POSIX", "xx_XX.NO-SUCH-CODESET"}) {
        SCOPED_TRACE(locale);
        ft::TmuxOptions o = Options();
        o.locale = locale;
        ft::TmuxSession tmux(o);
        ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
        tmux.type("LP");
        ASSERT_TRUE(tmux.wait_for("Press <ENTER> to begin printing")) << tmux.dump();
        tmux.keys({"Enter"});
        ASSERT_TRUE(tmux.wait_until([&] { return !league_->bytes("FAIRLOG.PRN").empty(); })) << tmux.dump();
        tmux.keys({"Escape", "Escape", "Y"});
        EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
        // The terminal is the shell's again: nothing of the program's screen.
        EXPECT_FALSE(tmux.wait_for("Roster Maint.", milliseconds(0))) << tmux.dump();
        std::filesystem::remove(league_->dir() / "FAIRLOG.PRN");
    }
    ExpectLeagueAsBefore();
}

TEST_F(TerminalFaults, AnUnknownTerminalIsToldAndNothingIsTouched) {
    // Run straight from a shell: what it says goes to a file read back here.
    const std::string out = (league_->dir() / ".." / (league_->dir().filename().string() + ".out")).string();
    const std::string command = "cd '" + league_->dir().string() + "' && TERM=no-such-terminal '" +
                                FAIRLOG_BINARY + "' < /dev/null > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ft::read_file(out), "fairlog: cannot drive this terminal (TERM=no-such-terminal)\n");
    std::filesystem::remove(out);
    ExpectLeagueAsBefore();
    EXPECT_FALSE(dir_lock_in_use(league_->datapath()));
}

// A terminal without cursor addressing would show a blank screen and take
// keys blind: refused as one nobody knows.
TEST_F(TerminalFaults, ADumbTerminalIsRefusedLikeAnUnknownOne) {
    const std::string out = (league_->dir() / ".." / (league_->dir().filename().string() + ".out")).string();
    const std::string command = "cd '" + league_->dir().string() + "' && TERM=dumb '" + FAIRLOG_BINARY +
                                "' < /dev/null > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ft::read_file(out), "fairlog: cannot drive this terminal (TERM=dumb)\n");
    std::filesystem::remove(out);
    ExpectLeagueAsBefore();
}

// Standard input that has ended (a file, /dev/null) ends the program as a
// terminal that went away does, instead of reading nothing for ever. The
// timeout only stops a program that spins; it measures nothing.
TEST_F(TerminalFaults, StandardInputAtItsEndEndsTheProgram) {
    for (const char* input : {"/dev/null", "an-empty-file"}) {
        SCOPED_TRACE(input);
        const std::string in = std::string(input) == "/dev/null"
                                   ? std::string(input)
                                   : (league_->dir() / ".." / (league_->dir().filename().string() + ".in")).string();
        if (in != "/dev/null") ft::write_file(in, "");
        const std::string command = "cd '" + league_->dir().string() + "' && TERM=xterm timeout -s KILL 20 '" +
                                    FAIRLOG_BINARY + "' < '" + in + "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 128 + SIGKILL) << "still reading at the end of its input";
        EXPECT_NE(WEXITSTATUS(status), 124);
        if (in != "/dev/null") std::filesystem::remove(in);
        ExpectLeagueAsBefore();
        EXPECT_FALSE(dir_lock_in_use(league_->datapath()));
    }
}

// Each step's keys are typed once the screen shows what the step before led
// to: the test waits on the program's state, never on the clock (a busy
// machine only makes the waits longer), and every wait is bounded generously.
TEST_F(TerminalFaults, TheTerminalClosedInTheMiddleOfADialogLosesNothingStored) {
    constexpr auto kPatience = std::chrono::seconds(60);
    struct Step {
        const char* keys;      // '\r' for Enter
        const char* showing;   // what stands on screen once they are read
    };
    struct Dialog {
        const char* what;
        std::vector<Step> steps;
    } dialogs[] = {
        {"a card half entered", {{"S", " Select Player "}, {"\r", "Select course"}, {"\r", " Enter Course Score "}, {"5", "Score\u2551 5 \u2551"}}},
        {"teams being picked", {{"T", "Define a Team"}, {"D\r", "Now building team #"}}},
        {"a course being typed", {{"C", "Add a Course"}, {"A", " Add New Course "}, {"South", "South"}}},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.what);
        ft::TmuxSession tmux(Options());
        ASSERT_TRUE(tmux.wait_for(kMenusUp, kPatience)) << tmux.dump();
        for (const Step& step : d.steps) {
            for (const char* k = step.keys; *k; ++k) {
                if (*k == '\r')
                    tmux.keys({"Enter"});
                else
                    tmux.type(std::string(1, *k));
            }
            ASSERT_TRUE(tmux.wait_for(step.showing, kPatience)) << step.keys << "\n" << tmux.dump();
        }
        tmux.signal(SIGHUP);
        const auto status = tmux.wait_for_exit(kPatience);
        ASSERT_TRUE(status.has_value()) << "still running after the hang-up:\n" << tmux.dump();
        EXPECT_NE(*status, 128 + SIGSEGV);
        EXPECT_NE(*status, 128 + SIGABRT);
        ExpectLeagueAsBefore();
        EXPECT_FALSE(dir_lock_in_use(league_->datapath())) << "the directory is still held";
    }
    // And the next start finds the league whole.
    ft::TmuxSession again(Options());
    EXPECT_TRUE(again.wait_for(kMenusUp, kPatience)) << again.dump();
}

}  // namespace
}  // namespace reliab
