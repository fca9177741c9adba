// The Set-up submenu's dialogs in the whole program, typed at from the menu
// bar: what each shows, what its keys do to the setting, and that a change is
// in force at once but reaches FRLSETUP.DAT only through "Save Set-up to Disk".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "sys/dir_lock.h"
#include "ui/league.h"
#include "shell/setup_dialogs.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::Session;

constexpr int kWindows = 0x1E, kField = 0x31, kBars = 0x70, kHeader = 0x31;

ft::LeagueOptions Quiet() {
    ft::LeagueOptions o;
    o.setup.diag_flg = 0;   // saves and rewrites show no diagnostic windows
    return o;
}

// Opens Options, then its Set-up submenu.
void OpenSetup(Session& app) {
    app.screen();
    app.type('O', 'S');
}

// "Save Set-up to Disk", then the file's line.
std::string SaveAndRead(Session& app, const ft::TempLeague& league) {
    app.type('S');
    app.screen();
    return league.bytes("FRLSETUP.DAT");
}

bool FramesShow(Session& app, std::string_view needle) {
    for (const ft::Frame& f : app.frames())
        if (f.screen.shows(needle)) return true;
    return false;
}

// ---- points equivalents --------------------------------------------------------------

// The points window's inside starts at screen row 12, column 36.
TEST(SetupPointsEq, ShowsTheTableFromTheSetupFileAndEnterChangesNothing) {
    ft::LeagueOptions o = Quiet();
    const int points[5] = {5, 4, 3, 2, 1};
    for (int i = 0; i < 5; ++i) o.setup.points_eq[i] = points[i];
    ft::TempLeague league({}, {}, o);
    Session app(league);
    OpenSetup(app);
    app.type('P');
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(11, 36, 19), " Point Equivalents ");
        EXPECT_EQ(s.attr(11, 37), kWindows);
        // Labels from column 41, fields at 57.
        const char* rows[5] = {"Double Eagle =   1", "Eagle        =   2", "Birdie       =   3",
                               "Par          =   4", "Bogey        =   5"};
        for (int r = 0; r < 5; ++r) EXPECT_EQ(s.text(13 + r, 41, 18), rows[r]) << s.dump();
        // The field being edited in the bar colour, the others in the field colour.
        EXPECT_EQ(s.attr(13, 57), kBars);
        EXPECT_EQ(s.attr(14, 57), kField);
        EXPECT_EQ(s.cells.cursor_row, 13);
        EXPECT_EQ(s.cells.cursor_col, 57);
    }
    app.type(key::Enter, key::Enter, key::Enter, key::Enter, key::Enter);
    EXPECT_FALSE(app.screen().shows("Point Equivalents"));
    EXPECT_EQ(SaveAndRead(app, league), ft::setup_line(o.setup));
}

TEST(SetupPointsEq, EscKeepsEveryValueAndAValueTooWideForItsFieldSurvives) {
    ft::LeagueOptions o = Quiet();
    o.setup.points_eq[4] = 100;   // only a hand-edited file holds this
    ft::TempLeague league({}, {}, o);
    Session app(league);
    OpenSetup(app);
    app.type('P');
    EXPECT_EQ(app.screen().text(13, 57, 2), "  ");
    app.type(key::Enter, '9', key::Esc);
    EXPECT_EQ(SaveAndRead(app, league), ft::setup_line(o.setup));
    app.type('P', key::Enter, key::Enter, key::Enter, key::Enter, key::Enter);
    EXPECT_EQ(SaveAndRead(app, league), ft::setup_line(o.setup));
}

TEST(SetupPointsEq, ZeroForBogeyMakesTheNextCardsBogeysWorthNothing) {
    ft::TempLeague league({ft::member(1, "Adam", "Smith")},
                          {ft::course("North Nine", 36.0f, {4, 4, 4, 4, 4, 4, 4, 4, 4})}, Quiet());
    Session app(league);
    OpenSetup(app);
    app.type('P', key::Enter, key::Enter, key::Enter, key::Enter, '0', ' ', key::Enter);
    // Back to the bar, then a card: bogey, par, bogey, birdie, then pars.
    app.type(key::Esc, key::Esc, 'S', key::Enter, key::Enter);
    for (char stroke : std::string("545344444")) app.type(stroke, key::Enter);
    const ft::Screen& s = app.screen();
    ASSERT_TRUE(s.shows("[ Record Score ]")) << s.dump();
    // The points row of the score grid: hole h at column 28 + 4 (h - 1).
    const char* expected[9] = {"0 ", "2 ", "0 ", "4 ", "2 ", "2 ", "2 ", "2 ", "2 "};
    for (int h = 0; h < 9; ++h) EXPECT_EQ(s.text(17, 28 + 4 * h, 2), expected[h]) << h << "\n" << s.dump();
    EXPECT_EQ(s.text(17, 64, 3), "16 ");
}

