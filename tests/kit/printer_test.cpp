// Where reports go (FAIRPRN), the printer-ready test over the three kinds of
// target, and each report reaching its target as one job, exactly as given.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "sys/file_io.h"
#include "kit/kit.h"
#include "kit/printer.h"
#include "support/session.h"

namespace {

using printer::Status;
using printer::Target;
using Kind = printer::Target::Kind;
using namespace std::chrono_literals;

Target File(const std::filesystem::path& p) { return {Kind::File, p.string()}; }
Target Command(const std::string& c) { return {Kind::Command, c}; }

TEST(PrinterTarget, FairprnNamesAFileADeviceOrACommand) {
    struct Case {
        const char* fairprn;
        Kind kind;
        const char* where;
    };
    // Unset and empty both mean the default file in the given directory. A leading bar selects a
    // command and is dropped from it; other values are paths taken as they stand, so "report.txt"
    // is not joined to the directory.
    const Case cases[] = {
        {nullptr, Kind::File, "/srv/league/FAIRLOG.PRN"},
        {"", Kind::File, "/srv/league/FAIRLOG.PRN"},
        {"/dev/usb/lp0", Kind::File, "/dev/usb/lp0"},
        {"report.txt", Kind::File, "report.txt"},
        {"|lp", Kind::Command, "lp"},
        {"|lp -d office", Kind::Command, "lp -d office"},
    };
    for (const Case& c : cases) {
        const Target t = printer::TargetFor(c.fairprn, "/srv/league/");
        EXPECT_EQ(t.kind, c.kind) << (c.fairprn ? c.fairprn : "(unset)");
        EXPECT_EQ(t.where, c.where);
    }
    EXPECT_EQ(printer::TargetFor(nullptr, "./").where, "./FAIRLOG.PRN");
}

TEST(CheckPrinter, FileTargetsAreReadyWhenTheyCanBeWritten) {
    ft::TempDir dir;
    // A printer file not made yet is ready, and the test does not make it.
    EXPECT_EQ(printer::CheckTarget(File(dir / "FAIRLOG.PRN")), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "FAIRLOG.PRN"));
    // Existing contents must survive the check: a test that opened the file with truncation would
    // lose the reports already in it.
    ft::write_file(dir / "FAIRLOG.PRN", "old");
    EXPECT_EQ(printer::CheckTarget(File(dir / "FAIRLOG.PRN")), 0);
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.PRN"), "old");
    EXPECT_EQ(printer::CheckTarget(File("/dev/null")), 0);

    EXPECT_EQ(printer::CheckTarget(File(dir.path())), 1);   // a directory
    // A missing file is ready, but a missing directory is not, as the file could not be made
    // there.
    EXPECT_EQ(printer::CheckTarget(File(dir / "missing" / "FAIRLOG.PRN")), 1);
    EXPECT_EQ(printer::CheckTarget(File("")), 1);
    if (::geteuid() != 0) {   // root may write anything
        ft::write_file(dir / "locked.prn", "");
        ::chmod((dir / "locked.prn").c_str(), 0444);
        EXPECT_EQ(printer::CheckTarget(File(dir / "locked.prn")), 1);
    }
}

TEST(CheckPrinter, AFifoIsReadyOnlyWithSomeoneReading) {
    ft::TempDir dir;
    const auto fifo = dir / "lp0";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody reading: a printer that is off. The test must not block.
    EXPECT_EQ(printer::CheckTarget(File(fifo)), 1);
    // O_NONBLOCK lets the read end open at once although nobody writes; a plain open would wait
    // for a writer and hang the test. The descriptor stays open over the next check because it is
    // the FIFO's one reader.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(printer::CheckTarget(File(fifo)), 0);
    ::close(reader);
}

