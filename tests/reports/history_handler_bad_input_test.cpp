// Score histories of damaged or unreadable score files: what scans prints,
// what does not is passed over, and a file that cannot be read is told with
// its own message while whatever can still print does.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "history_fixture.h"
#include "shell/app.h"
#include "support/faults.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::course;
using ft::member;
using ft::Session;

using history_test::kPlayerTitle;
using fixtures::kNorthNineLine;
using fixtures::kNorthNineBlock;
using fixtures::kSmithLatestHeading;
using fixtures::kSmithOldHeading;

// Smith, John (1234) alone, North Nine the one course, diagnostics off.
struct Fixture : history_test::PrintingLeague {
    Fixture()
        : PrintingLeague({member(1234, "John", "Smith")}, {course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})},
                         quiet()) {}
    static ft::LeagueOptions quiet() {
        ft::LeagueOptions o;
        o.setup.diag_flg = 0;
        return o;
    }
};

// The program, with every read of the score file `name` failing as a file the
// system will not let us open.
void UnreadableScoreFile(const char* name) {
    ft::fail_on_files(file_io::Op::Read, ft::named(name), EACCES, ft::Hits::Every);
    fairlog_main();
}

TEST(HistoryBadInput, ADamagedFilePrintsWhatScansAndSkipsTheRest) {
    Fixture f;
    const std::string long_date(150, '1');
    const std::string long_time(150, '2');
    std::string junk(5000, 'x');
    junk[100] = '\0';
    const std::string bytes =
        kNorthNineLine + "\r\n" +
        "garbage line\r\n" +
        "\r\n" +
        "5 4 3 6 5 4 4 3 5 North Nine\r\n" +                                   // cut short
        "5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33\r\n" +  // no date
        "5 4 3 x 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989\r\n" +
        "99999999999 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989\r\n" +
        junk + "\r\n" +
        std::string("\0\0\x01\xff\r\n", 6) +
        // Hand-edited: a name past its 32 columns, a date and time far past any
        // the program writes; the block keeps its shape.
        "4 4 3 5 4 4 4 3 5 A Course Name Much Longer Than Thirty: 35.5 4 4 3 5 4 4 4 3 5 " +
        long_time + " " + long_date + "\r\n" +
        kNorthNineLine;   // the last line without its line end
    f.tmp.write("1234.DAT", bytes);
    Session app(f.options());
    app.screen();
    app.type('R', 'Y', key::Enter);
    const ft::Screen& s = app.screen();
    EXPECT_NE(s.row(10).find(kPlayerTitle), std::string::npos) << s.dump();
    EXPECT_EQ(f.printed(), kSmithLatestHeading + kNorthNineBlock +
                               "A Course Name Much Longer Than T35.5 -  " + long_date + "  " +
                               long_time + "\r\n" +
                               "Par    4 4 3 5 4 4 4 3 5 = 36\r\n"
                               "Score  4 4 3 5 4 4 4 3 5 = 36\r\n"
                               "Points 2 2 2 2 2 2 2 2 2 = 18\r\n"
                               "\r\n" +
                               kNorthNineBlock + "\f");
}

TEST(HistoryBadInput, AnArchiveThatCannotBeOpenedStillPrintsTheLatestScores) {
    Fixture f;
    f.tmp.write_scores(1234, {kNorthNineLine});
    f.tmp.write_archive(1234, {kNorthNineLine, kNorthNineLine});
    Session app([] { UnreadableScoreFile("1234B.DAT"); }, f.options());
    app.screen();
    app.type('R', 'Y', key::Enter, 'A');
    app.screen();
    EXPECT_EQ(app.shown_for("Cannot open old data file... retrieving new data"), 3000);
    EXPECT_EQ(f.printed(), kSmithLatestHeading + kNorthNineBlock + "\f");
    EXPECT_NE(app.screen().row(10).find(kPlayerTitle), std::string::npos);
}

TEST(HistoryBadInput, AnActiveFileThatCannotBeOpenedIsToldAndTheListComesBack) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "All" : "Recent");
        Fixture f;
        f.tmp.write_scores(1234, {kNorthNineLine});
        f.tmp.write_archive(1234, {kNorthNineLine});
        Session app([] { UnreadableScoreFile("1234.DAT"); }, f.options());
        app.screen();
        app.type('R', 'Y', key::Enter, all ? 'A' : 'R');
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for("Cannot open scores file for data retrieval"), 3000);
        EXPECT_NE(s.row(10).find(kPlayerTitle), std::string::npos) << s.dump();
        // The old scores were read before: they print all the same.
        EXPECT_EQ(f.printed(), all ? kSmithOldHeading + kNorthNineBlock + "\f" : "");
    }
}

}  // namespace
