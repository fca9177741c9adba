// Adding players: the text helpers of the form, then the Add Player dialog
// driven through the whole program as a user would, with the member file
// checked byte for byte afterwards.
#include <gtest/gtest.h>

#include "data/change_log.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "text/entered_text.h"
#include "roster/add_member.h"
#include "roster_fixture.h"
#include "shell/app.h"
#include "support/faults.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;
using roster_test::Bytes;
using roster_test::Diagnostics;
using roster_test::FirstFrameWith;

// ---- the text helpers --------------------------------------------------------

TEST(StrPack, CutsTrailingBlanksOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Smith         ", "Smith"}, {"Mc Donald     ", "Mc Donald"}, {"  Lee  ", "  Lee"},
        {"              ", ""},      {"", ""},                        {"Bob", "Bob"},
    };
    for (const Case& c : cases) {
        char field[32] = {};
        std::strcpy(field, c.in);
        const std::size_t len = std::strlen(field);
        StrPack(field);
        EXPECT_STREQ(field, c.out) << '"' << c.in << '"';
        // Every blank cut off became a NUL: nothing of it is left past the text.
        for (std::size_t i = std::strlen(c.out); i < len; ++i) EXPECT_EQ(field[i], '\0') << i;
    }
}

TEST(EnteredNumber, ReadsLeadingDigitsAfterBlanks) {
    struct Case {
        const char* in;
        std::int32_t out;
    } cases[] = {
        {"004      ", 4}, {"         ", 0}, {"", 0},           {"12 34    ", 12},
        {"   57    ", 57}, {"000", 0},      {"999999999", 999999999}, {"99999999999", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(EnteredNumber(c.in), c.out) << '"' << c.in << '"';
}

TEST(ProposedId, CountsOnFromTheLeagueWithThreeDigitsAtLeast) {
    EXPECT_EQ(ProposedId(0), "001      ");
    EXPECT_EQ(ProposedId(3), "004      ");
    EXPECT_EQ(ProposedId(99), "100      ");
    EXPECT_EQ(ProposedId(1233), "1234     ");
}

// The proposal is the count + 1 unless a player has it; then the next number
// above it no player has. Numbers below the count never come into it.
TEST(ProposedId, PassesOverNumbersInUse) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> ids;
        const char* proposed;
    } cases[] = {
        {"empty league", {}, "001      "},
        {"001-003", {1, 2, 3}, "004      "},
        {"001-003, 001 deleted", {2, 3}, "004      "},
        {"001-003, 002 deleted", {1, 3}, "004      "},
        {"a run above the count", {3, 4, 5, 9}, "006      "},
        {"a gap below the count is left alone", {5, 6, 7}, "004      "},
    };
    for (const Case& c : cases) {
        std::vector<member_rec> list;
        for (const std::int32_t id : c.ids) list.push_back(member(id, "A", "B" + std::to_string(id)));
        EXPECT_EQ(ProposedId(list), c.proposed) << c.what;
    }
}

// ---- the dialog ----------------------------------------------------------------

// Screen positions of the form: the window's inside starts at row 12, column
// 16; the fields stand in inside column 22.
constexpr int kIdRow = 13, kFieldCol = 38;

struct Entry {
    const char* id = nullptr;   // null: keep the proposal
    const char* first = "";
    const char* last = "";
    const char* league = "";    // "": keep the proposed Y
    const char* points = "";
};

// Fills one form and completes it with Enter on its last field. A typed I.D.
// replaces the whole field.
void Fill(Session& app, const Entry& e) {
    if (e.id) {
        std::string id = e.id;
        id.resize(9, ' ');
        app.type(id);
    }
    app.type(key::Enter, e.first, key::Enter, e.last, key::Enter, e.league, key::Enter, e.points,
             key::Enter);
}

void OpenAddPlayer(Session& app) {
    app.screen();
    app.type('R', 'A');
}

