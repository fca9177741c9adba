// Reading, creating and saving FRLSETUP.DAT at start-up and on "Save Set-up to
// Disk": where the file is, the messages and their times, and that a save
// never leaves a torn file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "sys/file_io.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/help_builtin.h"
#include "ui/settings.h"
#include "ui/setup_file.h"
#include "support/faults.h"
#include "support/session.h"

namespace {

// Runs the set-up code in a session of its own inside a temporary directory, then checks the files
// left on disk, how long each message was shown and which settings were in force. StartUp runs
// inside the session and writes what it finds to the file "state"; State waits for the session to
// end and reads that file back. SaveChanged also runs inside: it changes some settings, saves them
// and turns the result into the exit status. In ties a session to its directory and, where asked,
// to a FAIRDEFS value.
constexpr const char* kDefaultLine = "1 2 4 8 16  20  30 30 28 19 112 31 49  1  ./ The Fairlog~";
constexpr const char* kCreating = "No Set-up file found... Creating new FRLSETUP.DAT";
constexpr const char* kSaving = "Now saving set-up parameters to disk";
constexpr const char* kCannotSave = "Cannot open FRLSETUP.DAT - Setup not saved";
constexpr const char* kCannotRead = "Error opening set-up file - You're stuck with defaults";

// Start-up's part: colours first, then the set-up file. The settings then in
// force and the set-up path are left in "state" for the test to read.
void StartUp() {
    InitColors();
    LoadSetup();
    // Two lines with no newline at the end: the settings in set-up file form, then the path. The
    // tests compare the whole text, so a change here breaks their expected strings. The name is
    // relative and State looks for it in the session's directory, so StartUp must run with that as
    // its current directory.
    ft::write_file("state", FormatSetupLine(CurrentSetup()) + "\n" + settings.setuppath);
}

// Waits for the child to end first.
std::string State(ft::Session& app) {
    app.exit_status();
    return ft::read_file(app.dir() / "state");
}

// A null fairdefs adds no FAIRDEFS to the environment, while "" sets it to an empty value; the
// tests need both.
ft::SessionOptions In(const ft::TempDir& dir, const char* fairdefs = nullptr) {
    ft::SessionOptions o;
    o.dir = dir.path();
    if (fairdefs) o.env = {{"FAIRDEFS", fairdefs}};
    return o;
}

TEST(LoadSetup, AFirstStartCreatesTheFileAndTheHelpFile) {
    ft::TempDir dir;
    ft::Session app([] { StartUp(); }, In(dir));
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for(kCreating), 2000);
    EXPECT_EQ(app.shown_for(kSaving), 1000);
    EXPECT_EQ(ft::read_file(dir / "FRLSETUP.DAT"), kDefaultLine);
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.HLP"), std::string(builtin_help_bytes()));
    // The save goes through this second name and ends with a rename, so a leftover would mean the
    // last step was missed.
    EXPECT_FALSE(std::filesystem::exists(dir / "FRLSETUP.DAT.tmp"));
    EXPECT_EQ(State(app), std::string(kDefaultLine) + "\nFRLSETUP.DAT");
}

TEST(LoadSetup, AFirstStartKeepsAHelpFileThatIsThere) {
    ft::TempDir dir;
    ft::write_file(dir / "FAIRLOG.HLP", "the league's own help");
    ft::Session app([] { StartUp(); }, In(dir));
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(ft::read_file(dir / "FAIRLOG.HLP"), "the league's own help");
}

// A first start on a disk too full for the help file says so.
TEST(LoadSetup, AFirstStartThatCannotWriteTheHelpFileSaysSo) {
    ft::TempDir dir;
    ft::Session app(
        [] {
            // Armed before StartUp so that the first write already fails. The match on the file
            // name spares FRLSETUP.DAT, which must still be written in full, and Hits::Every makes
            // later writes to the help file fail too.
            ft::fail_on_files(file_io::Op::Write, ft::holding("FAIRLOG.HLP"), ENOSPC, ft::Hits::Every);
            StartUp();
        },
        In(dir));
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for("Cannot write FAIRLOG.HLP - Help is not available"), 3000);
    EXPECT_EQ(ft::read_file(dir / "FRLSETUP.DAT"), kDefaultLine);
    EXPECT_FALSE(std::filesystem::exists(dir / "FAIRLOG.HLP"));
}

