// The program in a real terminal: what it draws arrives there as the PC would
// show it (line characters, colours), a resize never loses the screen, the
// mouse reaches the menus, and the terminal is given back on the way out.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "support/league_fixture.h"
#include "support/session.h"
#include "support/tmux.h"

namespace {

using std::chrono::milliseconds;
using Cells = std::vector<std::vector<ft::TmuxCell>>;

// A set-up file as the program writes it from its defaults, so that start-up
// goes straight to the menus.
constexpr const char* kSetup = "1 2 4 8 16  20  30 30 28 19 112 31 49  1  ./ The Fairlog~";
// The description of the bar's first entry: the menus are up.
constexpr const char* kMenusUp = "Add Players, Print Rosters or Histories";

const ft::TmuxCell& at(const Cells& cells, int row, int col) {
    static const ft::TmuxCell none{.ch = "(off the pane)"};
    if (row < 0 || row >= static_cast<int>(cells.size()) || col < 0 ||
        col >= static_cast<int>(cells[row].size()))
        return none;
    return cells[row][col];
}

class Terminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ft::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    }
    static ft::TmuxOptions options() { return {.files = {{"FRLSETUP.DAT", kSetup}}}; }
};

TEST_F(Terminal, LinesAndColoursReachTheTerminal) {
    ft::TmuxSession tmux(options());
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    Cells cells = tmux.cells();
    // Header in blue on cyan, menu bar in the border colours (yellow on
    // blue), the light-shade backdrop grey on blue, the status line blue on grey.
    EXPECT_EQ(at(cells, 0, 0).ch, "┌");
    EXPECT_EQ(at(cells, 0, 0).fg, 4);
    EXPECT_EQ(at(cells, 0, 0).bg, 6);
    EXPECT_EQ(at(cells, 4, 0).ch, "┌");
    EXPECT_EQ(at(cells, 4, 1).ch, "─");
    EXPECT_EQ(at(cells, 4, 0).fg, 11);
    EXPECT_EQ(at(cells, 4, 0).bg, 4);
    EXPECT_FALSE(at(cells, 4, 0).bold);
    EXPECT_EQ(at(cells, 12, 40).ch, "░");
    EXPECT_EQ(at(cells, 12, 40).fg, 7);
    EXPECT_EQ(at(cells, 12, 40).bg, 4);
    EXPECT_EQ(at(cells, 24, 30).ch, "P");
    EXPECT_EQ(at(cells, 24, 30).fg, 4);
    EXPECT_EQ(at(cells, 24, 30).bg, 7);
    EXPECT_EQ(at(cells, 24, 0).bg, 7);

    // A pull-down has a double border (type 1), yellow on blue.
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("╔")) << tmux.dump();
    cells = tmux.cells();
    EXPECT_EQ(at(cells, 6, 0).ch, "╔");
    EXPECT_EQ(at(cells, 6, 1).ch, "═");
    EXPECT_EQ(at(cells, 7, 0).ch, "║");
    EXPECT_EQ(at(cells, 6, 0).fg, 11);
    EXPECT_EQ(at(cells, 6, 0).bg, 4);

    // The sequences themselves: bright yellow and blue as the terminal got them.
    const std::string raw = tmux.capture_escapes();
    EXPECT_NE(raw.find("\x1b[93m"), std::string::npos);
    EXPECT_NE(raw.find("\x1b[44m"), std::string::npos);
}

TEST_F(Terminal, EightColourTerminalsShowBrightColoursBold) {
    ft::TmuxOptions o = options();
    o.term = "xterm";
    ft::TmuxSession tmux(o);
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    const Cells cells = tmux.cells();
    EXPECT_EQ(at(cells, 4, 0).fg, 3) << "yellow";
    EXPECT_EQ(at(cells, 4, 0).bg, 4) << "blue";
    EXPECT_TRUE(at(cells, 4, 0).bold);
    EXPECT_FALSE(at(cells, 12, 40).bold) << "grey is not bright";
}

TEST_F(Terminal, WithoutAUtf8LocaleLinesComeFromTheLineDrawingSet) {
    ft::TmuxOptions o = options();
    o.locale = "C";
    ft::TmuxSession tmux(o);
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("Add A Player")) << tmux.dump();
    const Cells cells = tmux.cells();
    EXPECT_EQ(at(cells, 4, 0).ch, "┌");
    EXPECT_EQ(at(cells, 4, 1).ch, "─");
    // Double lines have no line-set form: they become single ones.
    EXPECT_EQ(at(cells, 6, 0).ch, "┌");
    EXPECT_EQ(at(cells, 7, 0).ch, "│");
    EXPECT_EQ(at(cells, 12, 40).ch, "▒");
}