TEST(AddPlayer, ThreePlayersInOneVisitLandInListOrder) {
    ft::TempLeague tmp({}, {}, Diagnostics(false));
    Session app(tmp);
    OpenAddPlayer(app);
    const ft::Screen& s = app.screen();
    ASSERT_TRUE(s.shows(" Add Player ")) << s.dump();
    EXPECT_EQ(s.text(kIdRow, kFieldCol, 9), "001      ");
    EXPECT_EQ(s.text(kIdRow + 3, kFieldCol, 1), "Y");

    // Each accepted player is on file at once, with those before him.
    Fill(app, {nullptr, "Angus", "Mc Donald", "", "5"});
    EXPECT_EQ(app.screen().text(kIdRow, kFieldCol, 9), "002      ");
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{1, "Angus", "Mc Donald", 1, 5}}));
    Fill(app, {nullptr, "", "Brown", "n", ""});
    EXPECT_EQ(app.screen().text(kIdRow, kFieldCol, 9), "003      ");
    // The form comes back with its initial texts.
    EXPECT_EQ(app.screen().text(kIdRow + 1, kFieldCol, 14), std::string(14, ' '));
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{2, "", "Brown", 0, 0}, {1, "Angus", "Mc Donald", 1, 5}}));
    Fill(app, {nullptr, "Carl", "Adams", "y", "12"});
    app.type(key::Esc);
    app.screen();

    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{3, "Carl", "Adams", 1, 12},
                                                {2, "", "Brown", 0, 0},
                                                {1, "Angus", "Mc Donald", 1, 5}}));
}

// Players accepted and the form never left: Ctrl-C, a closed terminal or a
// kill ends the program, and every accepted player is on file. Diagnostics
// are on, yet no diagnostic window holds up the form after each player.
TEST(AddPlayer, AcceptedPlayersSurviveAnAbruptEnd) {
    enum class End { CtrlBreak, Hangup, Kill };
    struct Case {
        const char* what;
        End end;
    } cases[] = {{"Ctrl-C", End::CtrlBreak}, {"hang-up", End::Hangup}, {"kill", End::Kill}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp({member(1, "Adam", "Smith")});
        {
            Session app(tmp);
            OpenAddPlayer(app);
            for (const Entry& e : {Entry{nullptr, "Bob", "Jones", "", "3"}, Entry{nullptr, "Cy", "Brown", "n", ""}}) {
                Fill(app, e);
                const ft::Screen& s = app.screen();
                EXPECT_TRUE(s.shows(" Add Player ")) << s.dump();
                for (const ft::Frame& f : app.frames()) {
                    EXPECT_FALSE(f.screen.shows("Diagnostic Window")) << f.screen.dump();
                    EXPECT_FALSE(f.screen.shows("Now writing record for")) << f.screen.dump();
                }
            }
            EXPECT_EQ(app.screen().text(kIdRow, kFieldCol, 3), "004");
            if (c.end == End::CtrlBreak) app.ctrl_break();
            if (c.end == End::Hangup) app.hangup();
            if (c.end != End::Kill) {
                EXPECT_FALSE(app.running());
            }
        }   // a program still running is killed here
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"),
                  Bytes({{3, "Cy", "Brown", 0, 0}, {2, "Bob", "Jones", 1, 3}, {1, "Adam", "Smith"}}));
        EXPECT_EQ(tmp.files(), (std::vector<std::string>{"FRLMEMBR.DAT", "FRLSETUP.DAT"}));
    }
}

// The diagnostic window comes when the form is left, naming every player,
// the new one among them.
TEST(AddPlayer, LeavingTheFormShowsTheDiagnosticWindowForEveryPlayer) {
    ft::TempLeague tmp({member(1, "Adam", "Smith")});
    Session app(tmp);
    OpenAddPlayer(app);
    Fill(app, {nullptr, "Bob", "Jones", "", ""});
    app.screen();
    EXPECT_EQ(app.shown_for("Now writing record for"), 0);
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(app.shown_for("Now writing record for: Jones, Bob"), 100);
    EXPECT_EQ(app.shown_for("Now writing record for: Smith, Adam"), 100);
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{2, "Bob", "Jones"}, {1, "Adam", "Smith"}}));
}