TEST(LoadSetup, FairdefsNamesTheDirectoryOfTheFile) {
    ft::TempDir dir, defs;
    ft::write_file(defs / "FRLSETUP.DAT",
                   "3 5 7 9 11  12  79 26 156 7 32 63 177  0  ./ Tuesday  League~");
    ft::Session app([] { StartUp(); }, In(dir, defs.path().c_str()));
    EXPECT_EQ(app.exit_status(), 0);
    // Read silently.
    EXPECT_EQ(app.shown_for(kCreating), 0);
    EXPECT_EQ(State(app), "3 5 7 9 11  12  79 26 156 7 32 63 177  0  ./ Tuesday  League~\n" +
                              (defs / "FRLSETUP.DAT").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "FRLSETUP.DAT"));
}

TEST(LoadSetup, AFileWrittenOnAPcReadsWithSlashes) {
    ft::TempDir dir;
    ft::write_file(dir / "FRLSETUP.DAT",
                   "1 2 4 8 16  20  30 30 28 19 112 31 49  1  .\\ The Fairlog~");
    ft::Session app([] { StartUp(); }, In(dir));
    EXPECT_EQ(State(app), std::string(kDefaultLine) + "\nFRLSETUP.DAT");
}

TEST(LoadSetup, ADamagedFileGivesWhatParsedAndDefaultsForTheRest) {
    const char* damaged[] = {"", "3 5 7 9 11  12", "\x7f\x45LF\x01\x01 binary",
                             "3 5 7 9 11  12  79 26 156 7 32 63 177  0  ./"};
    // Pairs with damaged by index. The second text ends after six numbers, so 3 5 7 9 11 and 12
    // are taken and the colours from 30 on are defaults; the fourth lacks just the header and so
    // gets The Fairlog. The first and third give no number at all, which leaves the whole default
    // line.
    const char* states[] = {kDefaultLine, "3 5 7 9 11  12  30 30 28 19 112 31 49  1  ./ The Fairlog~",
                            kDefaultLine, "3 5 7 9 11  12  79 26 156 7 32 63 177  0  ./ The Fairlog~"};
    for (int i = 0; i < 4; ++i) {
        ft::TempDir dir;
        ft::write_file(dir / "FRLSETUP.DAT", damaged[i]);
        ft::Session app([] { StartUp(); }, In(dir));
        EXPECT_EQ(app.exit_status(), 0) << i;
        EXPECT_EQ(State(app), std::string(states[i]) + "\nFRLSETUP.DAT") << i;
        // No message, and the file is left as it was.
        EXPECT_EQ(app.shown_for(kCreating), 0);
        EXPECT_EQ(ft::read_file(dir / "FRLSETUP.DAT"), damaged[i]);
    }
}

TEST(LoadSetup, AMissingFairdefsDirectoryLeavesTheDefaultsInForce) {
    ft::TempDir dir;
    const std::string missing = (dir / "no-such-dir").string();
    ft::Session app([] { StartUp(); }, In(dir, missing.c_str()));
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for(kCreating), 2000);
    // The file cannot even be begun: no saving notice, only the failure.
    EXPECT_EQ(app.shown_for(kSaving), 0);
    EXPECT_EQ(app.shown_for(kCannotSave), 3000);
    EXPECT_EQ(State(app), std::string(kDefaultLine) + "\n" + missing + "/FRLSETUP.DAT");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(LoadSetup, AnEmptyFairdefsMeansTheCurrentDirectory) {
    ft::TempDir dir;
    ft::Session app([] { StartUp(); }, In(dir, ""));
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(ft::read_file(dir / "FRLSETUP.DAT"), kDefaultLine);
}

TEST(LoadSetup, AnUnreadableFileIsReportedAndLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    ft::TempDir dir;
    ft::write_file(dir / "FRLSETUP.DAT", "3 5 7 9 11  12");
    ::chmod((dir / "FRLSETUP.DAT").c_str(), 0);
    ft::Session app([] { StartUp(); }, In(dir));
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for(kCannotRead), 2000);
    EXPECT_EQ(State(app), std::string(kDefaultLine) + "\nFRLSETUP.DAT");
    ::chmod((dir / "FRLSETUP.DAT").c_str(), 0644);
    // Readable again only because the mode was put back just above; the text shows that the failed
    // read did not lead to a fresh default file.
    EXPECT_EQ(ft::read_file(dir / "FRLSETUP.DAT"), "3 5 7 9 11  12");
}

