// The common dialogs on the headless screen: the growing window and its chirp,
// the message window, the Yes/No box, the one-line editor; and the two small
// helpers, trimstr and FileExists.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "support/session.h"

namespace {

constexpr unsigned char kDblTL = 0xC9, kDblTR = 0xBB, kDblBL = 0xC8, kDblBR = 0xBC;
// Single across, double down.
constexpr unsigned char kSdTL = 0xD6, kSdTR = 0xB7, kSdBL = 0xD3, kSdBR = 0xBD;
constexpr int kBackground = 0x19;

// A dialog alone: default colours on a cleared screen, so shadows show.
void Prepare() {
    InitColors();
    cclrscrn(kBackground);
}

// The child's result, handed back as its exit status.
void ExitWith(int value) { kit::terminal().exit_program(value); }

struct Corner {
    int erow, ecol;
    bool operator==(const Corner&) const = default;
};

// Where the bottom-right corner of a double-line window whose top-left is
// (srow, scol) stands on this screen; {-1, -1} when there is none.
Corner BottomRight(const ft::Screen& s, int srow, int scol) {
    if (s.ch(srow, scol) != kDblTL) return {-1, -1};
    int ecol = scol + 1;
    while (ecol < 80 && s.ch(srow, ecol) != kDblTR) ++ecol;
    int erow = srow + 1;
    while (erow < 25 && s.ch(erow, scol) != kDblBL) ++erow;
    if (ecol >= 80 || erow >= 25 || s.ch(erow, ecol) != kDblBR) return {-1, -1};
    return {erow, ecol};
}

struct Step {
    Corner corner;
    long long at_ms;
};

// The sizes the window showed, in order, each with the time it first showed.
std::vector<Step> Growth(ft::Session& app, int srow, int scol) {
    std::vector<Step> steps;
    for (const ft::Frame& f : app.frames()) {
        const Corner c = BottomRight(f.screen, srow, scol);
        if (c.erow < 0) continue;
        if (steps.empty() || !(steps.back().corner == c)) steps.push_back({c, f.at_ms});
    }
    return steps;
}

TEST(OpenWindow, GrowsFromAQuarterInItsStepsWithFifteenMillisecondPauses) {
    ft::Session app([] {
        Prepare();
        OpenWindow(12, 30, 15, 50, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
        getxch();
    });
    app.screen();
    const std::vector<Step> steps = Growth(app, 12, 30);
    const std::vector<Corner> expected = {{13, 35}, {14, 40}, {15, 45}, {15, 50}};
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].corner, expected[i]) << "step " << i;
        if (i > 0) {
            EXPECT_EQ(steps[i].at_ms - steps[i - 1].at_ms, 15) << "step " << i;
        }
    }
    // Finished: the borders and inside in their colours, the shadow beneath
    // the bottom edge and down the right one.
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.attr(12, 30), 0x1E);
    EXPECT_EQ(s.attr(13, 40), 0x1E);
    EXPECT_EQ(s.attr(16, 31), 0x07);
    EXPECT_EQ(s.attr(16, 51), 0x07);
    EXPECT_EQ(s.attr(13, 51), 0x07);
    EXPECT_EQ(s.attr(12, 51), kBackground);
    EXPECT_EQ(s.attr(16, 30), kBackground);
}

