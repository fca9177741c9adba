// The F1 help window on screen: a small program waits for keys with help
// defined over a help file made for the test, and F1 opens the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "help_compiler.h"
#include "data/help_file.h"
#include "kit/help_state.h"
#include "kit/help_viewer.h"
#include "kit/kit.h"
#include "support/session.h"

namespace {

using ft::Session;
using ft::SessionOptions;
using ft::TempDir;
using namespace std::string_literals;

// Four different attributes, in the order whelpdef takes them, so a cell's colour tells whether it
// is frame, plain text, a reference or the reference under the bar.
constexpr int kWin = 0x4E, kText = 0x47, kRef = 0x4F, kBar = 0x74;
// The page mark takes nine columns of the bottom border. "PgUp/PgDn" fills them; with one of the
// two words, five line characters stand before it.
const std::string kLines5(5, '\xC4');

// The help texts of these tests, made with the compiler.
std::string test_help_file() {
    // Names in braces become cross-references. "POINTS TABLE" is written in capitals while its
    // category is in small letters, so following it also tests that case does not matter.
    auto r = helpc::compile({{"test.help",
                              "@category 1 Single\n"
                              "Only one page here.\n"
                              "@category 3 Three Pages\n"
                              "This is page one.\n"
                              "@page\n"
                              "This is page two.\n"
                              "@page\n"
                              "This is page three.\n"
                              "@category 5 References\n"
                              "Go to {POINTS TABLE} or to {Single}.\n"
                              "\n"
                              "  And below: {Three Pages}.\n"
                              "@category 36 Pushed\n"
                              "The pushed category.\n"
                              "@category 201 points table\n"
                              "Bogey 1, Par 2.\n"}});
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
    return r.bytes;
}

// Runs when the help window opens and writes on its bottom border: column 5 counted from the
// window's left edge at 8 is screen column 13.
void decorate() { wmessage("[ Press <ESC> to EXIT ]", 1, 5, 0x4E); }

// A dialog-like program: a window with some text, help defined with the help
// window's attributes and a callback, and a key loop. 'c' shows the current
// category, 'q' ends.
struct HelpScreen {
    // `dir` must stay declared before `file_name`, since members are initialised in that order and
    // the name is built from the directory.
    TempDir dir;
    std::string file_name;

    explicit HelpScreen(const std::string& bytes, const char* name = "FAIRLOG.HLP")
        : file_name((dir / name).string()) {
        // With empty bytes no file is written but the name is still set, which is how a test gets
        // a help file that is not there.
        if (!bytes.empty()) ft::write_file(dir / name, bytes);
    }

    std::function<void()> body(int current, int pushed = 0) const {
        // The closure takes its own copy of the name and does not hold `this`. The c_str() given
        // to whelpdef points into that copy, which lives as long as the key loop runs.
        std::string file = file_name;
        return [file, current, pushed] {
            videoinit();
            cclrscrn(0x17);
            prints(1, 1, 0x17, "Behind the help window");
            wopen(5, 2, 12, 40, BOX_DOUBLE, 0x1E, 0x1E);
            wprints(1, 1, 0x1E, "A dialog under the help window");
            whelpdef(file.c_str(), key::F1, kWin, kText, kRef, kBar, &decorate);
            install_help_viewer();
            // 0 stands for nothing pushed. With `current` 0 as well, F1 has no category to show;
            // with something pushed, the top of the stack is shown.
            if (pushed != 0) whelpushc(pushed);
            whelpcat(current);
            for (;;) {
                // F1 has no branch here: the help window opens and closes inside getxch, and the
                // loop goes on with the next ordinary key.
                int k = getxch();
                if (k == 'q') return;
                if (k == 'c') wprints(3, 1, 0x1E, ("category " + std::to_string(whelpcurrent())).c_str());
            }
        };
    }
};

// Inside rows 4-20, inside columns 9-70.
std::string inside(const ft::Screen& s, int row) { return s.text(4 + row, 9, 62); }
// Columns 60 to 68 of the bottom border, where the paging keys are named.
std::string mark(const ft::Screen& s) { return s.text(21, 60, 9); }

// The text may be at most 62 characters long: the subtraction is unsigned, and a longer text would
// ask for a huge string. This also limits the path in the message about a help file that is not
// there.
std::string padded(const std::string& text) { return text + std::string(62 - text.size(), ' '); }

TEST(HelpWindow, ShowsTheCurrentCategoryInItsFrame) {
    HelpScreen h(test_help_file());
    Session app(h.body(1));
    app.type(key::F1);
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(3, 36, 8), "[ Help ]") << s.dump();
    EXPECT_EQ(s.attr(3, 36), kWin);
    // The corners at (3, 8) and (21, 71) leave 17 rows and 62 columns inside, which are the sizes
    // `inside` and `padded` count on.
    EXPECT_EQ(s.ch(3, 8), 0xDA);    // single-line border
    EXPECT_EQ(s.ch(21, 71), 0xD9);
    EXPECT_EQ(s.attr(21, 8), kWin);
    EXPECT_EQ(inside(s, 0), padded("Only one page here."));
    EXPECT_EQ(s.attr(4, 9), kText);
    EXPECT_EQ(s.attr(10, 40), kWin);   // the inside is in the window attribute
    // A category of one page has nowhere to page to, so the border runs through unbroken.
    EXPECT_EQ(mark(s), std::string(9, '\xC4'));
    EXPECT_EQ(s.text(21, 13, 23), "[ Press <ESC> to EXIT ]");   // the open callback ran
    EXPECT_FALSE(s.cells.cursor_visible);
}

