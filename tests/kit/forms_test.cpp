// Forms: what each picture character takes, the edit modes, moving between
// fields, and what the buffers hold after Enter and after Esc.
#include <cstring>
#include <string>
#include <vector>

#include "kit/picture.h"
#include "kit_fixture.h"

namespace {

using kit_test::KitTest;
namespace pic = kit::picture;

// Both lists are walked up to their terminating zero, so byte 0 itself can't be listed as a case.
struct PictureCase {
    char picture;
    const char* takes;
    const char* refuses;
};

TEST(Picture, EachCharacterTakesItsOwnKeys) {
    // The near misses matter most: '#' refuses the blank that '%' takes, '9' adds signs and the
    // point but no comma, and '*' takes everything listed from the blank up, high bytes included,
    // except 0x7F.
    const PictureCase cases[] = {
        {'#', "0123456789", " a+-.Y*"},
        {'9', "0123456789+-.", " aY*,"},
        {'%', "0123456789 ", "a+-.Y"},
        {'A', "azAZ ", "09+.-_"},
        {'X', "azAZ09 ", "+-._*"},
        {'Y', "YNyn", "Aa0 x"},
        {'*', " !~09azAZ\x80\xFE", "\x1F\x7F"},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.picture));
        // Plain char may be signed, so without the cast \x80 and \xFE would arrive as negative
        // numbers.
        for (const char* p = c.takes; *p; ++p)
            EXPECT_TRUE(pic::accepts(c.picture, static_cast<unsigned char>(*p))) << "'" << *p << "'";
        for (const char* p = c.refuses; *p; ++p)
            EXPECT_FALSE(pic::accepts(c.picture, static_cast<unsigned char>(*p))) << "'" << *p << "'";
    }
    EXPECT_FALSE(pic::accepts('Q', 'Q')) << "an unknown picture character takes nothing";
}