TEST(OpenWindow, SmallWindowsGrowByOneAndFlatOnesOpenAtFullHeight) {
    struct Case {
        int srow, scol, erow, ecol;
        std::vector<Corner> steps;
    };
    const Case cases[] = {
        {5, 5, 8, 9, {{6, 6}, {7, 7}, {8, 8}, {8, 9}}},
        {5, 5, 6, 25, {{6, 10}, {6, 15}, {6, 20}, {6, 25}}},
        {3, 60, 9, 62, {{4, 61}, {5, 62}, {6, 62}, {7, 62}, {8, 62}, {9, 62}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srow << "," << c.scol << " - " << c.erow << ","
                                        << c.ecol);
        ft::Session app([&c] {
            Prepare();
            OpenWindow(c.srow, c.scol, c.erow, c.ecol, BOX_DOUBLE, 0x1E, 0x1E, 0);
            getxch();
        });
        app.screen();
        std::vector<Corner> shown;
        for (const Step& s : Growth(app, c.srow, c.scol)) shown.push_back(s.corner);
        EXPECT_EQ(shown, c.steps);
        // No shadow was asked for.
        EXPECT_EQ(app.screen().attr(c.erow + 1, c.ecol + 1), kBackground);
    }
}

TEST(OpenSound, ChirpsUpwardsFrom149To4256HzThenStops) {
    ft::Session app([] {
        OpenSound();
        getxch();
    });
    app.screen();
    std::vector<int> expected;
    // n = 75 asks for 0 Hz, which the speaker ignores.
    for (int n = 74; n >= 37; --n) expected.push_back(5625 - n * n);
    expected.push_back(0);
    EXPECT_EQ(app.tones(), expected);
    EXPECT_EQ(expected.front(), 149);
    EXPECT_EQ(expected[expected.size() - 2], 4256);
    EXPECT_EQ(app.now_ms(), 39);
}

TEST(OpenWindow, ChirpsEveryTime) {
    ft::Session app([] {
        OpenWindow(2, 2, 6, 20, BOX_DOUBLE, 0x1E, 0x1E, 0);
        OpenWindow(8, 2, 12, 20, BOX_DOUBLE, 0x1E, 0x1E, 0);
        getxch();
    });
    app.screen();
    EXPECT_EQ(app.tones().size(), 2u * 39u);
}

// ---- the message window -------------------------------------------------------

TEST(Error, CentresTheTextInItsWindowForItsTime) {
    ft::Session app([] {
        Prepare();
        Error("No Members found on file", 30, 1);
        getxch();
    });
    app.screen();
    EXPECT_EQ(app.shown_for("No Members found on file"), 3000);
    // Closed again: the screen is as before.
    EXPECT_FALSE(app.screen().shows("No Members found on file"));
    EXPECT_EQ(app.screen().ch(15, 10), ' ');
    bool checked = false;
    for (const ft::Frame& f : app.frames()) {
        if (!f.screen.shows("No Members")) continue;
        const ft::Screen& s = f.screen;
        EXPECT_EQ(BottomRight(s, 15, 10), (Corner{17, 65}));
        EXPECT_EQ(s.attr(15, 10), 0x1E);
        // (55 - 24) / 2 = 15 inside columns from the left border.
        EXPECT_EQ(s.text(16, 26, 24), "No Members found on file");
        EXPECT_EQ(s.attr(16, 26), 0x1E);
        EXPECT_EQ(s.text(16, 11, 15), std::string(15, ' '));
        // No shadow.
        EXPECT_EQ(s.attr(18, 11), kBackground);
        checked = true;
        break;
    }
    EXPECT_TRUE(checked);
}

TEST(Error, PlacesShortAndFullWidthTexts) {
    const std::string full(54, 'W');
    ft::Session app([&full] {
        Prepare();
        Error("", 0, 0);
        Error("X", 0, 0);
        getxch();
        wclose();
        Error(full.c_str(), 0, 0);
        getxch();
    });
    // One character: at inside column (55 - 1) / 2 = 27, the empty text's
    // place too.
    EXPECT_EQ(app.screen().ch(16, 38), 'X');
    EXPECT_EQ(app.screen().text(16, 11, 27), std::string(27, ' '));
    app.type(key::Esc);
    // 54 characters fill the inside exactly.
    EXPECT_EQ(app.screen().text(16, 10, 56), "\xBA" + full + "\xBA");
}

// The rows 14 to 23 of a cleared screen holding one double-line message
// window from (srow, scol) with these lines inside, each centred in `width`.
std::vector<std::string> MessageRows(int srow, int scol, int width, const std::vector<std::string>& lines) {
    std::vector<std::string> rows(10, std::string(80, ' '));
    const auto put = [&](int row, const std::string& text) {
        if (row >= 14 && row <= 23) rows[static_cast<std::size_t>(row - 14)].replace(static_cast<std::size_t>(scol), text.size(), text);
    };
    const std::string across(static_cast<std::size_t>(width), '\xCD');
    put(srow, "\xC9" + across + "\xBB");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string inside(static_cast<std::size_t>(width), ' ');
        inside.replace(static_cast<std::size_t>(width + 1 - static_cast<int>(lines[i].size())) / 2, lines[i].size(), lines[i]);
        put(srow + 1 + static_cast<int>(i), "\xBA" + inside + "\xBA");
    }
    put(srow + 1 + static_cast<int>(lines.size()), "\xC8" + across + "\xBC");
    return rows;
}