TEST(CheckPrinter, CommandTargetsAreReadyWhenTheirProgramIsFound) {
    EXPECT_EQ(printer::CheckTarget(Command("cat")), 0);
    // Blanks around the command and its arguments do not matter to the search. A path is looked up
    // as given, and a leading assignment such as LANG=C is passed over to reach the program's
    // name.
    EXPECT_EQ(printer::CheckTarget(Command("  cat -u  ")), 0);
    EXPECT_EQ(printer::CheckTarget(Command("/bin/sh -c 'cat'")), 0);
    EXPECT_EQ(printer::CheckTarget(Command("LANG=C cat")), 0);
    EXPECT_EQ(printer::CheckTarget(Command("fairlog-no-such-printer -d x")), 1);
    EXPECT_EQ(printer::CheckTarget(Command("/nonexistent/lp")), 1);
    EXPECT_EQ(printer::CheckTarget(Command("")), 1);
    EXPECT_EQ(printer::CheckTarget(Command("   ")), 1);
}

TEST(PrinterJob, AFileGetsEachReportAppendedExactly) {
    ft::TempDir dir;
    const Target t = File(dir / "FAIRLOG.PRN");
    const std::string first = "The Fairlog - Full Roster\r\n\r\n\f";
    const std::string second(10000, 'x');   // more than one piece
    EXPECT_EQ(printer::Send(t, first), Status::Ok);
    EXPECT_EQ(printer::Send(t, second + "\r\n\f"), Status::Ok);
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.PRN"), first + second + "\r\n\f");
}

TEST(PrinterJob, ACommandRunsOncePerReportAndGetsItOnItsInput) {
    ft::TempDir dir;
    const std::string out = (dir / "out").string(), runs = (dir / "runs").string();
    // The two redirections tell one run from several: ">" starts the output afresh at each run,
    // while ">>" adds a line per run. A command started for every write would leave many "run"
    // lines.
    const Target t = Command("cat > '" + out + "'; echo run >> '" + runs + "'");
    {
        printer::Job job(t);
        ASSERT_TRUE(job.ok());
        for (int line = 0; line < 200; ++line)
            EXPECT_TRUE(job.write("Player line " + std::to_string(line) + "\r\n"));
        EXPECT_TRUE(job.write("\f"));
        // The job must be finished before the files are read, since the command writes them while
        // it runs and adds its "run" line only after its input has ended.
        EXPECT_EQ(job.finish(), Status::Ok);
    }
    std::string expected;
    for (int line = 0; line < 200; ++line) expected += "Player line " + std::to_string(line) + "\r\n";
    EXPECT_EQ(ft::read_file(out), expected + "\f");
    EXPECT_EQ(ft::read_file(runs), "run\n");
}

TEST(PrinterJob, ACommandThatFailsIsReportedAndNeverHangs) {
    const std::string report(1 << 20, 'r');   // far more than a pipe holds
    EXPECT_EQ(printer::Send(Command("exit 3"), report), Status::CommandFailed);
    // The missing program counts as a command that failed, not as a target that could not be
    // opened; the empty command below gives OpenFailed instead.
    EXPECT_EQ(printer::Send(Command("fairlog-no-such-printer"), "x"), Status::CommandFailed);
    // Here the whole report is read, then the shell kills itself ($$ is its own process number),
    // so death by a signal counts as failure even when every byte was taken.
    EXPECT_EQ(printer::Send(Command("cat >/dev/null; kill -9 $$"), report),
              Status::CommandFailed);
    EXPECT_EQ(printer::Send(Command(""), "x"), Status::OpenFailed);
}

TEST(PrinterJob, ACommandThatStopsReadingButSucceedsIsFine) {
    ft::TempDir dir;
    const std::string out = (dir / "out").string();
    // Ends after ten bytes; the rest of the report meets a closed pipe, which
    // must neither kill the program nor count as a failure.
    EXPECT_EQ(printer::Send(Command("head -c 10 > '" + out + "'"), std::string(1 << 20, 'h')),
              Status::Ok);
    EXPECT_EQ(ft::read_file(out), std::string(10, 'h'));
}