// A terminal that cannot show an accented letter shows its plain one:
// Bolanos, not Bola?os. In a UTF-8 locale the letter itself.
TEST_F(Terminal, WithoutAUtf8LocaleAnAccentedLetterShowsAsItsPlainOne) {
    for (const auto& [locale, shown] : {std::pair<const char*, const char*>{"C", "Bolanos, Ana"},
                                        {"C.UTF-8", "Bolaños, Ana"}}) {
        SCOPED_TRACE(locale);
        ft::TempLeague league({ft::member(2, "\x90mile", "\x8Fstr\x94m"), ft::member(1, "Ana", "Bola\xA4os")});
        ft::TmuxOptions o{.dir = league.dir()};
        o.locale = locale;
        ft::TmuxSession tmux(o);
        ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
        tmux.type("RD");
        ASSERT_TRUE(tmux.wait_for(shown)) << tmux.dump();
        EXPECT_TRUE(tmux.wait_for(std::string(locale) == "C" ? "Astrom, Emile" : "Åström, Émile", milliseconds(0)))
            << tmux.dump();
        EXPECT_FALSE(tmux.wait_for("?", milliseconds(0))) << tmux.dump();
        tmux.keys({"Escape"});
    }
}

TEST_F(Terminal, ATooSmallWindowAsksForMoreAndResizingBackKeepsTheScreen) {
    ft::TmuxSession tmux(options());
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("Add A Player")) << tmux.dump();
    const std::vector<std::string> before = tmux.lines();
    ASSERT_EQ(before.size(), 25u);

    tmux.resize(70, 20);
    ASSERT_TRUE(tmux.wait_for("at least 80 x 25")) << tmux.dump();
    tmux.type("x");   // typed at a screen that cannot be seen: dropped

    tmux.resize(90, 30);
    ASSERT_TRUE(tmux.wait_for("Add A Player")) << tmux.dump();
    const std::vector<std::string> after = tmux.lines();
    ASSERT_EQ(after.size(), 30u);
    for (int r = 0; r < 25; ++r) {
        if (r == 2) continue;   // the clock moves on
        EXPECT_EQ(after[r].substr(0, before[r].size()), before[r]) << "row " << r;
    }
    EXPECT_EQ(after[27].find_first_not_of(' '), std::string::npos) << tmux.dump();

    // Still in the pull-down: Esc closes it, and the program goes on.
    tmux.keys({"Escape"});
    EXPECT_TRUE(tmux.wait_until([&] { return !tmux.wait_for("Add A Player", milliseconds(0)); }))
        << tmux.dump();
    EXPECT_TRUE(tmux.running());
}