// ---- scores to keep ------------------------------------------------------------------------

TEST(SetupNumScores, ShowsABlankBeforeOneDigitAndTakesWhatIsTyped) {
    ft::LeagueOptions o = Quiet();
    o.setup.num_keep_scores = 7;
    ft::TempLeague league({}, {}, o);
    Session app(league);
    OpenSetup(app);
    app.type('N');
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(13, 11, 33), " Number of Active Scores to Keep ");
        EXPECT_EQ(s.text(15, 17, 38), "How Many Active Scores do You Want:  7");
        EXPECT_EQ(s.attr(15, 53), kBars);
    }
    // Esc keeps it; then typed over, a negative number as well.
    app.type('3', key::Esc);
    EXPECT_NE(SaveAndRead(app, league).find("  7  30 "), std::string::npos);
    app.type('N', '1', '2', key::Enter);
    EXPECT_NE(SaveAndRead(app, league).find("  12  30 "), std::string::npos);
    app.type('N', '-', '5', key::Enter);
    EXPECT_NE(SaveAndRead(app, league).find("  -5  30 "), std::string::npos);
    app.type('N');
    EXPECT_EQ(app.screen().text(15, 53, 2), "-5");
}

// ---- diagnostics --------------------------------------------------------------------------------

TEST(SetupDiagnostics, ShowsTheAnswerAndTakesEnterYNOrEsc) {
    ft::LeagueOptions o;   // diagnostics on
    ft::TempLeague league({}, {}, o);
    Session app(league);
    OpenSetup(app);
    app.type('D');
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(13, 26, 23), " Diagnostics Selection ");
        EXPECT_EQ(s.text(14, 28, 27), "Enable Diagnostics (Y/N): Y");
        EXPECT_TRUE(s.cells.cursor_visible);
        EXPECT_EQ(s.cells.cursor_row, 14);
        EXPECT_EQ(s.cells.cursor_col, 54);
    }
    // Other keys wait on; Enter keeps the answer on.
    app.type('x', key::Down);
    EXPECT_TRUE(app.screen().shows("Enable Diagnostics")) << app.screen().dump();
    app.type(key::Enter);
    EXPECT_FALSE(app.screen().shows("Enable Diagnostics"));
    EXPECT_FALSE(app.screen().cells.cursor_visible);
    // Saving with diagnostics on says so.
    app.type('S');
    app.screen();
    EXPECT_TRUE(FramesShow(app, "Now saving set-up parameters to disk"));
    EXPECT_NE(league.bytes("FRLSETUP.DAT").find("  1  ./ "), std::string::npos);

    app.type('D', 'n');
    app.type('D');
    EXPECT_EQ(app.screen().text(14, 28, 27), "Enable Diagnostics (Y/N): N");
    app.type(key::Esc);
    // Off now: the save goes by without a word.
    app.type('S');
    app.screen();
    EXPECT_FALSE(FramesShow(app, "Now saving"));
    EXPECT_NE(league.bytes("FRLSETUP.DAT").find("  0  ./ "), std::string::npos);
    app.type('D', 'Y', 'S');
    app.screen();
    EXPECT_NE(league.bytes("FRLSETUP.DAT").find("  1  ./ "), std::string::npos);
}

// ---- data path ----------------------------------------------------------------------------

// The path field: screen row 15 from column 8.
std::string PathField(Session& app) { return app.screen().text(15, 8, 59); }

std::string Padded(const std::string& s, std::size_t width = 59) {
    return s + std::string(width - s.size(), ' ');
}