// ---- saving -------------------------------------------------------------------

// A changed set of settings, saved with the given fault armed first.
void SaveChanged(int diag, file_io::Op op, int err) {
    InitColors();
    settings.points_eq[0] = 3;
    settings.diag_flg = diag;
    settings.headerstr = "Tuesday  League";
    // 0x9E is 9 * 16 + 14 = 158, the first colour in the saved lines below; the top bit, 0x80, is
    // the blinking one.
    attrs.borders.attr = 0x9E;   // blinking
    ft::OpenLeagueHere();
    // Armed last, so that file work in OpenLeagueHere cannot use up the one failure meant for the
    // save. An err of 0 arms nothing, and op is then ignored.
    if (err) file_io::file_faults::fail_next(op, err);
    // 1 for saved and 2 for failed, both unlike the 0 of a normal end, so a session that stopped
    // before the save is not taken for a success.
    kit::terminal().exit_program(WriteSetupFile() ? 1 : 2);
}

TEST(SaveSetup, WritesEverySettingAndReadsBackTheSame) {
    ft::TempDir dir;
    ft::Session app([] { SaveChanged(1, file_io::Op::Open, 0); }, In(dir));
    EXPECT_EQ(app.exit_status(), 1);
    EXPECT_EQ(app.shown_for(kSaving), 1000);
    EXPECT_EQ(ft::read_file(dir / "FRLSETUP.DAT"),
              "3 2 4 8 16  20  158 30 28 19 112 31 49  1  ./ Tuesday  League~");
    ft::Session again([] { StartUp(); }, In(dir));
    EXPECT_EQ(State(again),
              "3 2 4 8 16  20  158 30 28 19 112 31 49  1  ./ Tuesday  League~\nFRLSETUP.DAT");
}

TEST(SaveSetup, WithDiagnosticsOffShowsNothing) {
    ft::TempDir dir;
    ft::Session app([] { SaveChanged(0, file_io::Op::Open, 0); }, In(dir));
    EXPECT_EQ(app.exit_status(), 1);
    EXPECT_EQ(app.shown_for(kSaving), 0);
    // The session's clock has not moved, so the save made no pause either.
    EXPECT_EQ(app.now_ms(), 0);
    EXPECT_EQ(ft::read_file(dir / "FRLSETUP.DAT"),
              "3 2 4 8 16  20  158 30 28 19 112 31 49  0  ./ Tuesday  League~");
}

TEST(SaveSetup, AnyFailureIsReportedAndLeavesTheOldFileWhole) {
    struct Case {
        file_io::Op op;
        int err;
        int diag;
    };
    const Case cases[] = {
        {file_io::Op::Open, EACCES, 1},  {file_io::Op::Write, ENOSPC, 1},
        {file_io::Op::Flush, EIO, 1},    {file_io::Op::Rename, EIO, 1},
        {file_io::Op::Write, ENOSPC, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        ft::TempDir dir;
        ft::write_file(dir / "FRLSETUP.DAT", kDefaultLine);
        ft::Session app([&c] { SaveChanged(c.diag, c.op, c.err); }, In(dir));
        EXPECT_EQ(app.exit_status(), 2);
        EXPECT_EQ(app.shown_for(kCannotSave), 3000);
        EXPECT_EQ(ft::read_file(dir / "FRLSETUP.DAT"), kDefaultLine);
        EXPECT_FALSE(std::filesystem::exists(dir / "FRLSETUP.DAT.tmp"));
        // The message stands alone: the saving notice has gone before it.
        for (const ft::Frame& f : app.frames()) {
            // The loop alone would pass if the message never appeared; the 3000 checked above
            // rules that out.
            if (f.screen.shows(kCannotSave)) {
                EXPECT_FALSE(f.screen.shows(kSaving));
            }
        }
        // Only a failure after the file was begun follows the saving notice.
        EXPECT_EQ(app.shown_for(kSaving), c.diag && c.op != file_io::Op::Open ? 1000 : 0);
    }
}

}  // namespace