TEST(Picture, QuotedTextIsShownButNotStored) {
    // The quotes take no cell of their own, so this makes four cells, of which three are stored.
    // The slots lead from a stored position to its cell: stored position 2 is cell 3, past the
    // point.
    const pic::Picture p = pic::parse("%%'.'%");
    ASSERT_EQ(p.cells.size(), 4u);
    EXPECT_EQ(p.stored(), 3);
    EXPECT_TRUE(p.cells[2].literal);
    EXPECT_EQ(p.cells[2].ch, '.');
    EXPECT_EQ(p.slots, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(pic::parse("'ab").stored(), 0) << "an unclosed quote runs to the end";
}

TEST(Picture, AFieldIsLeftOnlyBlankOrFittingItsPicture) {
    struct Case {
        const char* picture;
        const char* text;
        int conv;
        bool fits;
    };
    // A blank is a character of its own to '%' and 'A', so "1 " fits "%%", but it is a gap to '#'
    // and '9', so "12 " does not fit "###". An all-blank field may be left in either case. "355"
    // fits "%%'.'%" because the text holds only the stored characters.
    const Case cases[] = {
        {"###", "   ", 0, true},  {"###", "123", 0, true}, {"###", "12 ", 0, false},
        {"#", " ", 0, true},      {"99", " 7", '9', true}, {"99", " 7", 0, false},
        {"99", "7 ", '9', true},  {"99", "1 ", 0, false},  {"Y", "y", 0, true},
        {"Y", "x", 0, false},     {"%%", "1 ", 0, true},   {"AAA", "A B", 0, true},
        {"%%'.'%", "355", 0, true},
    };
    for (const Case& c : cases) {
        const pic::Picture p = pic::parse(c.picture);
        // Conversion '9' is judged on aligned text: "7 " becomes " 7" first, and the leading blank
        // is then allowed. Without the conversion the same " 7" is refused.
        std::string text = c.conv == '9' ? pic::align_right(c.text) : c.text;
        EXPECT_EQ(pic::fits(p, text, c.conv), c.fits) << c.picture << " '" << c.text << "'";
    }
    EXPECT_EQ(pic::align_right("5 "), " 5");
    EXPECT_EQ(pic::align_right("  "), "  ");
}

// One form in a window at rows 10-14, columns 10-50 (inside from 11, 11).
class Forms : public KitTest {
public:
    void SetUp() override {
        // The base class must go first: it installs the fake terminal and resets the kit, and the
        // window and form are made on top of that.
        KitTest::SetUp();
        wopen(10, 10, 14, 50, BOX_DOUBLE, 0x1E, 0x1E);
        // 0x31 is the attribute of a waiting field and 0x70 that of the field being edited.
        winpbeg(0x31, 0x70);
    }
    static constexpr int kRow = 11, kCol = 11;   // screen position of inside (0, 0)
};

TEST_F(Forms, TypedKeysFillAFieldOnlyWhereThePictureTakesThem) {
    char buf[8] = "";
    winpdef(0, 0, buf, "###", 0, 0, nullptr, 0);
    typed("1a2 +3");   // a, blank and + are refused by '#'
    keys({key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_STREQ(buf, "123");
}

TEST_F(Forms, AFullFieldDoesNotMoveOnAndItsLastCharacterIsRetyped) {
    char a[4] = "", b[4] = "";
    winpdef(0, 0, a, "##", 0, 0, nullptr, 0);
    winpdef(1, 0, b, "##", 0, 0, nullptr, 0);
    // 1 and 2 fill the field, the cursor stays on the second place, and 3 replaces the 2, giving
    // "13". Only Enter moves on, so 45 lands in the second field.
    typed("123");
    keys({key::Enter});
    typed("45");
    keys({key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_STREQ(a, "13");
    EXPECT_STREQ(b, "45");
}

TEST_F(Forms, TheEditModesDecideWhatTheFieldOpensWith) {
    struct Case {
        int mode;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {0, "", "     "},      // opens blank
        {0, "x", "x    "},
        {1, "", "abc  "},      // shows the text
        {1, "x", "xbc  "},     // typing overwrites from the start
        {2, "", "abc  "},      // shows the text...
        {2, "x", "x    "},     // ...until a typed character replaces it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + c.typed);
        // Begins a new form for each case, so that every round has just one field, opened on a
        // fresh "abc".
        winpbeg(0x31, 0x70);
        char buf[8] = "abc";
        winpdef(0, 0, buf, "*****", 0, c.mode, nullptr, 0);
        // winpdef draws the field itself, so its text and waiting colour can be checked before
        // winpread has run.
        EXPECT_EQ(text(kRow, kCol, 5), c.mode == 0 ? "     " : "abc  ");
        EXPECT_EQ(attr(kRow, kCol), 0x31);
        typed(c.typed);
        keys({key::Enter});
        EXPECT_EQ(winpread(), 0);
        EXPECT_STREQ(buf, c.result);
    }
}

TEST_F(Forms, InModeTwoEditingKeysKeepTheText) {
    struct Case {
        std::vector<int> keys;
        const char* result;
    };
    // End puts the cursor after the last character, so 'd' is added there. Once an editing key has
    // been pressed, typing overwrites one character: Home then 'Z' gives "Zbc", where 'Z' alone
    // would have replaced the whole text.
    const Case cases[] = {
        {{key::End, 'd'}, "abcd "},
        {{key::Right, 'X'}, "aXc  "},
        {{key::Delete}, "bc   "},
        {{key::End, key::Backspace}, "ab   "},
        {{key::Home, 'Z'}, "Zbc  "},
    };
    for (const Case& c : cases) {
        winpbeg(0x31, 0x70);
        char buf[8] = "abc";
        winpdef(0, 0, buf, "*****", 0, 2, nullptr, 0);
        for (int k : c.keys) keys({k});
        keys({key::Enter});
        EXPECT_EQ(winpread(), 0);
        EXPECT_STREQ(buf, c.result);
    }
}

TEST_F(Forms, EnterOnTheLastFieldWritesEveryBufferAndEscWritesNone) {
    // Each buffer has room for its picture's full width and the terminating zero: 9, 14 and 1
    // stored characters.
    char id[12] = "004      ", name[16] = "              ", yn[4] = "Y";
    winpdef(1, 21, id, "%%%%%%%%%", 0, 1, nullptr, 7);
    winpdef(2, 21, name, "AAAAAAAAAAAAAA", 0, 1, nullptr, 7);
    winpdef(3, 21, yn, "Y", 0, 1, nullptr, 7);
    keys({key::Enter});
    typed("Mc Donald");
    // Enter leaves the name for the last field and Esc is pressed there, so the name has been
    // typed and left by then and still must not reach its buffer.
    keys({key::Enter, key::Esc});
    EXPECT_EQ(winpread(), 1);
    EXPECT_STREQ(id, "004      ");
    EXPECT_STREQ(name, "              ") << "Esc leaves every buffer untouched";

    // The same form again, this time finished with Enter on the last field, which makes winpread
    // return 0 instead of 1 and write the buffers.
    winpbeg(0x31, 0x70);
    winpdef(1, 21, id, "%%%%%%%%%", 0, 1, nullptr, 7);
    winpdef(2, 21, name, "AAAAAAAAAAAAAA", 0, 1, nullptr, 7);
    winpdef(3, 21, yn, "Y", 0, 1, nullptr, 7);
    keys({key::Enter});
    typed("Mc Donald");
    keys({key::Enter});
    typed("n");
    keys({key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_STREQ(id, "004      ");
    EXPECT_STREQ(name, "Mc Donald     ") << "stored full width, trailing blanks kept";
    EXPECT_STREQ(yn, "n");
}

TEST_F(Forms, EscDoesNothingWhileTheEscSwitchIsOff) {
    char buf[4] = "";
    winpdef(0, 0, buf, "#", 0, 0, nullptr, 0);
    // With the switch off, Esc neither ends the form nor disturbs the field: the '5' after it is
    // taken and Enter finishes with 0.
    wsetesc(false);
    keys({key::Esc, '5', key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_STREQ(buf, "5");
}

TEST_F(Forms, AFieldThatDoesNotFitItsPictureCannotBeLeft) {
    char a[4] = "", b[4] = "";
    winpdef(0, 0, a, "###", 0, 0, nullptr, 0);
    winpdef(1, 0, b, "#", 0, 0, nullptr, 0);
    typed("1");
    keys({key::Enter, key::Tab, key::Down, key::Up});   // all refused: "1  " is half a number
    // These digits complete "123" only if the four refused keys left both the field and the cursor
    // where they were.
    typed("23");
    keys({key::Enter});
    typed("9");
    keys({key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_STREQ(a, "123");
    EXPECT_STREQ(b, "9");
}

TEST_F(Forms, TabDownShiftTabAndUpMoveBetweenFieldsRoundTheEnds) {
    char a[4] = "", b[4] = "", c[4] = "";
    winpdef(0, 0, a, "#", 0, 1, nullptr, 0);
    winpdef(1, 0, b, "#", 0, 1, nullptr, 0);
    winpdef(2, 0, c, "#", 0, 1, nullptr, 0);
    keys({key::Up});        // from the first round to the last
    typed("3");
    keys({key::Tab});       // round to the first
    typed("1");
    keys({key::Down});
    typed("2");
    // From the second field, Shift-Tab goes to the first and two Tabs go on to the third, the only
    // one where Enter ends the form. Passing through without typing must keep what each field
    // holds.
    keys({key::ShiftTab, key::Tab, key::Tab, key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_STREQ(a, "1");
    EXPECT_STREQ(b, "2");
    EXPECT_STREQ(c, "3");
}

TEST_F(Forms, QuotedTextIsShownInTheFieldAndSkippedByTheCursor) {
    char rating[8] = "   ";
    winpdef(1, 30, rating, "%%'.'%", 0, 1, nullptr, 4);
    EXPECT_EQ(text(kRow + 1, kCol + 30, 4), "  . ");
    typed("355");
    // No Enter is queued, so the wait runs dry and ScriptEnded breaks off the edit, which lets the
    // half-finished field be read from the screen.
    EXPECT_THROW(winpread(), kit_test::ScriptEnded);
    EXPECT_EQ(text(kRow + 1, kCol + 30, 4), "35.5");

    winpbeg(0x31, 0x70);
    winpdef(1, 30, rating, "%%'.'%", 0, 1, nullptr, 4);
    typed("720");
    keys({key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_STREQ(rating, "720");
}

TEST_F(Forms, ConversionsUpperCaseAndRightAlignNumbers) {
    char path[8] = "", num[4] = " 7", pts[4] = "";
    winpdef(0, 0, path, "*****", 'U', 0, nullptr, 0);
    winpdef(1, 0, num, "99", '9', 1, nullptr, 0);
    winpdef(2, 0, pts, "%%", '9', 0, nullptr, 0);
    typed("c:\\a");
    // The first Enter leaves the path, the second passes the number by without typing.
    keys({key::Enter, key::Enter});   // " 7" is kept as it stands
    typed("5");
    keys({key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_STREQ(path, "C:\\A ");
    EXPECT_STREQ(num, " 7");
    EXPECT_STREQ(pts, " 5");
}

TEST_F(Forms, EachFieldMakesItsHelpCategoryCurrentAndTheCursorShowsInIt) {
    char a[4] = "", b[4] = "";
    winpdef(0, 2, a, "##", 0, 0, nullptr, 26);
    winpdef(1, 2, b, "##", 0, 0, nullptr, 27);
    whelpcat(3);
    std::vector<int> seen;
    kbidle(nullptr);
    keys({'1'});
    try {
        // Looking between keys: the script runs dry after the '1'.
        winpread();
    } catch (const kit_test::ScriptEnded&) {
    }
    // The exception cut winpread short before it could put anything back, so the first field's
    // category and cursor are still in force.
    EXPECT_EQ(whelpcurrent(), 26);
    EXPECT_TRUE(term.shown.cursor_visible);
    EXPECT_EQ(term.shown.cursor_row, kRow);
    // The field starts two columns in, and one digit has moved the cursor one further.
    EXPECT_EQ(term.shown.cursor_col, kCol + 3) << "after the digit typed";
    EXPECT_EQ(term.shown.cells[kRow][kCol + 2].attr, 0x70) << "the field being edited";
    EXPECT_EQ(term.shown.cells[kRow + 1][kCol + 2].attr, 0x31) << "a waiting field";

    winpbeg(0x31, 0x70);
    winpdef(0, 2, a, "##", 0, 0, nullptr, 26);
    winpdef(1, 2, b, "##", 0, 0, nullptr, 27);
    whelpcat(3);
    // Hides the cursor beforehand, so that a form which merely left it showing would fail the last
    // check.
    hidecur();
    keys({key::Enter, key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_EQ(whelpcurrent(), 3) << "the category from before the form comes back";
    EXPECT_FALSE(screen().cursor_visible) << "and so does the cursor's state";
}

TEST_F(Forms, BadDefinitionsAreRefused) {
    char buf[4] = "";
    EXPECT_EQ(winpdef(0, 0, nullptr, "#", 0, 0, nullptr, 0), 1);
    EXPECT_EQ(winpdef(0, 0, buf, nullptr, 0, 0, nullptr, 0), 1);
    // A picture of quoted text alone has no position to store a key in.
    EXPECT_EQ(winpdef(0, 0, buf, "'lit'", 0, 0, nullptr, 0), 1);
    // A field partly outside the window is cut, never drawn outside it.
    EXPECT_EQ(winpdef(0, 38, buf, "###", 0, 0, nullptr, 0), 0);
    // Inside column 38 is screen column 49, the last one before the border, so only the first of
    // three cells fits. The double border's upright at column 50 must still stand.
    EXPECT_EQ(ch(kRow, 50), 0xBA);
    keys({key::Enter});
    EXPECT_EQ(winpread(), 0);
}

}  // namespace