TEST(SetupFilePath, KeepsTheTypedCaseAppendsASlashAndASamePathReadsNothing) {
    ft::TempLeague league({}, {}, Quiet());
    std::filesystem::create_directories(league / "leagues" / "Spring");
    Session app(league);
    OpenSetup(app);
    app.type('F');
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(14, 6, 26), " Enter Complete Path Name ");
        EXPECT_EQ(s.text(15, 8, 59), Padded("./"));
        EXPECT_EQ(s.attr(15, 8), kWindows) << "edited in the window colour";
    }
    // The first printable key clears the field.
    app.type("leagues/Spring", key::Enter);
    EXPECT_TRUE(FramesShow(app, "Trying to read data from new path... Please Wait"));
    EXPECT_EQ(app.shown_for("Trying to read data from new path... Please Wait"), 1000);
    app.type('F');
    EXPECT_EQ(PathField(app), Padded("leagues/Spring/"));
    app.type(key::Enter);
    app.screen();
    EXPECT_FALSE(FramesShow(app, "Trying to read data"));
    // Typed again without its slash, it is the same path.
    app.type('F', "leagues/Spring", key::Enter);
    app.screen();
    EXPECT_FALSE(FramesShow(app, "Trying to read data"));
    EXPECT_NE(SaveAndRead(app, league).find("  0  leagues/Spring/ The Fairlog~"),
              std::string::npos);
    // Editing keys keep the text for correction; Esc then keeps the path.
    app.type('F', key::End, key::Backspace, key::Backspace, key::Esc);
    app.type('F');
    EXPECT_EQ(PathField(app), Padded("leagues/Spring/"));
}

TEST(SetupFilePath, RefusesABlankOrAMissingDirectoryAndKeepsTheOldPath) {
    ft::TempLeague league({ft::member(1, "Adam", "Smith")}, {}, Quiet());
    std::filesystem::create_directory(league / "my league");
    Session app(league);
    OpenSetup(app);
    app.type('F', "my league", key::Enter);
    EXPECT_EQ(app.shown_for(kPathHasBlank), 3000);
    EXPECT_FALSE(FramesShow(app, "Trying to read data"));
    app.type('F');
    EXPECT_EQ(PathField(app), Padded("./"));
    app.type("Nowhere", key::Enter);
    EXPECT_EQ(app.shown_for(kPathNotFound), 3000);
    app.type('F');
    EXPECT_EQ(PathField(app), Padded("./"));
    app.type(key::Esc);
    EXPECT_EQ(SaveAndRead(app, league), ft::setup_line(Quiet().setup));
}

TEST(SetupFilePath, ADirectoryAnotherCopyWorksInIsRefused) {
    ft::TempLeague league({ft::member(1, "Adam", "Smith")}, {ft::course("North Nine")}, Quiet());
    ft::TempLeague other({ft::member(5, "Bob", "Brown")}, {ft::course("South Nine")}, Quiet());
    // This test process stands for the other copy.
    ASSERT_EQ(dir_lock_acquire(other.datapath()), DirLock::Held);
    {
        Session app(league);
        OpenSetup(app);
        app.type('F', other.datapath(), key::Enter);
        EXPECT_EQ(app.shown_for(kDataInUseOnSwitch), 3000);
        EXPECT_FALSE(FramesShow(app, "Trying to read data"));
        app.type('F');
        EXPECT_EQ(PathField(app), Padded("./"));
        app.type(key::Esc, key::Esc, key::Esc, 'S');
        EXPECT_EQ(app.screen().text(7, 36, 14), "   Smith, Adam") << app.screen().dump();
    }
    dir_lock_release();
}

// The player list of score entry, as it opens from the bar.
std::string FirstPlayer(Session& app) {
    app.type(key::Esc, key::Esc, 'S');
    return app.screen().text(7, 36, 14);
}

TEST(SetupFilePath, ADirectoryWithBothMasterFilesLoadsBothLists) {
    ft::TempLeague start({}, {}, Quiet());
    ft::TempLeague other({ft::member(5, "Bob", "Brown"), ft::member(7, "Carl", "Jones")},
                         {ft::course("South Nine")}, Quiet());
    Session app(start);
    OpenSetup(app);
    app.type('F', other.datapath(), key::Enter);
    EXPECT_EQ(FirstPlayer(app), "   Brown, Bob ");
    EXPECT_EQ(app.screen().text(8, 36, 14), "   Jones, Carl");
    app.type(key::Enter);
    EXPECT_EQ(app.screen().text(7, 39, 10), "South Nine") << app.screen().dump();
}

// When the lists are not empty, the new directory's files take their place, so
// nothing of the old league is written over the new one.
TEST(SetupFilePath, ANewDirectorysFilesReplaceTheListsInMemory) {
    ft::TempLeague start({ft::member(1, "Adam", "Smith")}, {ft::course("North Nine")}, Quiet());
    ft::TempLeague other({ft::member(5, "Bob", "Brown")}, {}, Quiet());
    const std::string old_members = start.bytes("FRLMEMBR.DAT");
    const std::string new_members = other.bytes("FRLMEMBR.DAT");
    Session app(start);
    OpenSetup(app);
    app.type('F', other.datapath(), key::Enter);
    EXPECT_EQ(FirstPlayer(app), "   Brown, Bob ");
    EXPECT_FALSE(app.screen().shows("Smith")) << app.screen().dump();
    // The other directory had no course file: the course list came along.
    app.type(key::Enter);
    EXPECT_EQ(app.screen().text(7, 39, 10), "North Nine") << app.screen().dump();
    EXPECT_EQ(start.bytes("FRLMEMBR.DAT"), old_members);
    EXPECT_EQ(other.bytes("FRLMEMBR.DAT"), new_members);
}

