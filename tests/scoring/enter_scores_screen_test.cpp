// Score entry as the user meets it: the whole program, headless, typed at from
// the menu bar. The screen after each step, the score file byte for byte and
// the player's record in the member file.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/help_builtin.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::course;
using ft::member;
using ft::Session;

// Colours told apart: borders, windows, Qsel, nosel, bars, desc, field.
constexpr int kBorders = 0x1B, kWindows = 0x1E, kQsel = 0x1C, kBars = 0x70, kField = 0x31;

constexpr unsigned char kDoubleTL = 0xC9, kDoubleTR = 0xBB, kDoubleBL = 0xC8, kDoubleBR = 0xBC,
                        kDoubleH = 0xCD, kDoubleV = 0xBA;

ft::LeagueOptions Options(int num_keep_scores = 20) {
    ft::LeagueOptions o;
    const int colors[7] = {0x1B, 0x1E, 0x1C, 0x13, 0x70, 0x1F, 0x31};
    for (int i = 0; i < 7; ++i) o.setup.colors[i] = colors[i];
    o.setup.num_keep_scores = num_keep_scores;
    return o;   // diagnostics stay on: score entry must switch them off itself
}

const course_rec kNorth = course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const course_rec kSouth = course("South Nine", 36.0f, {5, 4, 4, 3, 4, 4, 5, 3, 4});

// The score window's inside starts at screen row 8, column 21.
constexpr int Row(int inside) { return 8 + inside; }
constexpr int Col(int inside) { return 21 + inside; }
// Screen column of hole h (1 to 9).
constexpr int Hole(int h) { return Col(7 + 4 * (h - 1)); }

// Types one grid: for each hole its digit then Enter; '.' keeps what the field
// shows and only moves on.
void TypeCard(Session& app, std::string_view holes) {
    for (char c : holes) {
        if (c != '.') app.type(c);
        app.type(key::Enter);
    }
}

::testing::AssertionResult HasDoubleBox(const ft::Screen& s, int srow, int scol, int erow, int ecol) {
    const struct {
        int row, col;
        unsigned char ch;
    } corners[] = {{srow, scol, kDoubleTL}, {srow, ecol, kDoubleTR}, {erow, scol, kDoubleBL},
                   {erow, ecol, kDoubleBR}};
    for (const auto& c : corners)
        if (s.ch(c.row, c.col) != c.ch || s.attr(c.row, c.col) != kBorders)
            return ::testing::AssertionFailure() << "no window corner at " << c.row << "," << c.col
                                                 << "\n" << s.dump();
    return ::testing::AssertionSuccess();
}

// The nine characters of a grid row at the hole columns, `width` each.
std::vector<std::string> HoleTexts(const ft::Screen& s, int row, int width) {
    std::vector<std::string> out;
    for (int h = 1; h <= 9; ++h) out.push_back(s.text(row, Hole(h), width));
    return out;
}

using Texts = std::vector<std::string>;

bool FramesShow(Session& app, std::string_view needle) {
    for (const ft::Frame& f : app.frames())
        if (f.screen.shows(needle)) return true;
    return false;
}

