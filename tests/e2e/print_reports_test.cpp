// The built program in a real terminal printing to the printer FAIRPRN names:
// the full roster lands in a file byte for byte, and a ranking shows its "Now
// printing" notice for as long as the printer command takes the report.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "../pdf/pdf_fixture.h"
#include "support/league_fixture.h"
#include "ui/league.h"
#include "support/session.h"
#include "support/tmux.h"

namespace {

using namespace std::chrono_literals;
using ft::member;

// Shown once the menus are up; both tests wait for it before sending a key, so no keystroke goes
// to a program that is still starting.
constexpr const char* kMenusUp = "Add Players, Print Rosters or Histories";
// Must be on screen before Enter is sent, and gone again once the job is under way or done, so the
// tests look for both its arrival and its absence.
constexpr const char* kPrompt = "Press <ENTER> to begin printing... <ESC> to abort";

class PrintReports : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so a machine without tmux reports
    // these tests as skipped, not failed.
    void SetUp() override {
        if (!ft::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    }
};

// Adams is not a league member.
const std::vector<member_rec> kThree = {member(7, "Carl", "Adams", 0, -0.5f, 4),
                                        member(1234, "John", "Smith", 1, 3.5f, 12),
                                        member(56789, "Al", "Young", 1, 0.0f, 20)};

TEST_F(PrintReports, TheFullRosterReachesThePrinterFileByteForByte) {
    ft::TempLeague league(kThree);   // diagnostics on, as the defaults have it
    const std::filesystem::path printer = league / "printer.out";
    ft::TmuxOptions options;
    options.dir = league.dir();
    // A plain path makes the printer a file. The ranking test below starts the value with '|'
    // instead, which makes it a shell command fed with the report.
    options.env = {{"FAIRPRN", printer.string()}};
    ft::TmuxSession tmux(options);
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for(kMenusUp, 20s)) << tmux.dump();

    tmux.keys({"R"});
    ASSERT_TRUE(tmux.wait_for("Full Roster")) << tmux.dump();
    tmux.keys({"F"});
    ASSERT_TRUE(tmux.wait_for(kPrompt)) << tmux.dump();
    EXPECT_TRUE(tmux.wait_for(" Position paper in printer ")) << tmux.dump();
    // Opening the prompt must not touch the printer: the file may appear only after Enter, so an
    // abort with Esc could leave nothing behind.
    EXPECT_FALSE(std::filesystem::exists(printer));
    tmux.keys({"Enter"});

    // Lines end in CR LF and the job ends in a form feed. Names run in alphabetical order, and the
    // average carries its sign even at zero: -0.5 prints as -0.50, 3.5 as +3.50 and 0 as +0.00.
    const std::string expected =
        "\r\n\r\n          The Fairlog - Full Roster\r\n\r\n\r\n"
        "          Name                   Player #  Points  Avg\r\n\r\n"
        "Adams, Carl                             7    4   -0.50\r\n"
        "Smith, John                          1234   12   +3.50\r\n"
        "Young, Al                           56789   20   +0.00\r\n"
        "\f";
    // The file can be seen half written, so the whole text is polled for; a single read right
    // after Enter could catch an empty or partial report.
    EXPECT_TRUE(tmux.wait_until([&] { return ft::read_file(printer) == expected; }))
        << ft::read_file(printer);
    // Back at the menu, the prompt gone.
    EXPECT_TRUE(tmux.wait_until([&] { return tmux.dump().find(kPrompt) == std::string::npos; }))
        << tmux.dump();
    // The first Escape closes the pull-down, the second leaves the bar and raises the exit
    // question.
    tmux.keys({"Escape", "Escape"});
    ASSERT_TRUE(tmux.wait_for("Confirm Exit")) << tmux.dump();
    tmux.keys({"Y"});
    EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
    // One job: the roster once.
    EXPECT_EQ(ft::read_file(printer), expected);
}