TEST(AddPlayer, AReusedIdWithNoLastNameGetsBothMessagesIdFirst) {
    ft::TempLeague tmp({member(1, "Adam", "Smith")}, {}, Diagnostics(false));
    Session app(tmp);
    OpenAddPlayer(app);
    Fill(app, {"1", "Bob", "", "", ""});
    const int id = FirstFrameWith(app, "This Player Number has already been assigned");
    const int info = FirstFrameWith(app, "Not enough information entered");
    ASSERT_GE(id, 0);
    EXPECT_GT(info, id);
    EXPECT_EQ(app.shown_for("This Player Number has already been assigned"), 2000);
    EXPECT_EQ(app.shown_for("Not enough information entered"), 2000);
    // The entry comes back as typed, for the faulty fields to be retyped.
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(kIdRow, kFieldCol, 9), "1        ");
    EXPECT_EQ(s.text(kIdRow + 1, kFieldCol, 14), "Bob           ");
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{1, "Adam", "Smith"}}));
}

TEST(AddPlayer, AProposalPassesOverAnIdInUse) {
    // Two players, one of them with I.D. 3 (001-003 added, 002 deleted): the
    // count + 1 is taken, so the form proposes the next free number, 004.
    ft::TempLeague tmp({member(3, "Carl", "Jones"), member(1, "Adam", "Smith")}, {},
                       Diagnostics(false));
    Session app(tmp);
    OpenAddPlayer(app);
    EXPECT_EQ(app.screen().text(kIdRow, kFieldCol, 3), "004");
    Fill(app, {nullptr, "Bob", "Brown", "", ""});
    EXPECT_EQ(app.shown_for("This Player Number has already been assigned"), 0);
    app.type(key::Esc);
    app.screen();
    ASSERT_EQ(tmp.members().size(), 3u);
    EXPECT_EQ(tmp.members()[0].clocknum, 4);
}

// Names equal to an existing player's but for letter case, and forms without
// enough in them: each refused with its message, nothing added.
TEST(AddPlayer, RefusesDuplicatesAndFormsWithoutEnough) {
    struct Case {
        const char* what;
        Entry entry;
        const char* message;
    };
    const Case cases[] = {
        {"same names in capitals", {"2", "ADAM", "SMITH"}, "This is a duplicate record"},
        {"blank I.D.", {"", "Bob", "Brown"}, "Not enough information entered"},
        {"I.D. of zeros", {"000", "Bob", "Brown"}, "Not enough information entered"},
        {"no last name", {"2", "Bob", ""}, "Not enough information entered"},
        {"last name of blanks", {"2", "Bob", "     "}, "Not enough information entered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp({member(1, "Adam", "Smith")}, {}, Diagnostics(false));
        Session app(tmp);
        OpenAddPlayer(app);
        Fill(app, c.entry);
        EXPECT_EQ(app.shown_for(c.message), 2000);
        EXPECT_TRUE(app.screen().shows(" Add Player "));
        app.type(key::Esc);
        app.screen();
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{1, "Adam", "Smith"}}));
    }
}

TEST(AddPlayer, EscOnTheFirstFormStillRewritesTheFileWithTheDiagnosticWindow) {
    ft::TempLeague tmp({member(3, "Carl", "Jones"), member(1, "Adam", "Smith")});
    // A trailing partial record: a rewrite leaves exactly the two whole ones.
    tmp.write("FRLMEMBR.DAT", tmp.bytes("FRLMEMBR.DAT") + std::string(20, 'x'));
    Session app(tmp);
    OpenAddPlayer(app);
    app.type(key::Esc);
    const ft::Screen& s = app.screen();
    EXPECT_FALSE(s.shows(" Add Player "));
    EXPECT_EQ(app.shown_for("Now writing record for: Jones, Carl"), 100);
    EXPECT_EQ(app.shown_for("Now writing record for: Smith, Adam"), 100);
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{3, "Carl", "Jones"}, {1, "Adam", "Smith"}}));
}

