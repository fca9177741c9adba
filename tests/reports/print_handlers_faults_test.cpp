// Printers that give out while a report is on its way: a command that fails or
// ends early, a full device or disk, a printer that goes away between the test
// and the printing, a reader that hangs up part way. The program says so, goes
// on, and what was printed before stays printed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "courses/rank_course.h"
#include "sys/file_io.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "kit/kit.h"
#include "kit/printer.h"
#include "reports/rank_handlers.h"
#include "report_fixtures.h"
#include "data/reports/rankings.h"
#include "data/reports/rosters.h"
#include "roster/roster_print.h"
#include "ui/attributes.h"
#include "ui/settings.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;

constexpr const char* kFault = "Printer fault detected... check printer";
constexpr const char* kFauld = "Printer fauld detected... check printer";

// Runs a handler and ends the child with 0 when it came back with every window
// it opened closed again.
void RunHandler(void (*handler)(), int diag_flg = 0) {
    InitColors();
    ReadMemberFile();
    ReadCourseFile();
    settings.diag_flg = diag_flg;
    handler();
    kit::terminal().exit_program(whandle() == 0 ? 0 : 1);
}

std::vector<member_rec> Players(int n) {
    std::vector<member_rec> players;
    for (int i = 1; i <= n; ++i) {
        char last[24];
        std::snprintf(last, sizeof last, "P%05d", i);
        players.push_back(member(i, "First", last, 1, 0.5f, 3));
    }
    return players;
}

ft::SessionOptions WithPrinter(const ft::TempLeague& tmp, const std::string& fairprn) {
    ft::SessionOptions o = tmp.options();
    o.env.push_back({"FAIRPRN", fairprn});
    return o;
}

TEST(PrintFaults, ACommandThatFailsIsReportedAfterItHasTheWholeReport) {
    ft::TempLeague tmp({member(1, "Adam", "Smith")});
    Session app([] { RunHandler(PointsList); }, WithPrinter(tmp, "|cat > out; exit 3"));
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for(kFault), 3000);
    EXPECT_EQ(tmp.bytes("out"),
              reports::rank_list_text(fixtures::league_of({member(1, "Adam", "Smith")}), 0, "The Fairlog"));
}

TEST(PrintFaults, ACommandThatEndsEarlyNeverHangsTheProgram) {
    const std::vector<member_rec> players = Players(2000);   // more than a pipe holds
    ft::TempLeague tmp(players);
    // Failing without reading a byte: reported.
    {
        Session app([] { RunHandler(AverageList); }, WithPrinter(tmp, "|false"));
        app.type(key::Enter);
        EXPECT_EQ(app.exit_status(), 0);
        EXPECT_EQ(app.shown_for(kFault), 3000);
    }
    // Taking what it wants and succeeding: the command's own choice, no message.
    {
        Session app([] { RunHandler(FullRoster); }, WithPrinter(tmp, "|head -c 10 > out"));
        app.type(key::Enter);
        EXPECT_EQ(app.exit_status(), 0);
        EXPECT_EQ(app.shown_for(kFauld), 0);
        EXPECT_EQ(tmp.bytes("out"), "\r\n\r\n      ");
    }
}

TEST(PrintFaults, AFullDeviceIsReportedOnceTheDiagnosticWindowHasGone) {
    ft::TempLeague tmp({member(1, "Adam", "Smith"), member(2, "Bob", "Smith")});
    Session app([] { RunHandler(FullRoster, 1); }, WithPrinter(tmp, "/dev/full"));
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for(kFauld), 2000);
    for (const ft::Frame& f : app.frames()) {
        if (f.screen.shows(kFauld)) {
            EXPECT_FALSE(f.screen.shows("Diagnostic Window"));
        }
    }
}

TEST(PrintFaults, AFullDiskKeepsWhatWasPrintedBeforeIt) {
    const std::vector<member_rec> players = Players(6000);   // more than one piece to a file
    ft::TempLeague tmp(players);
    tmp.write("FAIRLOG.PRN", "earlier\r\n\f");
    Session app(
        [] {
            file_io::file_faults::clear();
            // The first piece goes out, the second finds the disk full.
            file_io::file_faults::fail_nth(file_io::Op::Write, 2, ENOSPC);
            RunHandler(FullRoster);
        },
        tmp);
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for(kFauld), 2000);
    const std::string report = reports::roster_text(fixtures::league_of(players), 0, "The Fairlog");
    ASSERT_GT(report.size(), printer::kFilePiece);
    EXPECT_EQ(tmp.bytes("FAIRLOG.PRN"), "earlier\r\n\f" + report.substr(0, printer::kFilePiece));
}

TEST(PrintFaults, APrinterGoneBetweenTheTestAndEnterIsReported) {
    ft::TempLeague tmp({}, {ft::course("North Nine", 35.5f)});
    std::filesystem::create_directory(tmp / "spool");
    Session app([] { RunHandler(RankCourse); }, WithPrinter(tmp, (tmp / "spool" / "lp").string()));
    ASSERT_TRUE(app.screen().shows("Press <ENTER> to begin printing")) << app.screen().dump();
    std::filesystem::remove_all(tmp / "spool");
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for(kFault), 3000);
    EXPECT_FALSE(std::filesystem::exists(tmp / "spool"));
}

// A named pipe standing for the printer device, whose reader hangs up after
// the first bytes: the program is told so by the failed write, not killed.
TEST(PrintFaults, AReaderThatHangsUpPartWayIsReported) {
    const std::vector<member_rec> players = Players(2000);
    ft::TempLeague tmp(players);
    const std::filesystem::path fifo = tmp / "lp.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Session app([] { RunHandler(FullRoster); }, WithPrinter(tmp, fifo.string()));
    ASSERT_TRUE(app.screen().shows("Press <ENTER> to begin printing")) << app.screen().dump();
    // Opened after the child started, so only this process holds the reader.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    app.type(key::Enter);
    // Until the program opens its end, the pipe reads as ended: wait for bytes.
    ssize_t got = 0;
    char first[100];
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got <= 0 && std::chrono::steady_clock::now() < give_up) {
        got = ::read(reader, first, sizeof first);
        if (got <= 0) ::usleep(1000);
    }
    EXPECT_GT(got, 0);
    ::close(reader);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for(kFauld), 2000);
}

}  // namespace