TEST_F(PrintReports, ARankingShowsItsNoticeUntilThePrinterHasTakenIt) {
    ft::TempLeague league(kThree);
    const std::filesystem::path out = league / "ranking.out";
    // Only the existence of this file counts. cat copies the report until the program closes its
    // end of the pipe, then the loop keeps the shell alive until the file appears, so the test
    // decides when the printer command ends.
    const std::filesystem::path go = league / "go";
    // A printer command that keeps the job open until the test lets it end.
    const std::string command = "|cat > '" + out.string() + "'; while [ ! -e '" + go.string() +
                                "' ]; do sleep 0.05; done";
    ft::TmuxOptions options;
    options.dir = league.dir();
    options.env = {{"FAIRPRN", command}};
    ft::TmuxSession tmux(options);
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for(kMenusUp, 20s)) << tmux.dump();

    tmux.keys({"L"});
    ASSERT_TRUE(tmux.wait_for("Points List")) << tmux.dump();
    tmux.keys({"P"});
    ASSERT_TRUE(tmux.wait_for(kPrompt)) << tmux.dump();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("Now printing the points ranking data")) << tmux.dump();
    // The notice takes the place of the prompt; the two are never to be seen together.
    EXPECT_EQ(tmux.dump().find(kPrompt), std::string::npos) << tmux.dump();
    // Empty is enough, as the loop tests with -e. The shell notices it at its next turn, about
    // 0.05 s later at most, and exits.
    ft::write_file(go, "");
    EXPECT_TRUE(tmux.wait_until(
        [&] { return tmux.dump().find("Now printing the points ranking data") == std::string::npos; }))
        << tmux.dump();
    // Read once without polling: the notice goes only after the command has ended, and by then cat
    // has written everything. Order is by points, highest first (20, 12, 4), the reverse of the
    // roster's order here. The star follows the member flag, 1 for Young and Smith; Adams has 0
    // and gets a blank in that column.
    EXPECT_EQ(ft::read_file(out),
              "                The Fairlog - Points Ranking\r\n"
              "                              * Denotes League Member\r\n\r\n"
              "          Name                   Player #  Points   Avg\r\n\r\n"
              "Young, Al                           56789   20    +0.00 *\r\n"
              "Smith, John                          1234   12    +3.50 *\r\n"
              "Adams, Carl                             7    4    -0.50  \r\n"
              "\f");
    EXPECT_TRUE(tmux.running());
}

// A PDF report is begun only with its font: fontconfig pointed at a font set
// without DejaVu Sans Mono, the ranking is refused before its paper prompt
// with the font's name and package, and nothing is written; with the font,
// the same ranking is a PDF set in it, each page footed with its number.
TEST_F(PrintReports, APdfReportNeedsItsFontAndIsFootedWithItsPage) {
    ft::TempLeague league(kThree);
    const std::filesystem::path pdfs = league / "pdfs";
    std::filesystem::create_directory(pdfs);
    ft::write_file(league / "fonts.conf", "<fontconfig></fontconfig>\n");
    constexpr const char* kNoFont = "PDF needs the font DejaVu Sans Mono (fonts-dejavu-core)";
    for (const bool font : {false, true}) {
        SCOPED_TRACE(font ? "with the font" : "without the font");
        ft::TmuxOptions options;
        options.dir = league.dir();
        options.env = {{"FAIRPRN", "pdf:" + pdfs.string()}};
        if (!font) options.env.push_back({"FONTCONFIG_FILE", (league / "fonts.conf").string()});
        ft::TmuxSession tmux(options);
        ASSERT_TRUE(tmux.started());
        ASSERT_TRUE(tmux.wait_for(kMenusUp, 20s)) << tmux.dump();
        tmux.keys({"L"});
        ASSERT_TRUE(tmux.wait_for("Points List")) << tmux.dump();
        tmux.keys({"P"});
        if (!font) {
            ASSERT_TRUE(tmux.wait_for(kNoFont)) << tmux.dump();
            // 55 characters: the message window one column wider than its
            // 54, the text whole between its sides.
            const std::vector<std::string> rows = tmux.lines();
            ASSERT_GE(rows.size(), 18u);
            EXPECT_NE(rows[16].find(std::string("\u2551") + kNoFont + "\u2551"), std::string::npos) << tmux.dump();
            EXPECT_TRUE(tmux.wait_until([&] { return tmux.dump().find(kNoFont) == std::string::npos; }))
                << tmux.dump();
            EXPECT_EQ(tmux.dump().find(kPrompt), std::string::npos);
            EXPECT_TRUE(std::filesystem::is_empty(pdfs));
            continue;
        }
        ASSERT_TRUE(tmux.wait_for(kPrompt)) << tmux.dump();
        tmux.keys({"Enter"});
        ASSERT_TRUE(tmux.wait_for("Report saved as ")) << tmux.dump();
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(pdfs), std::filesystem::directory_iterator()), 1);
        const std::filesystem::path pdf = std::filesystem::directory_iterator(pdfs)->path();
        EXPECT_TRUE(tmux.wait_for(pdf.filename().string())) << tmux.dump();
        const std::string fonts = pdftest::run("pdffonts " + pdftest::quoted(pdf));
        EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
        const std::string text = pdftest::run("pdftotext -layout " + pdftest::quoted(pdf) + " -");
        EXPECT_NE(text.find("Young, Al"), std::string::npos) << text;
        EXPECT_NE(text.find("page 1 of 1"), std::string::npos) << text;
        EXPECT_NE(text.find("Printed "), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(league / "FAIRLOG.PRN"));
}

}  // namespace