TEST(EnterScores, TwoCardsForOnePlayerOneForTheLeagueOneNot) {
    ft::TempLeague tmp({member(7, "Carl", "Jones", 1, 1.5f, 12, 4), member(1234, "Adam", "Smith", 1, 0.0f, 18)},
                       {kNorth, kSouth}, Options());
    Session app(tmp);
    app.screen();

    // The player list: titled, under the menu bar, one row per player.
    app.type('S');
    {
        const ft::Screen& s = app.screen();
        ASSERT_TRUE(HasDoubleBox(s, 6, 35, 9, 70));
        EXPECT_EQ(s.text(6, 36, 15), " Select Player ");
        EXPECT_EQ(s.attr(6, 37), kBorders);
        EXPECT_EQ(s.text(7, 36, 14), "   Jones, Carl");
        EXPECT_EQ(s.text(8, 36, 14), "   Smith, Adam");
        EXPECT_EQ(s.attr(7, 40), kBars);
    }

    // The course list: no title, and the notice below says what to pick.
    app.type(key::Down, key::Enter);
    {
        const ft::Screen& s = app.screen();
        ASSERT_TRUE(HasDoubleBox(s, 6, 38, 9, 78));
        EXPECT_EQ(s.text(6, 39, 39), std::string(39, static_cast<char>(kDoubleH)));
        EXPECT_EQ(s.text(7, 39, 10), "North Nine");
        EXPECT_EQ(s.text(8, 39, 10), "South Nine");
        ASSERT_TRUE(HasDoubleBox(s, 15, 10, 17, 65));
        EXPECT_EQ(s.text(16, 11, 54), std::string(10, ' ') + "Select course" + std::string(31, ' '));
    }

    // The score window with its grid, labels, names and pars.
    app.type(key::Enter);
    {
        const ft::Screen& s = app.screen();
        ASSERT_TRUE(HasDoubleBox(s, 7, 20, 18, 68));
        EXPECT_FALSE(s.shows("Select course"));
        const std::string top = s.row(7);
        // At the right end of the top border, in the window's colour.
        EXPECT_EQ(top.substr(47, 22), std::string(1, static_cast<char>(kDoubleH)) + " Enter Course Score " +
                                          std::string(1, static_cast<char>(kDoubleTR)));
        EXPECT_EQ(s.attr(7, 49), kWindows);
        EXPECT_EQ(s.text(Row(0), Col(2), 15), "Player's Name: ");
        EXPECT_EQ(s.text(Row(0), Col(17), 11), "Smith, Adam");
        EXPECT_EQ(s.attr(Row(0), Col(17)), kQsel);
        EXPECT_EQ(s.attr(Row(0), Col(2)), kWindows);
        EXPECT_EQ(s.text(Row(1), Col(2), 25), "Course Name  : North Nine");
        EXPECT_EQ(s.attr(Row(1), Col(17)), kQsel);
        EXPECT_EQ(s.text(Row(3), Col(0), 47), "Hole \xBA 1 \xBA 2 \xBA 3 \xBA 4 \xBA 5 \xBA 6 \xBA 7 \xBA 8 \xBA 9 \xBA"
                                              "Total");
        EXPECT_EQ(s.text(Row(5), Col(0), 47), " Par \xBA 4 \xBA 4 \xBA 3 \xBA 5 \xBA 4 \xBA 4 \xBA 4 \xBA 3 \xBA 5 \xBA"
                                              " 36  ");
        EXPECT_EQ(s.text(Row(7), Col(0), 5), "Score");
        EXPECT_EQ(s.text(Row(9), Col(0), 4), " Pts");
        for (int r : {2, 4, 6, 8}) {
            EXPECT_EQ(s.ch(Row(r), Col(0)), kDoubleH) << r;
            EXPECT_EQ(s.ch(Row(r), Col(46)), kDoubleH) << r;
            EXPECT_EQ(s.attr(Row(r), Col(3)), kBorders) << r;
            // The grid joins the window's border (╠ ╣) and its lines cross (╦ ╬).
            EXPECT_EQ(s.ch(Row(r), Col(-1)), 0xCC) << r;
            EXPECT_EQ(s.ch(Row(r), Col(47)), 0xB9) << r;
            for (int c = 5; c <= 41; c += 4) EXPECT_EQ(s.ch(Row(r), Col(c)), r == 2 ? 0xCB : 0xCE) << r << "," << c;
        }
        EXPECT_EQ(s.ch(Row(9), Col(41)), kDoubleV);
        for (int c = 5; c <= 41; c += 4) EXPECT_EQ(s.ch(Row(10), Col(c)), 0xCA) << c;   // ╩ in the bottom border
        EXPECT_EQ(s.attr(Row(9), Col(41)), kBorders);
        EXPECT_EQ(HoleTexts(s, Row(7), 1), Texts(9, " "));
        EXPECT_EQ(HoleTexts(s, Row(9), 2), Texts(9, "  "));
        EXPECT_EQ(s.attr(Row(7), Hole(2)), kField);
        EXPECT_TRUE(s.cells.cursor_visible);
        EXPECT_EQ(s.cells.cursor_row, Row(7));
        EXPECT_EQ(s.cells.cursor_col, Hole(1));
    }

    // Hole 3 left blank: an unfinished card is never offered (a blank would
    // count 0 strokes, the Double Eagle's 16 on its par 3). The message, then
    // the grid as typed, the cursor on the empty hole.
    TypeCard(app, "54.654435");
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for("Every hole needs a score from 1 to 9"), 2000);
        EXPECT_FALSE(FramesShow(app, "[ Record Score ]"));
        EXPECT_EQ(HoleTexts(s, Row(7), 1), Texts({"5", "4", " ", "6", "5", "4", "4", "3", "5"}));
        EXPECT_EQ(HoleTexts(s, Row(9), 2), Texts(9, "  "));
        EXPECT_EQ(s.cells.cursor_row, Row(7));
        EXPECT_EQ(s.cells.cursor_col, Hole(3));
    }

    // Only the empty hole typed: the points, the totals and the question.
    TypeCard(app, "3......");
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(HoleTexts(s, Row(9), 2), Texts({"1 ", "2 ", "2 ", "1 ", "1 ", "2 ", "2 ", "2 ", "2 "}));
        EXPECT_EQ(s.text(Row(7), Col(43), 4), "39  ");
        EXPECT_EQ(s.text(Row(9), Col(43), 4), "15  ");
        ASSERT_TRUE(s.shows("[ Record Score ]")) << s.dump();
        EXPECT_EQ(s.attr(13, 14), kBars) << "No is offered first\n" << s.dump();
    }

    // Enter at once is No: back to the grid with the strokes as typed.
    app.type(key::Enter);
    {
        const ft::Screen& s = app.screen();
        EXPECT_FALSE(s.shows("[ Record Score ]"));
        EXPECT_EQ(HoleTexts(s, Row(7), 1), Texts({"5", "4", "3", "6", "5", "4", "4", "3", "5"}));
        EXPECT_EQ(s.text(Row(9), Hole(3), 2), "2 ");
        EXPECT_EQ(s.cells.cursor_row, Row(7));
        EXPECT_EQ(s.cells.cursor_col, Hole(1));
    }

    // A hole in one on the par-4 first scores 16; put back to 5, the shorter
    // points overwrite the longer ones.
    TypeCard(app, "1........");
    EXPECT_EQ(app.screen().text(Row(9), Hole(1), 2), "16");
    app.type(key::Enter);
    TypeCard(app, "5........");
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(HoleTexts(s, Row(9), 2), Texts({"1 ", "2 ", "2 ", "1 ", "1 ", "2 ", "2 ", "2 ", "2 "}));
        EXPECT_EQ(s.text(Row(7), Col(43), 4), "39  ");
        EXPECT_EQ(s.text(Row(9), Col(43), 4), "15  ");
    }

    // Yes, then the league question, which Esc cannot close.
    app.type('Y');
    ASSERT_TRUE(app.screen().shows(" Is This Score for League Records ")) << app.screen().dump();
    app.type(key::Esc);
    ASSERT_TRUE(app.screen().shows(" Is This Score for League Records ")) << app.screen().dump();
    EXPECT_EQ(tmp.bytes("1234.DAT"), "");

    app.set_time({1989, 6, 15, 14, 2, 33});
    app.type('Y');
    {
        const ft::Screen& s = app.screen();
        EXPECT_FALSE(s.shows("Enter Course Score"));
        EXPECT_TRUE(s.shows(" Select Player ")) << s.dump();
        EXPECT_FALSE(FramesShow(app, "Diagnostic Window"));
    }
    const std::string first =
        "5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989\r\n";
    EXPECT_EQ(tmp.bytes("1234.DAT"), first);
    EXPECT_FALSE(tmp.has("1234B.DAT"));
    {
        const std::vector<member_rec> m = tmp.members();
        ASSERT_EQ(m.size(), 2u);
        EXPECT_EQ(ft::describe(m[0]), ft::describe(tmp.member_at(0)));
        EXPECT_EQ(m[1].avg, 3.0f);
        EXPECT_EQ(m[1].num_of_entrys, 1);
        EXPECT_EQ(m[1].points, 16) << "15 points against 18: two off";
    }

    // The second card opens with the first card's strokes.
    app.type(key::Down, key::Enter, key::Enter);
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(Row(0), Col(17), 11), "Smith, Adam");
        EXPECT_EQ(HoleTexts(s, Row(7), 1), Texts({"5", "4", "3", "6", "5", "4", "4", "3", "5"}));
        EXPECT_EQ(HoleTexts(s, Row(9), 2), Texts(9, "  "));
    }
    TypeCard(app, "8........");
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(Row(9), Hole(1), 2), "0 ");
        EXPECT_EQ(s.text(Row(7), Col(43), 4), "42  ");
        EXPECT_EQ(s.text(Row(9), Col(43), 4), "14  ");
    }
    app.type('Y');
    app.set_time({2026, 3, 1, 9, 5, 7});
    app.type('N');
    EXPECT_TRUE(app.screen().shows(" Select Player "));
    EXPECT_EQ(tmp.bytes("1234.DAT"),
              first + "8 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 09:05:07 03-01-2026\r\n");
    {
        const std::vector<member_rec> m = tmp.members();
        ASSERT_EQ(m.size(), 2u);
        EXPECT_EQ(m[1].avg, 4.5f);
        EXPECT_EQ(m[1].num_of_entrys, 2);
        EXPECT_EQ(m[1].points, 16) << "not a league card: 14 against 16 moves nothing";
        EXPECT_EQ(ft::describe(m[0]), ft::describe(tmp.member_at(0)));
    }

    // Esc at the player list: back to the menu.
    app.type(key::Esc);
    EXPECT_FALSE(app.screen().shows(" Select Player "));
    EXPECT_TRUE(app.screen().shows("Enter current scores"));
}