// The terminal hands curses only the cells that changed since the last frame:
// a pull-down opened, its bar moved down and back, and closed again must leave
// every cell, colours too, as it was; and after a resize every cell is shown.
TEST_F(Terminal, AFrameThatChangesBackLeavesEveryCellAsItWas) {
    ft::TmuxSession tmux(options());
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    const Cells before = tmux.cells();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("Add A Player")) << tmux.dump();
    const Cells open = tmux.cells();
    tmux.keys({"Down", "Down"});
    ASSERT_TRUE(tmux.wait_until([&] {
        const Cells now = tmux.cells();
        for (std::size_t r = 3; r < now.size() && r < open.size(); ++r)
            for (std::size_t c = 0; c < now[r].size() && c < open[r].size(); ++c)
                if (now[r][c].bg != open[r][c].bg) return true;
        return false;
    })) << tmux.dump();
    tmux.keys({"Up", "Up"});
    const auto same_as = [&](const Cells& want) {
        const Cells now = tmux.cells();
        if (now.size() != want.size()) return false;
        for (std::size_t r = 0; r < now.size(); ++r) {
            if (r == 2) continue;   // the clock moves on
            if (now[r].size() != want[r].size()) return false;
            for (std::size_t c = 0; c < now[r].size(); ++c) {
                const ft::TmuxCell& a = now[r][c];
                const ft::TmuxCell& b = want[r][c];
                if (a.ch != b.ch || a.fg != b.fg || a.bg != b.bg || a.bold != b.bold || a.reverse != b.reverse)
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(tmux.wait_until([&] { return same_as(open); })) << tmux.dump();
    tmux.keys({"Escape"});
    EXPECT_TRUE(tmux.wait_until([&] { return same_as(before); })) << tmux.dump();

    // A resize that stays large enough clears curses' copy: every cell is
    // handed over again, none is taken for already shown.
    tmux.resize(90, 30);
    EXPECT_TRUE(tmux.wait_until([&] {
        const Cells now = tmux.cells();
        if (now.size() < 25) return false;
        for (std::size_t r = 0; r < 25; ++r) {
            if (r == 2) continue;
            if (now[r].size() < before[r].size()) return false;
            for (std::size_t c = 0; c < before[r].size(); ++c)
                if (now[r][c].ch != before[r][c].ch || now[r][c].bg != before[r][c].bg) return false;
        }
        return true;
    })) << tmux.dump();
}

// The cursor keys arrive in either of their forms: ESC O B from a terminal
// whose keypad is in application mode (as the program asks), ESC [ B from
// terminals and multiplexers that ignore the mode. F1 likewise as ESC O P or
// ESC [ 11 ~.
TEST_F(Terminal, CursorKeysAndF1ArriveInEitherForm) {
    struct Form {
        const char* name;
        const char *up, *down, *right, *left, *f1;
    };
    for (const Form& f : {Form{"application", "\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD", "\x1bOP"},
                          Form{"normal", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[11~"}}) {
        SCOPED_TRACE(f.name);
        ft::TmuxSession tmux;   // a first start: the help file is written too
        ASSERT_TRUE(tmux.wait_for(kMenusUp, std::chrono::seconds(20))) << tmux.dump();
        tmux.keys({"Enter"});
        ASSERT_TRUE(tmux.wait_for("Add A Player")) << tmux.dump();
        // The bar is the grey row of the pull-down (rows 7 on).
        const auto bar_row = [&] {
            const Cells cells = tmux.cells();
            for (int r = 7; r < 20; ++r)
                if (at(cells, r, 5).bg == 7) return r;
            return -1;
        };
        const auto bar_moves_to = [&](int row) { return tmux.wait_until([&] { return bar_row() == row; }); };
        ASSERT_TRUE(bar_moves_to(7)) << tmux.dump();
        tmux.send_bytes(f.down);
        EXPECT_TRUE(bar_moves_to(8)) << tmux.dump();
        tmux.send_bytes(f.down);
        EXPECT_TRUE(bar_moves_to(9)) << tmux.dump();
        tmux.send_bytes(f.up);
        EXPECT_TRUE(bar_moves_to(8)) << tmux.dump();
        tmux.send_bytes(f.right);   // the next pull-down
        EXPECT_TRUE(tmux.wait_for("Define a Team")) << tmux.dump();
        tmux.send_bytes(f.left);
        EXPECT_TRUE(tmux.wait_for("Add A Player")) << tmux.dump();
        EXPECT_FALSE(tmux.wait_for("Define a Team", milliseconds(0))) << tmux.dump();
        tmux.send_bytes(f.f1);
        EXPECT_TRUE(tmux.wait_for("ADD A PLAYER")) << tmux.dump();
        EXPECT_TRUE(tmux.running());
    }
}

// A refused key is heard off the Linux console too: the terminal's bell
// rings (tmux raises its bell flag), and a terminal without a bell flashes.
// Keys the field takes ring nothing.
TEST_F(Terminal, ARefusedKeyRingsTheTerminalsBell) {
    ft::TmuxSession tmux;
    ASSERT_TRUE(tmux.wait_for(kMenusUp, std::chrono::seconds(20))) << tmux.dump();
    tmux.type("RA");
    ASSERT_TRUE(tmux.wait_for("Player I.D.")) << tmux.dump();
    tmux.type("12");
    ASSERT_TRUE(tmux.wait_for("Number : 12")) << tmux.dump();
    EXPECT_FALSE(tmux.bell_rang());
    tmux.type("x");   // the I.D. takes digits only
    EXPECT_TRUE(tmux.wait_until([&] { return tmux.bell_rang(); })) << tmux.dump();
}

TEST_F(Terminal, ATerminalWithoutABellFlashesForARefusedKey) {
    // xterm's entry without its bell: what curses has left is the flash.
    ft::TempDir terminfo;
    const std::string source = (terminfo / "nobell.src").string();
    ASSERT_EQ(std::system(("infocmp -x xterm-256color | sed -e '/^xterm/s/^[^|,]*/xterm-nobell/' "
                           "-e 's/\\bbel=^G, *//' > '" + source + "' && tic -x -o '" +
                           terminfo.path().string() + "' '" + source + "'").c_str()),
              0);
    ft::TmuxOptions o;
    o.term = "xterm-nobell";
    o.env = {{"TERMINFO", terminfo.path().string()}};
    ft::TmuxSession tmux(o);
    ASSERT_TRUE(tmux.wait_for(kMenusUp, std::chrono::seconds(20))) << tmux.dump();
    tmux.type("RA");
    ASSERT_TRUE(tmux.wait_for("Player I.D.")) << tmux.dump();
    const std::filesystem::path out = terminfo / "output";
    tmux.record_output(out);
    tmux.type("x");
    EXPECT_TRUE(tmux.wait_until([&] { return ft::read_file(out).find("\x1b[?5h") != std::string::npos; }))
        << ft::read_file(out);
    EXPECT_EQ(ft::read_file(out).find('\a'), std::string::npos);
    EXPECT_FALSE(tmux.bell_rang());
}

TEST_F(Terminal, ALeftClickPicksAMenuEntry) {
    ft::TmuxSession tmux(options());
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    tmux.click(5, 70);   // "Options" on the bar
    ASSERT_TRUE(tmux.wait_for("DOS Shell")) << tmux.dump();
}

TEST_F(Terminal, TheShellRunsOnThePlainTerminalAndTheScreenComesBack) {
    ft::TmuxOptions o = options();
    o.env = {{"SHELL", "/bin/sh"}, {"PS1", "shell> "}};
    ft::TmuxSession tmux(o);
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    tmux.type("O");
    ASSERT_TRUE(tmux.wait_for("DOS Shell")) << tmux.dump();
    tmux.type("D");
    // The notice stays on the plain terminal above the shell's prompt.
    ASSERT_TRUE(tmux.wait_for("shell> ")) << tmux.dump();
    EXPECT_TRUE(tmux.wait_for("Type 'EXIT' to return to Fairlog", milliseconds(0))) << tmux.dump();
    tmux.type("echo $((6*7))\n");
    ASSERT_TRUE(tmux.wait_for("42")) << tmux.dump();
    tmux.keys({"C-c"});   // the shell's, not a Ctrl-Break for Fairlog
    tmux.type("exit\n");
    // Back in the Options pull-down, redrawn whole.
    ASSERT_TRUE(tmux.wait_for("Set-up, DOS Shell, Exit program")) << tmux.dump();
    EXPECT_TRUE(tmux.wait_for("Roster Maint.", milliseconds(0))) << tmux.dump();
    EXPECT_FALSE(tmux.wait_for("shell> ", milliseconds(0))) << tmux.dump();
    EXPECT_TRUE(tmux.running());
}

TEST_F(Terminal, CtrlCEndsTheProgramAndGivesTheTerminalBack) {
    ft::TmuxSession tmux(options());
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    tmux.keys({"C-c"});
    EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
    // Back on the terminal's own screen: none of the program's drawing.
    EXPECT_FALSE(tmux.wait_for("Roster Maint.", milliseconds(0))) << tmux.dump();
}

TEST_F(Terminal, SigtermEndsTheProgramLikeCtrlBreak) {
    ft::TmuxSession tmux(options());
    ASSERT_TRUE(tmux.wait_for(kMenusUp)) << tmux.dump();
    tmux.signal(SIGTERM);
    EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
}

// A second copy on a directory in use says so on the screen, which vanishes
// with the program; the same line goes to standard error (written once the
// terminal has been given back), where the user can still read it.
TEST_F(Terminal, ASecondCopySaysSoOnStandardErrorToo) {
    ft::TempDir dir;
    ft::write_file(dir / "FRLSETUP.DAT", kSetup);
    ft::SessionOptions first_options;
    first_options.dir = dir.path();
    ft::Session first(first_options);   // holds the directory
    ASSERT_TRUE(first.screen().shows("Roster Maint."));

    ft::TmuxSession second({.dir = dir.path(),
                            .command = {"/bin/sh", "-c", std::string(FAIRLOG_BINARY) + " 2>stderr.txt"}});
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(second.wait_for("Another copy of Fairlog is using this data directory")) << second.dump();
    EXPECT_EQ(second.wait_for_exit(), 1) << second.dump();
    EXPECT_EQ(ft::read_file(dir / "stderr.txt"),
              "fairlog: Another copy of Fairlog is using this data directory (./)\n");
    EXPECT_TRUE(first.running());
}

}  // namespace