// The sleep never reads, so the pipe fills and the megabyte cannot all be written; the 100 ms
// limit then ends the wait. With exec, sleep takes the shell's place instead of running as its
// child. Only a result other than Ok is required.
TEST(PrinterJob, ACommandThatNeverReadsIsGivenUpOn) {
    // Stall limit of a few pieces of time instead of half a minute.
    EXPECT_NE(printer::Send(Command("exec sleep 30"), std::string(1 << 20, 's'), 100ms),
              Status::Ok);
}

TEST(PrinterJob, AFullDiskOrDeviceIsReportedAndKeepsWhatWasPrinted) {
    // /dev/full opens normally and refuses the data with "no space", so the failure belongs to the
    // write and not to the open.
    EXPECT_EQ(printer::Send(File("/dev/full"), "x\r\n"), Status::WriteFailed);

    ft::TempDir dir;
    const Target t = File(dir / "FAIRLOG.PRN");
    file_io::file_faults::clear();
    // The report is two pieces long and goes out as one write per piece: the a's succeed, the b's
    // meet the fault, and the file must keep the a's.
    file_io::file_faults::fail_nth(file_io::Op::Write, 2, ENOSPC);
    EXPECT_EQ(printer::Send(t, std::string(printer::kFilePiece, 'a') + std::string(printer::kFilePiece, 'b')),
              Status::WriteFailed);
    file_io::file_faults::clear();
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.PRN"), std::string(printer::kFilePiece, 'a'));

    // The file exists and could be opened a moment ago, so the planted fault alone accounts for
    // OpenFailed.
    file_io::file_faults::fail_next(file_io::Op::Open, EACCES);
    EXPECT_EQ(printer::Send(t, "more"), Status::OpenFailed);
    file_io::file_faults::clear();
    EXPECT_EQ(printer::Send(File(dir / "no" / "such" / "dir"), "x"), Status::OpenFailed);
    EXPECT_EQ(printer::Send(File(dir.path()), "x"), Status::OpenFailed);
}

// A terminal whose Ctrl-Break arrives once `after` looks have been made.
class BreakingTerminal final : public kit::QuietTerminal {
public:
    explicit BreakingTerminal(int after) : after_(after) {}
    // The look is counted before the comparison: with after_ at 0 the first look already reports a
    // break, with 2 the third would. It stays pending until take() is called.
    bool break_pending() override { return ++looks_ > after_ && !taken_; }
    void take() { taken_ = true; }

private:
    int after_;
    int looks_ = 0;
    bool taken_ = false;
};

// The break handler captures nothing, so it reaches the terminal and the count through these
// globals.
BreakingTerminal* g_terminal = nullptr;
int g_breaks = 0;

TEST(PrinterJob, CtrlBreakEndsTheJobAfterTheCurrentWrite) {
    ft::TempDir dir;
    BreakingTerminal terminal(0);
    g_terminal = &terminal;
    g_breaks = 0;
    // The kit now holds a pointer to a local object, so it must be reset before this test returns.
    kit::set_terminal(&terminal);
    // The program's handler would end it; this one notes the break.
    setbreak([] {
        ++g_breaks;
        g_terminal->take();
    });
    printer::Job job(File(dir / "FAIRLOG.PRN"));
    // One call carries three pieces. The break is noticed after the first, so write gives false
    // and the other two are dropped.
    EXPECT_FALSE(job.write(std::string(3 * printer::kFilePiece, 'p')));
    // Handler and terminal are taken out before the checks, so neither outlives the test.
    setbreak(nullptr);
    kit::set_terminal(nullptr);
    EXPECT_EQ(g_breaks, 1);
    // The first piece went out, the file was closed, nothing more was written.
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.PRN"), std::string(printer::kFilePiece, 'p'));
    // The terminal is gone by now, so this refusal comes from the job itself: once ended by a
    // break, it takes no more text.
    EXPECT_FALSE(job.write("more"));
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.PRN"), std::string(printer::kFilePiece, 'p'));
}

}  // namespace