// Each list's window grows with its list up to 11 entries and then scrolls.
// A card is offered for recording only when every hole holds 1 to 9 strokes.
// A blank (which would count 0 strokes) or a 0 anywhere: the message for 2 s,
// no question, the grid back as typed on the first such hole; the score file
// and the member file are as they were when the user gives up.
TEST(EnterScores, AnUnfinishedCardIsNeverRecorded) {
    const struct {
        const char* what;
        const char* card;
        int first_hole;
    } cases[] = {
        {"hole 3 blank", "54.654435", 3},
        {"a 0 on hole 5", "543604435", 5},
        {"holes 2 and 9 blank", "5.365443.", 2},
        {"every hole blank", ".........", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp({member(1234, "Adam", "Smith", 1, 0.0f, 18)}, {kNorth}, Options());
        tmp.write_scores(1234, {"4 4 3 5 4 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989"});
        const std::string scores = tmp.bytes("1234.DAT");
        const std::string members = tmp.bytes("FRLMEMBR.DAT");
        Session app(tmp);
        app.screen();
        app.type('S', key::Enter, key::Enter);
        ASSERT_TRUE(app.screen().shows("Enter Course Score"));
        TypeCard(app, c.card);
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for("Every hole needs a score from 1 to 9"), 2000);
        EXPECT_FALSE(FramesShow(app, "[ Record Score ]"));
        EXPECT_TRUE(s.shows("Enter Course Score"));
        EXPECT_EQ(s.cells.cursor_row, Row(7));
        EXPECT_EQ(s.cells.cursor_col, Hole(c.first_hole));
        // Enter from there through the grid as it stands: still refused.
        TypeCard(app, std::string(static_cast<std::size_t>(10 - c.first_hole), '.'));
        EXPECT_EQ(app.shown_for("Every hole needs a score from 1 to 9"), 2000);
        app.type(key::Esc, key::Esc);
        app.screen();
        EXPECT_EQ(tmp.bytes("1234.DAT"), scores);
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), members);
    }
}