// Names as people have them: an apostrophe, a hyphen, a period and the
// letters of code page 437 (a UTF-8 terminal hands them over as their CP437
// bytes: 0x81 is u-umlaut, 0xA4 n-tilde, 0x82 e-acute) are kept as typed, and
// the list sorts an accented letter with its plain one: Muller, Mueller, Murphy.
TEST(AddPlayer, NamesKeepApostrophesHyphensPeriodsAndAccentedLetters) {
    ft::TempLeague tmp({}, {}, Diagnostics(false));
    Session app(tmp);
    OpenAddPlayer(app);
    Fill(app, {nullptr, "Sean", "O'Brien"});
    Fill(app, {nullptr, "Ann", "Smith-Jones"});
    Fill(app, {nullptr, "Karl", "M\x81ller"});
    Fill(app, {nullptr, "Jos\x82", "Pe\xA4" "a"});
    Fill(app, {nullptr, "J.R.", "Muller"});
    Fill(app, {nullptr, "Ed", "Perez"});
    Fill(app, {nullptr, "Al", "Murphy"});
    EXPECT_EQ(app.shown_for("This is a duplicate record"), 0);
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"),
              Bytes({{5, "J.R.", "Muller"}, {3, "Karl", "M\x81ller"}, {7, "Al", "Murphy"},
                     {1, "Sean", "O'Brien"}, {4, "Jos\x82", "Pe\xA4" "a"}, {6, "Ed", "Perez"},
                     {2, "Ann", "Smith-Jones"}}));

    // Listed as stored (the screen holds the CP437 bytes the terminal shows
    // as the letters).
    app.type('R', 'D');
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(11, 13, 14), "   Muller, J.R");
    EXPECT_EQ(s.text(12, 13, 15), "   M\x81ller, Karl");
    EXPECT_EQ(s.text(15, 13, 13), "   Pe\xA4" "a, Jos\x82");
    app.type(key::Esc);

    // And printed so: the roster's rows carry the same bytes.
    app.type('R', 'F', key::Enter);
    app.screen();
    const std::string printed = tmp.bytes("FAIRLOG.PRN");
    for (const char* row : {"Muller, J.R.", "M\x81ller, Karl", "O'Brien, Sean", "Pe\xA4" "a, Jos\x82",
                            "Smith-Jones, Ann"})
        EXPECT_NE(printed.find(std::string(row) + " "), std::string::npos) << row << "\n" << printed;
}

// Names equal but for their case are one name, accents and all; names that
// differ only by an accent are two.
TEST(AddPlayer, AnAccentMakesAnotherNameButCaseDoesNot) {
    ft::TempLeague tmp({member(1, "Karl", "M\x81ller")}, {}, Diagnostics(false));
    Session app(tmp);
    OpenAddPlayer(app);
    Fill(app, {nullptr, "KARL", "M\x9ALLER"});   // capital U-umlaut
    EXPECT_EQ(app.shown_for("This is a duplicate record"), 2000);
    // The entry comes back on the last name: only that is retyped.
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.cells.cursor_row, kIdRow + 2);
    EXPECT_EQ(s.text(kIdRow, kFieldCol, 3), "002");
    EXPECT_EQ(s.text(kIdRow + 1, kFieldCol, 4), "KARL");
    app.type("MULLER", key::Enter, key::Enter, key::Enter);
    EXPECT_EQ(app.shown_for("This is a duplicate record"), 0);
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{2, "KARL", "MULLER"}, {1, "Karl", "M\x81ller"}}));
}