TEST(HelpWindow, LeavesTheScreenAsItWasAfterEsc) {
    HelpScreen h(test_help_file());
    Session app(h.body(5));
    // A copy, so that it still holds the screen from before F1 when it is compared after the later
    // keys.
    const ft::Screen before = app.screen();
    app.type(key::F1);
    ASSERT_TRUE(app.screen().shows("Go to POINTS TABLE"));
    // Right moves the bar from the first reference to "Single" and Enter follows it. Esc then has
    // to close the whole help window and not go back to the category it came from.
    app.type(key::Right, key::Enter);   // follow a reference first
    ASSERT_TRUE(app.screen().shows("Only one page here.")) << app.screen().dump();
    app.type(key::Esc);
    const ft::Screen& after = app.screen();
    for (int r = 0; r < kit::kRows; ++r)
        for (int c = 0; c < kit::kCols; ++c)
            ASSERT_TRUE(after.cells.cells[r][c] == before.cells.cells[r][c])
                << "row " << r << " col " << c << "\n" << after.dump();
    EXPECT_EQ(after.cells.cursor_visible, before.cells.cursor_visible);
    // The dialog's inside starts at (6, 3), so its row 3, column 1 is screen (9, 4). Category 5
    // there shows that following "Single" did not change the program's own current category.
    app.type('c');   // the dialog still runs, with its category back
    EXPECT_EQ(app.screen().text(9, 4, 10), "category 5");
}