TEST(EnterScores, PickWindowsShowUpToElevenEntries) {
    for (int count : {1, 11, 30}) {
        SCOPED_TRACE(count);
        std::vector<member_rec> players;
        std::vector<course_rec> courses;
        for (int i = 0; i < count; ++i) {
            char name[4] = {'P', static_cast<char>('A' + i / 10), static_cast<char>('a' + i % 10), '\0'};
            players.push_back(member(100 + i, "X", name));
            name[0] = 'C';
            courses.push_back(course(name));
        }
        ft::TempLeague tmp(players, courses, Options());
        Session app(tmp);
        app.screen();
        const int bottom = 6 + std::min(count + 1, 12);
        app.type('S');
        EXPECT_TRUE(HasDoubleBox(app.screen(), 6, 35, bottom, 70));
        app.type(key::Enter);
        EXPECT_TRUE(HasDoubleBox(app.screen(), 6, 38, bottom, 78));
    }
}

// F1 shows the category of each step: the strokes 5, the record question 36,
// the league question 35, the course list 37; Esc closes help and the step
// goes on. The first course list of a visit still has the Scores entry's
// category 5 current, and a current category comes before a pushed one.
TEST(EnterScores, HelpAtEachStep) {
    ft::TempLeague tmp({member(1234, "Adam", "Smith")}, {kNorth}, Options());
    tmp.write("FAIRLOG.HLP", builtin_help_bytes());
    Session app(tmp);
    app.screen();
    const auto help_shows = [&](const char* heading) {
        SCOPED_TRACE(heading);
        app.type(key::F1);
        EXPECT_TRUE(app.screen().shows(heading)) << app.screen().dump();
        app.type(key::Esc);
        EXPECT_FALSE(app.screen().shows(heading));
    };
    app.type('S', key::Enter);
    help_shows("ENTERING SCORES");
    app.type(key::Enter);
    help_shows("ENTERING SCORES");
    TypeCard(app, "444444444");
    help_shows("RECORD SCORE");
    app.type(key::Up, key::Enter);
    help_shows("IS THIS SCORE FOR LEAGUE RECORDS");
    app.type('Y');
    app.screen();
    EXPECT_EQ(tmp.score_lines(1234).size(), 1u);
    app.type(key::Enter);
    help_shows("SELECT COURSE");
    EXPECT_TRUE(app.screen().shows("Select course"));
}