std::vector<std::string> Rows14To23(const ft::Screen& s) {
    std::vector<std::string> rows;
    for (int r = 14; r <= 23; ++r) rows.push_back(s.row(r));
    return rows;
}

TEST(Error, ALongerTextWidensTheWindowAboutItsMiddleThenWrapsWithinTheScreen) {
    const std::string words = "Cannot save PDF reports in /home/secretary/league/pdf/2027 season: "
                              "No such file or directory";   // 93 characters
    std::string many;
    for (int i = 0; i < 100; ++i) many += "word" + std::to_string(i % 10) + " ";   // 600 characters
    many.pop_back();
    struct Case {
        std::string text;
        int srow, scol, width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {std::string(55, 'A'), 15, 9, 55, {std::string(55, 'A')}},
        {std::string(70, 'L'), 15, 2, 70, {std::string(70, 'L')}},
        {std::string(78, 'W'), 15, 0, 78, {std::string(78, 'W')}},
        // Wrapped at the last blank that fits; the window as wide as its
        // widest line.
        {words, 15, 0, 74, {"Cannot save PDF reports in /home/secretary/league/pdf/2027 season: No such",
                            "file or directory"}},
        // A word longer than a line is cut where the line ends.
        {std::string(100, 'x'), 15, 0, 78, {std::string(78, 'x'), std::string(22, 'x')}},
        // Rows enough to reach the status line: the window moves up instead.
        {many, 14, 0, 77, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ft::Session app([&c] {
            Prepare();
            Error(c.text.c_str(), 0, 0);
            getxch();
        });
        std::vector<std::string> lines = c.lines;
        if (lines.empty()) {
            // 100 words of 5 letters: 13 to a line of 77, 8 lines.
            for (int i = 0; i < 100; i += 13) {
                std::string line;
                for (int k = i; k < std::min(i + 13, 100); ++k) line += (line.empty() ? "" : " ") + ("word" + std::to_string(k % 10));
                lines.push_back(line);
            }
        }
        EXPECT_EQ(MessageLines(c.text), lines);
        EXPECT_EQ(Rows14To23(app.screen()), MessageRows(c.srow, c.scol, c.width, lines)) << app.screen().dump();
    }
}

TEST(Error, WithTermZeroStaysOpenAndWithoutDelayFlashes) {
    ft::Session app([] {
        Prepare();
        Error("Now printing the course ranking data", 0, 0);
        getxch();
        wclose();
        Error("Flash", 0, 1);
        getxch();
    });
    EXPECT_TRUE(app.screen().shows("Now printing the course ranking data"));
    EXPECT_EQ(app.now_ms(), 0);
    app.type(key::Esc);
    EXPECT_FALSE(app.screen().shows("Now printing"));
    EXPECT_FALSE(app.screen().shows("Flash"));
    EXPECT_EQ(app.screen().ch(15, 10), ' ');
    EXPECT_EQ(app.now_ms(), 0);
}

// ---- the Yes/No box ---------------------------------------------------------

TEST(YesNoBox, SaveCourseBoxHasItsWidthAndCentredItems) {
    ft::Session app([] {
        Prepare();
        attrs.windows.attr = 0x2F;
        ExitWith(10 + YesNoBox(11, 5, " Save Course ", 0));
    });
    const ft::Screen& s = app.screen();
    // w = 13 + 4 = 17: right border at column 22, inside 16 columns.
    EXPECT_EQ(s.ch(11, 5), kSdTL);
    EXPECT_EQ(s.ch(11, 22), kSdTR);
    EXPECT_EQ(s.ch(14, 5), kSdBL);
    EXPECT_EQ(s.ch(14, 22), kSdBR);
    const auto title = s.row(11).find(" Save Course ");
    ASSERT_NE(title, std::string::npos);
    EXPECT_EQ(s.attr(11, static_cast<int>(title)), 0x1E);   // the border colour
    // Items from inside column 7 (17 / 2 - 1), the bar across the whole row.
    EXPECT_EQ(s.text(12, 13, 3), "Yes");
    EXPECT_EQ(s.text(13, 13, 3), "No ");
    for (int col = 6; col <= 21; ++col) EXPECT_EQ(s.attr(13, col), 0x70) << col;
    EXPECT_EQ(s.attr(12, 6), 0x2F);
    EXPECT_EQ(s.attr(12, 14), 0x2F);
    EXPECT_EQ(s.attr(12, 13), 0x1C);   // the quick-select Y
    EXPECT_EQ(s.attr(15, 6), 0x07);    // shadowed
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 10);
}