TEST(HelpWindow, SaysWhyNothingCanBeShown) {
    struct Case {
        const char* what;
        bool file_there;
        int current, pushed;
        std::string first, second;
        int closing_key;   // a notice closes on any key, a category only on Esc
    };
    // Made before the cases because the expected message contains its full path, which is known
    // once the temporary directory exists.
    HelpScreen missing("", "NOHELP.HLP");
    const Case cases[] = {
        {"no category current and an empty stack", true, 0, 0, "No help category defined.",
         "Press a key to continue.", 'x'},
        {"a category the index lacks", true, 42, 0, "Help category not found:  42",
         "Press a key to continue.", 'x'},
        {"a help file that is not there", false, 1, 0,
         "Help file not found:  " + missing.file_name, "Press a key to continue.", 'x'},
        {"nothing current: the top of the stack", true, 0, 36, "The pushed category.", "",
         key::Esc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpScreen h(test_help_file());
        Session app(c.file_there ? h.body(c.current, c.pushed) : missing.body(c.current));
        const ft::Screen before = app.screen();
        app.type(key::F1);
        const ft::Screen& s = app.screen();
        EXPECT_EQ(inside(s, 0), padded(c.first)) << s.dump();
        EXPECT_EQ(inside(s, 1), padded(c.second));
        EXPECT_EQ(s.attr(4, 9), kText);
        app.type(c.closing_key);
        // Row 4 held the message and row 21 the bottom border, so the two together show that the
        // window is gone and what it covered is back.
        EXPECT_EQ(app.screen().row(4), before.row(4));
        EXPECT_EQ(app.screen().row(21), before.row(21));
    }
}

TEST(HelpWindow, AnLfOnlyFileFindsNoCategory) {
    std::string bytes = test_help_file();
    std::string lf_only;
    // Drops a CR when an LF follows it and keeps other CRs. The index mark loses its CR too, so
    // the whole file counts as having no index.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) lf_only += bytes[i];
    HelpScreen h(lf_only);
    Session app(h.body(1));
    app.type(key::F1);
    // The file exists and can be read, so the notice names the category and not the file.
    EXPECT_EQ(inside(app.screen(), 0), padded("Help category not found:  1"));
}

TEST(HelpWindow, PagesThroughThreePagesWithTheirMarks) {
    HelpScreen h(test_help_file());
    Session app(h.body(3));
    app.type(key::F1);
    EXPECT_EQ(inside(app.screen(), 0), padded("This is page one."));
    EXPECT_EQ(mark(app.screen()), kLines5 + "PgDn");
    // PgUp on the first page must neither leave it nor wrap round to the last; PgDn on the last
    // page is tried the same way below.
    app.type(key::PgUp);   // nothing before the first page
    EXPECT_EQ(inside(app.screen(), 0), padded("This is page one."));
    app.type(key::PgDn);
    EXPECT_EQ(inside(app.screen(), 0), padded("This is page two."));
    EXPECT_EQ(mark(app.screen()), "PgUp/PgDn");
    app.type(key::PgDn);
    EXPECT_EQ(inside(app.screen(), 0), padded("This is page three."));
    EXPECT_EQ(mark(app.screen()), kLines5 + "PgUp");
    app.type(key::PgDn);   // nothing after the last page
    EXPECT_EQ(inside(app.screen(), 0), padded("This is page three."));
    EXPECT_EQ(mark(app.screen()), kLines5 + "PgUp");
    app.type(key::PgUp);
    EXPECT_EQ(inside(app.screen(), 0), padded("This is page two."));
    EXPECT_EQ(mark(app.screen()), "PgUp/PgDn");
}

TEST(HelpWindow, FollowsCrossReferencesWrittenInAnyCase) {
    HelpScreen h(test_help_file());
    Session app(h.body(5));
    app.type(key::F1);
    const ft::Screen& s = app.screen();
    // "Go to POINTS TABLE or to Single." with both names lit, the first under the bar.
    EXPECT_EQ(s.attr(4, 9 + 6), kBar) << s.dump();
    EXPECT_EQ(s.attr(4, 9 + 17), kBar);
    EXPECT_EQ(s.attr(4, 9 + 18), kText);
    EXPECT_EQ(s.attr(4, 9 + 25), kRef);
    EXPECT_EQ(s.attr(6, 9 + 13), kRef);
    app.type(key::Enter);   // the index holds "points table" in small letters
    EXPECT_EQ(inside(app.screen(), 0), padded("Bogey 1, Par 2."));
    EXPECT_EQ(mark(app.screen()), std::string(9, '\xC4'));
}

TEST(HelpWindow, CursorKeysMoveTheBarAmongReferences) {
    HelpScreen h(test_help_file());
    Session app(h.body(5));
    app.type(key::F1, key::Right);
    EXPECT_EQ(app.screen().attr(4, 9 + 25), kBar);
    EXPECT_EQ(app.screen().attr(4, 9 + 6), kRef);
    app.type(key::Down);
    // The blank row between has no reference, so Down passes over it to "Three Pages". The row
    // left behind goes back to the plain reference colour.
    EXPECT_EQ(app.screen().attr(6, 9 + 13), kBar);
    EXPECT_EQ(app.screen().attr(4, 9 + 25), kRef);
    // Checks where the two moves end together: back on the first reference, from which Down
    // reaches "Three Pages" again.
    app.type(key::Up, key::Left);
    EXPECT_EQ(app.screen().attr(4, 9 + 6), kBar);
    app.type(key::Down, key::Enter);
    EXPECT_EQ(inside(app.screen(), 0), padded("This is page one."));
    EXPECT_EQ(mark(app.screen()), kLines5 + "PgDn");
    // Category 5 has a single page, so page two can appear here just because PgDn works on the
    // category that was followed.
    app.type(key::PgDn);   // paging now goes through the category followed
    EXPECT_EQ(inside(app.screen(), 0), padded("This is page two."));
}

// A click on a cross-reference follows it; one on the frame, the title, the
// page mark, plain text, a blank row or outside the window does nothing.
TEST(HelpWindow, AClickFollowsTheReferenceUnderItAndNothingElse) {
    HelpScreen h(test_help_file());
    Session app(h.body(5));
    app.type(key::F1);
    const std::string first_row = padded("Go to POINTS TABLE or to Single.");
    ASSERT_EQ(inside(app.screen(), 0), first_row);
    // Each miss must leave both the text and the bar alone. The blank at column 24 is directly
    // before "Single" and checks that a reference does not reach past its own characters.
    const struct {
        int row, col;
        const char* where;
    } misses[] = {
        {3, 8, "corner"}, {3, 40, "title"}, {21, 62, "page mark"}, {4, 9 + 2, "plain text"},
        {4, 9 + 24, "the blank before Single"}, {5, 30, "blank row"}, {1, 1, "outside"},
    };
    for (const auto& m : misses) {
        app.click(m.row, m.col);
        const ft::Screen& s = app.screen();
        EXPECT_EQ(inside(s, 0), first_row) << m.where;
        EXPECT_EQ(s.attr(4, 9 + 6), kBar) << m.where;
    }
    // "Three Pages" covers columns 13 to 23 of this row. The bar is still on the first reference,
    // so one click both picks and follows, without Enter.
    app.click(6, 9 + 15);   // within "Three Pages"
    EXPECT_EQ(inside(app.screen(), 0), padded("This is page one."));
    EXPECT_EQ(mark(app.screen()), kLines5 + "PgDn");
}

TEST(HelpWindow, AReferenceToAMissingNameSaysSoAndComesBack) {
    // Made by hand: the compiler refuses references to unknown names.
    std::string text = "See ^Nowhere^ now.\r\n*E\r\n";
    std::string name = "Broken";
    name.resize(30, '\0');
    // Number 5 and position 0x4C, low byte first. 0x4C is 76: the 4-byte mark and two records of
    // 36 bytes, so it has to change if a record is added. The s suffix keeps the NUL bytes, at
    // which a plain literal would end.
    std::string rec = "\x05\x00"s + name + "\x4C\x00\x00\x00"s;
    std::string end = "\xFF\xFF"s + std::string(30, '\0') + "\xFF\xFF\xFF\xFF"s;
    HelpScreen h("*I\r\n" + rec + end + text);
    Session app(h.body(5));
    app.type(key::F1);
    ASSERT_EQ(inside(app.screen(), 0), padded("See Nowhere now.")) << app.screen().dump();
    app.type(key::Enter);
    EXPECT_EQ(inside(app.screen(), 0), padded("Help category not found:  Nowhere"));
    EXPECT_EQ(inside(app.screen(), 1), padded("Press a key to continue."));
    // The key closes the notice alone. The category with the broken reference is shown again, with
    // the bar on the name that was tried.
    app.type('x');
    EXPECT_EQ(inside(app.screen(), 0), padded("See Nowhere now."));
    EXPECT_EQ(app.screen().attr(4, 9 + 4), kBar);
}

TEST(HelpWindow, FOneInsideHelpDoesNothing) {
    HelpScreen h(test_help_file());
    Session app(h.body(3));
    // Moves to page two first, so that a help window opened afresh on page one would show up as a
    // difference in the dump.
    app.type(key::F1, key::PgDn);
    const ft::Screen shown = app.screen();
    app.type(key::F1);
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.dump(), shown.dump());
    // Had F1 opened a second window over the first, one Esc would leave "[ Help ]" on the screen.
    app.type(key::Esc);   // one Esc closes the one help window
    EXPECT_FALSE(app.screen().shows("[ Help ]"));
    EXPECT_TRUE(app.screen().shows("A dialog under the help window"));
}

}  // namespace