TEST(SetupFilePath, HelpComesFromFairhelpWhereTheNewDirectoryHasItElseFairlog) {
    ft::TempLeague start({}, {}, Quiet());
    ft::TempLeague plain({}, {}, Quiet());
    ft::TempLeague own({}, {}, Quiet());
    // Not a help file at all: F1 cannot find the category in it.
    own.write("FAIRHELP.HLP", "not an index\r\n");
    Session app(start);
    OpenSetup(app);
    app.type('F', plain.datapath(), key::Enter, key::F1);
    EXPECT_TRUE(app.screen().shows("Help file not found:  " + plain.datapath() + "FAIRLOG.HLP"))
        << app.screen().dump();
    app.type(key::Esc, 'F', own.datapath(), key::Enter, key::F1);
    EXPECT_TRUE(app.screen().shows("Help category not found:  30")) << app.screen().dump();
}

// ---- header ---------------------------------------------------------------------------------

// The header window's first inside line, screen row 1, columns 1 to 78.
std::string HeaderLine(Session& app) { return app.screen().text(1, 1, 78); }

std::string Centred(const std::string& s) {
    const std::size_t left = (78 - s.size()) / 2;
    return std::string(left, ' ') + s + std::string(78 - left - s.size(), ' ');
}

TEST(SetupHeaderString, ShowsTheNewHeaderAtOncePrintsItAndKeepsItOnlyWhenSaved) {
    ft::TempLeague league({ft::member(1, "Adam", "Smith")}, {}, Quiet());
    {
        Session app(league);
        OpenSetup(app);
        app.type('H');
        {
            const ft::Screen& s = app.screen();
            EXPECT_TRUE(s.shows(" Enter your personal header - 40 characters max ")) << s.dump();
            EXPECT_EQ(s.text(14, 22, 11), "The Fairlog");
        }
        app.type("Spring League", key::Enter);
        EXPECT_EQ(HeaderLine(app), Centred("Spring League"));
        EXPECT_EQ(app.screen().attr(1, 33), kHeader);
        // A shorter one leaves nothing of the longer one.
        app.type('H', "Fall", key::Enter);
        EXPECT_EQ(HeaderLine(app), Centred("Fall"));
        // The next report is headed with it.
        app.type(key::Esc, key::Esc, 'R', 'F', key::Enter);
        app.screen();
        EXPECT_NE(league.bytes("FAIRLOG.PRN").find("Fall - Full Roster"), std::string::npos)
            << league.bytes("FAIRLOG.PRN");
    }
    {
        // Not saved: the next start has the old header.
        Session app(league);
        EXPECT_EQ(HeaderLine(app), Centred("The Fairlog"));
        OpenSetup(app);
        app.type('H', "Fall League 1990", key::Enter, 'S');
        app.screen();
    }
    {
        Session app(league);
        EXPECT_EQ(HeaderLine(app), Centred("Fall League 1990"));
    }
}

TEST(SetupHeaderString, ATildeIsRefusedAndTheEditorComesBackWithTheText) {
    ft::TempLeague league({}, {}, Quiet());
    Session app(league);
    OpenSetup(app);
    app.type('H', "Spring~Fall", key::Enter);
    EXPECT_EQ(app.shown_for(kHeaderHasTilde), 3000);
    EXPECT_EQ(app.screen().text(14, 22, 11), "Spring~Fall") << app.screen().dump();
    EXPECT_EQ(HeaderLine(app), Centred("The Fairlog"));
    // Corrected with editing keys, then kept.
    app.type(key::Right, key::Right, key::Right, key::Right, key::Right, key::Right, key::Delete,
             key::Enter);
    EXPECT_EQ(HeaderLine(app), Centred("SpringFall"));
    // Esc on the editor that came back keeps the header as it was.
    app.type('H', "A~", key::Enter, key::Esc);
    EXPECT_EQ(HeaderLine(app), Centred("SpringFall"));
    EXPECT_NE(SaveAndRead(app, league).find("./ SpringFall~"), std::string::npos);
}

}  // namespace