TEST(YesNoBox, AShortPromptGivesTheNarrowestBox) {
    for (const char* prompt : {"", "Ok?"}) {
        SCOPED_TRACE(prompt);
        ft::Session app([prompt] {
            Prepare();
            ExitWith(10 + YesNoBox(4, 30, prompt, 1));
        });
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.ch(4, 37), kSdTR);
        EXPECT_EQ(s.ch(7, 37), kSdBR);
        // Offset 7 / 2 - 1 = 2 inside the six columns; Yes is lit.
        EXPECT_EQ(s.text(5, 33, 3), "Yes");
        EXPECT_EQ(s.attr(5, 31), 0x70);
        EXPECT_EQ(s.attr(6, 31), 0x1E);
        app.type(key::Enter);
        EXPECT_EQ(app.exit_status(), 11);
    }
}

// A prompt that would take the box past the screen's last column moves the
// box left to fit: off the screen it would not open, and the answer would be
// a silent No.
TEST(YesNoBox, APromptTooWideForItsPlaceMovesTheBoxLeft) {
    const std::string prompt = " Undo: card for Anderson, Tom on Oak Hills, Front ";   // 50: w = 54
    ft::Session app([&prompt] {
        Prepare();
        ExitWith(10 + YesNoBox(11, 40, prompt.c_str(), 1));
    });
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.ch(11, 25), kSdTL) << s.dump();
    EXPECT_EQ(s.ch(11, 79), kSdTR);
    EXPECT_EQ(s.ch(14, 79), kSdBR);
    EXPECT_NE(s.row(11).find(prompt), std::string::npos);
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 11);
}

TEST(YesNoBox, AnswersWithLettersAndEsc) {
    struct Case {
        int key;
        int result;
    };
    for (const Case c : {Case{'y', 1}, Case{'N', 0}, Case{key::Esc, -1}}) {
        ft::Session app([] {
            Prepare();
            const int r = YesNoBox(11, 5, "[ Record Score ]", 0);
            // The box is gone before the answer comes back.
            ExitWith(whandle() == 0 ? 10 + r : 99);
        });
        app.type(c.key);
        EXPECT_EQ(app.exit_status(), 10 + c.result) << c.key;
    }
}

// ---- the one-line editor -------------------------------------------------------