// Esc at the player list, the course list or the grid leaves for the menu with
// nothing stored; a grid left with Esc keeps nothing of what was typed.
TEST(EnterScores, EscLeavesForTheMenuFromEachStep) {
    ft::TempLeague tmp({member(1234, "Adam", "Smith")}, {kNorth}, Options());
    Session app(tmp);
    app.screen();
    app.type('S', key::Esc);
    EXPECT_FALSE(app.screen().shows(" Select Player "));
    app.type('S', key::Enter, key::Esc);
    EXPECT_FALSE(app.screen().shows(" Select Player ")) << "the course list leaves for the menu";
    EXPECT_FALSE(app.screen().shows("Select course"));

    app.type('S', key::Enter, key::Enter);
    TypeCard(app, "444444444");
    app.type('Y', 'N');
    app.type(key::Esc);
    app.screen();
    ASSERT_EQ(tmp.score_lines(1234).size(), 1u);

    app.type('S', key::Enter, key::Enter, '7', key::Enter, '7', key::Esc);
    app.screen();
    EXPECT_FALSE(app.screen().shows("Enter Course Score"));
    EXPECT_FALSE(app.screen().cells.cursor_visible);
    EXPECT_EQ(tmp.score_lines(1234).size(), 1u);
    EXPECT_EQ(tmp.members().at(0).num_of_entrys, 1);

    app.type('S', key::Enter, key::Enter);
    EXPECT_EQ(HoleTexts(app.screen(), Row(7), 1), Texts(9, "4"));
}

TEST(EnterScores, SaysSoWhenThereIsNobodyOrNowhereToScore) {
    const struct {
        std::vector<member_rec> players;
        std::vector<course_rec> courses;
        const char* message;
    } cases[] = {
        {{}, {kNorth}, "No Members found on file"},
        {{}, {}, "No Members found on file"},
        {{member(1234, "Adam", "Smith")}, {}, "No Courses found to choose from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ft::TempLeague tmp(c.players, c.courses, Options());
        Session app(tmp);
        app.screen();
        app.type('S');
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for(c.message), 3000);
        EXPECT_FALSE(s.shows(c.message));
        EXPECT_FALSE(s.shows("Select Player"));
        EXPECT_TRUE(s.shows("Enter current scores"));
    }
}

// With 20 scores to keep, the 21st card pushes the first line out to the end of
// the archive; the 22nd pushes the second after it.
TEST(EnterScores, TheTwentyFirstCardMovesTheFirstLineToTheArchive) {
    ft::TempLeague tmp({member(1234, "Adam", "Smith", 1, 0.0f, 18, 20)}, {kNorth}, Options(20));
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i)
        lines.push_back(ft::score_line({4, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, {1990, 1, 1 + i, 10, 0, 0}));
    tmp.write_scores(1234, lines);
    Session app(tmp);
    app.screen();
    app.type('S', key::Enter, key::Enter);
    TypeCard(app, "555555555");
    app.type('Y');
    app.set_time({1990, 7, 4, 13, 5, 9});
    app.type('N');
    app.screen();

    const std::string card21 = "5 5 5 5 5 5 5 5 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 13:05:09 07-04-1990";
    std::vector<std::string> active;
    for (std::size_t i = 1; i < lines.size(); ++i) active.push_back(ft::split_lines(lines[i]).at(0));
    active.push_back(card21);
    EXPECT_EQ(tmp.score_lines(1234), active);
    EXPECT_EQ(tmp.archive_lines(1234), ft::split_lines(lines[0]));
    EXPECT_EQ(tmp.members().at(0).num_of_entrys, 21);
    EXPECT_FALSE(tmp.has("FRLBACK.TMP"));

    app.type(key::Enter, key::Enter);
    TypeCard(app, ".........");
    app.type('Y', 'N');
    app.screen();
    EXPECT_EQ(tmp.score_lines(1234).size(), 20u);
    EXPECT_EQ(tmp.archive_lines(1234),
              std::vector<std::string>({ft::split_lines(lines[0]).at(0), ft::split_lines(lines[1]).at(0)}));
}

}  // namespace