// A character a name cannot hold is refused where it is typed: the short low
// tone, the field unchanged, and the rest of the name lands as typed.
TEST(AddPlayer, ARefusedCharacterSoundsAndChangesNothing) {
    ft::TempLeague tmp({}, {}, Diagnostics(false));
    Session app(tmp);
    OpenAddPlayer(app);
    app.type(key::Enter, "Jo");
    app.screen();
    const std::size_t before = app.tones().size();
    app.type('!');
    EXPECT_EQ(app.screen().text(kIdRow + 1, kFieldCol, 3), "Jo ");
    const std::vector<int> tones(app.tones().begin() + static_cast<std::ptrdiff_t>(before), app.tones().end());
    EXPECT_EQ(tones, (std::vector<int>{220, 0}));
    EXPECT_EQ(app.bells(), 1) << "and the terminal's bell, where the speaker cannot be heard";
    app.type("\xB3" "e", key::Enter, "Day", key::Enter, key::Enter, key::Enter);   // a line-drawing byte: no letter
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{1, "Joe", "Day"}}));
}

TEST(AddPlayer, NothingThePicturesRefuseCanBeTyped) {
    ft::TempLeague tmp({}, {}, Diagnostics(false));
    Session app(tmp);
    OpenAddPlayer(app);
    // Letters in the I.D., digits and marks in the names, anything but Y/N in
    // the league answer, letters in the points: none of them lands.
    app.type("ab-1", key::Enter, "J0e!", key::Enter, "K#ing9", key::Enter, "xq", key::Enter,
             "z7", key::Enter);
    app.type(key::Esc);
    app.screen();
    // "1" replaced the proposal's first digit; "Je", "King", the proposed Y
    // and "7" stayed.
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{101, "Je", "King", 1, 7}}));
}

// A full disk or an unwritable directory when a player is accepted: the
// message, and the form comes back as typed with nothing changed (he is not
// in the list, so not counted); Enter through it again once the disk takes it
// stores him.
TEST(AddPlayer, AFailedWriteLeavesTheEntryAsTypedForAnotherTry) {
    for (const int err : {ENOSPC, EACCES}) {
        SCOPED_TRACE(err);
        ft::TempLeague tmp({member(1, "Adam", "Smith")}, {}, Diagnostics(false));
        const std::string before = tmp.bytes("FRLMEMBR.DAT");
        Session app(
            [err] {
                ft::fail_on_files(file_io::Op::Open, ft::holding("FRLMEMBR.DAT"), err, ft::Hits::First);
                fairlog_main();
            },
            tmp);
        OpenAddPlayer(app);
        Fill(app, {nullptr, "Bob", "Jones", "", "3"});
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for("Error opening FRLMEMBR.DAT file"), 2000);
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), before);
        EXPECT_EQ(tmp.files(), (std::vector<std::string>{"FRLMEMBR.DAT", "FRLSETUP.DAT"}));
        EXPECT_EQ(s.text(kIdRow, kFieldCol, 3), "002");
        EXPECT_EQ(s.text(kIdRow + 2, kFieldCol, 5), "Jones");
        app.type(key::Enter, key::Enter, key::Enter, key::Enter, key::Enter);
        app.type(key::Esc);
        app.screen();
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), Bytes({{2, "Bob", "Jones", 1, 3}, {1, "Adam", "Smith"}}));
    }
}

// A disk that stays full: each try is told, nothing is written, and leaving
// the form finds nothing to save.
TEST(AddPlayer, ADiskThatStaysFullChangesNothing) {
    ft::TempLeague tmp({member(1, "Adam", "Smith")}, {}, Diagnostics(false));
    const std::string before = tmp.bytes("FRLMEMBR.DAT");
    Session app(
        [] {
            ft::fail_on_files(file_io::Op::Open, ft::holding("FRLMEMBR.DAT"), ENOSPC, ft::Hits::Every);
            fairlog_main();
        },
        tmp);
    OpenAddPlayer(app);
    Fill(app, {nullptr, "Bob", "Jones", "", "3"});
    app.screen();
    EXPECT_EQ(app.shown_for("Error opening FRLMEMBR.DAT file"), 2000);
    app.type(key::Esc);
    app.screen();
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), before);
    EXPECT_TRUE(changelog::list_entries({tmp.datapath(), tmp.datapath() + "FRLSETUP.DAT"}).empty());
    app.type('A');
    EXPECT_EQ(app.screen().text(kIdRow, kFieldCol, 3), "002");
}

}  // namespace