TEST(EditString, EditsInPlaceInItsWindowAndTrimsTheResult) {
    const std::string picture(40, '*');
    const char* prompt = " Enter your personal header - 40 characters max ";
    ft::Session app([&] {
        Prepare();
        // Text in its own colour, to tell the title's colour from the border's.
        attrs.windows.attr = 0x2F;
        char buffer[41] = "The Fairlog";
        const int stat = EditString(13, 20, prompt, buffer, picture.c_str());
        ft::write_file("result", std::string(buffer));
        ExitWith(10 + stat);
    });
    const ft::Screen& s = app.screen();
    // The longest of prompt (48), text and picture gives the width.
    EXPECT_EQ(s.ch(13, 20), kSdTL);
    EXPECT_EQ(s.ch(13, 70), kSdTR);
    EXPECT_EQ(s.ch(15, 70), kSdBR);
    const auto title = s.row(13).find(prompt);
    ASSERT_NE(title, std::string::npos);
    // The title is in the text colour, the border in the border colour.
    EXPECT_EQ(s.attr(13, static_cast<int>(title)), 0x2F);
    EXPECT_EQ(s.attr(13, 20), 0x1E);
    // The field opens showing the present text.
    EXPECT_EQ(s.text(14, 22, 11), "The Fairlog");
    app.type("  Tuesday League  ", key::Enter);
    EXPECT_EQ(app.exit_status(), 10);
    EXPECT_EQ(ft::read_file(app.dir() / "result"), "Tuesday League");
}

TEST(EditString, EscLeavesTheTextButStillTrimsIt) {
    ft::Session app([] {
        Prepare();
        char buffer[21] = "  padded  ";
        const int stat = EditString(5, 5, "x", buffer, "********************");
        ft::write_file("result", std::string(buffer));
        ExitWith(10 + stat);
    });
    app.type("changed", key::Esc);
    EXPECT_EQ(app.exit_status(), 11);
    EXPECT_EQ(ft::read_file(app.dir() / "result"), "padded");
}

// ---- trimstr and FileExists ---------------------------------------------------

TEST(Trimstr, RemovesTrailingThenLeadingOccurrences) {
    struct Case {
        const char* in;
        char ch;
        const char* out;
    };
    const Case cases[] = {
        {"  word  ", ' ', "word"},       {"word", ' ', "word"},
        {"    ", ' ', ""},               {"", ' ', ""},
        {" two  words ", ' ', "two  words"}, {"xxaxbxx", 'x', "axb"},
        {"  word", ' ', "word"},         {"word  ", ' ', "word"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.in);
        EXPECT_EQ(trimstr(buffer, c.ch), buffer);
        EXPECT_STREQ(buffer, c.out) << '"' << c.in << '"';
    }
}

TEST(FileExists, FindsOrdinaryFilesOnlyWithOrWithoutWildcards) {
    ft::TempDir dir;
    ft::write_file(dir / "FRLTEAMS.DAT", "");
    ft::write_file(dir / "1234.DAT", "x");
    ft::write_file(dir / ".hidden", "x");
    ft::write_file(dir / "a[1].txt", "x");
    std::filesystem::create_directory(dir / "SUBDIR.DAT");
    std::filesystem::create_directory(dir / "ONLYDIR");
    const auto at = [&](const char* name) { return (dir / name).string(); };
    struct Case {
        std::string name;
        int found;
    };
    const Case cases[] = {
        {at("FRLTEAMS.DAT"), 1},
        {at("frlteams.dat"), 0},   // names are case-sensitive here
        {at("MISSING.DAT"), 0},
        {at("SUBDIR.DAT"), 0},     // a directory is not a file
        {dir.path().string(), 0},
        {dir.path().string() + "/", 0},
        {at("*.DAT"), 1},
        {at("????.DAT"), 1},
        {at("?????.DAT"), 0},
        {at("ONLY*"), 0},          // matches only a directory
        {at("*hidden"), 0},        // a wildcard skips hidden files
        {at(".hidden"), 1},
        {at("a[1].txt"), 1},
        {at("a[1]*"), 1},          // brackets stand for themselves
        {at("a1*"), 0},
        {(dir / "missing" / "*").string(), 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FileExists(c.name.c_str()), c.found) << c.name;
}

TEST(FileExists, ABareNameIsLookedForInTheCurrentDirectory) {
    ft::TempDir dir;
    ft::write_file(dir / "FAIRHELP.HLP", "x");
    ft::SessionOptions options;
    options.dir = dir.path();
    ft::Session app([] { ExitWith(10 * FileExists("FAIRHELP.HLP") + FileExists("F*.HLP")); },
                    options);
    EXPECT_EQ(app.exit_status(), 11);
}

}  // namespace
