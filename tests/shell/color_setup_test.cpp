// The colour editor: the colour steps and "Original Colors" on their own, then
// the editor in the whole program, opened from Options, Set-up, "Screen
// Colors": its windows, the samples each key shows, and the menus coming back
// in the new colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "ui/league.h"
#include "ui/attributes.h"
#include "shell/color_setup.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::Session;

// ---- the steps --------------------------------------------------------------------

TEST(ColorSteps, StepOneFieldAndKeepEverythingElse) {
    struct Case {
        std::uint16_t from, fore, back;
    };
    const Case cases[] = {
        {0x1E, 0x1F, 0x2E},  {0x1F, 0x10, 0x2F},   {0x7E, 0x7F, 0x0E},
        {0x9E, 0x9F, 0xAE},  {0xFF, 0xF0, 0x8F},   {0x00, 0x01, 0x10},
        {0x1A5, 0x1A6, 0x1B5},   // the high byte stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepForeground(c.from), c.fore) << std::hex << c.from;
        EXPECT_EQ(StepBackground(c.from), c.back) << std::hex << c.from;
    }
}

TEST(ColorSteps, SixteenForegroundOrEightBackgroundStepsComeBackRound) {
    for (unsigned v = 0; v < 0x200; ++v) {
        std::uint16_t fore = static_cast<std::uint16_t>(v), back = fore;
        for (int i = 0; i < 16; ++i) fore = StepForeground(fore);
        for (int i = 0; i < 8; ++i) back = StepBackground(back);
        ASSERT_EQ(fore, v);
        ASSERT_EQ(back, v);
        // Never fewer steps.
        ASSERT_NE(StepForeground(static_cast<std::uint16_t>(v)), v);
        ASSERT_NE(StepBackground(static_cast<std::uint16_t>(v)), v);
    }
}

TEST(ColorSteps, OriginalColorsPutsBackTheSevenWholeAndLeavesTheOthers) {
    const ScreenAttributes saved = attrs;
    for (ATTRIB* a : {&attrs.borders, &attrs.windows, &attrs.Qsel, &attrs.nosel, &attrs.bars,
                      &attrs.desc, &attrs.field})
        a->attr = 0x1F7;   // blink and high byte set
    attrs.backdrop.attr = 0x42;
    attrs.header.attr = 0x43;
    attrs.shadow.attr = 0x44;
    RestoreOriginalColors();
    EXPECT_EQ(attrs.borders.attr, 0x1E);
    EXPECT_EQ(attrs.windows.attr, 0x1E);
    EXPECT_EQ(attrs.Qsel.attr, 0x1C);
    EXPECT_EQ(attrs.nosel.attr, 0x13);
    EXPECT_EQ(attrs.bars.attr, 0x70);
    EXPECT_EQ(attrs.desc.attr, 0x1F);
    EXPECT_EQ(attrs.field.attr, 0x31);
    EXPECT_EQ(attrs.backdrop.attr, 0x42);
    EXPECT_EQ(attrs.header.attr, 0x43);
    EXPECT_EQ(attrs.shadow.attr, 0x44);
    attrs = saved;
}

// ---- the editor in the program ----------------------------------------------------------

// Colours told apart, in the set-up file's order: borders windows Qsel nosel
// bars desc field.
constexpr int kStart[7] = {0x1B, 0x1E, 0x1C, 0x13, 0x70, 0x1F, 0x31};

ft::LeagueOptions WithColors(const int (&colors)[7]) {
    ft::LeagueOptions o;
    o.setup.diag_flg = 0;
    for (int i = 0; i < 7; ++i) o.setup.colors[i] = colors[i];
    return o;
}

// Options, Set-up, "Screen Colors".
void OpenEditor(Session& app) {
    app.screen();
    app.type('O', 'S', 'C');
}

bool FramesShow(Session& app, std::string_view needle) {
    for (const ft::Frame& f : app.frames())
        if (f.screen.shows(needle)) return true;
    return false;
}

TEST(ColorEditor, ShowsTheSetupMenuAndTheKeyWindowThatNamesBothKeys) {
    ft::TempLeague league({}, {}, WithColors(kStart));
    Session app(league);
    OpenEditor(app);
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(10, 36, 13), " Set-up Menu ");
        EXPECT_EQ(s.attr(10, 37), 0x1B);
        const char* items[8] = {"Border             ", "Window Text        ", "Selection Character",
                                "Non-Selectable Text", "Selection Bar      ", "Description Text   ",
                                "Input Field Text   ", "Original Colors    "};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(s.text(11 + i, 37, 19), items[i]) << s.dump();
        // The bar starts on the first item, as wide as the items.
        EXPECT_EQ(s.attr(11, 37), 0x70);
        EXPECT_EQ(s.attr(11, 55), 0x70);
        EXPECT_EQ(s.attr(12, 37), 0x1C) << "W lit";
        EXPECT_EQ(s.attr(12, 38), 0x1E);
    }
    app.type('W');
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.text(15, 16, 17), " Key Definitions ");
        EXPECT_EQ(s.attr(15, 17), 0x1B);
        EXPECT_EQ(s.text(16, 17, 21), "Foreground - Up Arrow");
        EXPECT_EQ(s.text(17, 17, 23), "Background - Down Arrow");
        EXPECT_EQ(s.text(18, 17, 16), "<Escape> to Exit");
        EXPECT_EQ(s.ch(19, 16), 0xCD);
        EXPECT_EQ(s.attr(19, 16), 0x1B);
        // No sample before the first change.
        EXPECT_EQ(s.text(20, 16, 29), std::string(29, ' '));
    }
    // Esc is off in the key loop only for the menus' sake: other keys do nothing.
    app.type('x', key::Left, key::Enter, key::Right);
    EXPECT_TRUE(app.screen().shows(" Key Definitions "));
    EXPECT_EQ(app.screen().attr(16, 17), 0x1E);
}

struct Sample {
    const char* name;
    std::vector<ft::Keys> choose;
    int index;         // in the set-up file's order
    int row, col;      // a cell showing the colour
    const char* text;  // what the sample row shows (null: the window itself)
};

void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }

class ColorEditorSample : public ::testing::TestWithParam<Sample> {};

TEST_P(ColorEditorSample, UpSteps16AndDownSteps8BackToTheStart) {
    const Sample& p = GetParam();
    ft::TempLeague league({}, {}, WithColors(kStart));
    Session app(league);
    OpenEditor(app);
    for (const ft::Keys& k : p.choose) app.type({k});
    ASSERT_TRUE(app.screen().shows(" Key Definitions ")) << app.screen().dump();
    const int start = kStart[p.index];

    app.type(key::Up);
    {
        const ft::Screen& s = app.screen();
        EXPECT_EQ(s.attr(p.row, p.col), (start & 0xF0) | ((start + 1) & 0x0F)) << s.attr_map();
        if (p.text) {
            EXPECT_EQ(s.text(20, 17, static_cast<int>(std::string(p.text).size())), p.text);
        }
    }
    for (int i = 0; i < 15; ++i) app.type(key::Up);
    EXPECT_EQ(app.screen().attr(p.row, p.col), start);

    app.type(key::Down);
    EXPECT_EQ(app.screen().attr(p.row, p.col), (start & 0x8F) | ((start + 0x10) & 0x70))
        << app.screen().attr_map();
    for (int i = 0; i < 7; ++i) app.type(key::Down);
    EXPECT_EQ(app.screen().attr(p.row, p.col), start);
}

INSTANTIATE_TEST_SUITE_P(
    EachColor, ColorEditorSample,
    ::testing::Values(
        Sample{"Border", {'B'}, 0, 15, 15, nullptr},
        Sample{"WindowText", {'W'}, 1, 16, 17, nullptr},
        Sample{"SelectionCharacter", {'C'}, 2, 20, 17, "Selection Character"},
        Sample{"NonSelectable", {'N'}, 3, 20, 17, "Non-Selectable Text"},
        // Its letter B picks Border first: the bar goes there instead.
        Sample{"SelectionBar", {key::Down, key::Down, key::Down, key::Down, key::Enter}, 4, 20, 17,
               "Selection Bar"},
        Sample{"Description", {'D'}, 5, 20, 17, "Description Text"},
        Sample{"InputField", {'I'}, 6, 20, 17, "Input Field Text"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Keys already waiting when the key window closes are thrown away: this Up
// would otherwise move the menu's bar from Window Text to Border.
TEST(ColorEditor, EscInTheKeyWindowDiscardsTheKeysWaiting) {
    Session app([] {
        InitColors();
        cclrscrn(0x19);
        for (int k : {int{'W'}, key::Esc, key::Up}) kbput(k);
        SetColors(10, 35, 1);
    });
    const ft::Screen& s = app.screen();
    EXPECT_TRUE(s.shows(" Set-up Menu ")) << s.dump();
    EXPECT_FALSE(s.shows(" Key Definitions "));
    EXPECT_EQ(s.attr(12, 37), 0x70) << s.attr_map();
    EXPECT_EQ(s.attr(11, 38), 0x1E);
    app.type(key::Esc);
    EXPECT_FALSE(app.running());
    EXPECT_EQ(app.exit_status(), 0);
}

TEST(ColorEditor, BorderSampleRedrawsTheTitleAndSelectionCharacterKeepsItsTail) {
    ft::TempLeague league({}, {}, WithColors(kStart));
    Session app(league);
    OpenEditor(app);
    app.type('B', key::Up);
    EXPECT_EQ(app.screen().attr(15, 17), 0x1C) << "the title in the new border colour";
    EXPECT_EQ(app.screen().text(15, 16, 17), " Key Definitions ");
    app.type(key::Esc, 'C', key::Up);
    EXPECT_EQ(app.screen().attr(20, 17), 0x1D);
    EXPECT_EQ(app.screen().attr(20, 18), 0x1E) << "the rest in the window colour";
}

TEST(ColorEditor, OneBackgroundStepOnWindowTextAndTheMenusReturnInTheNewColours) {
    ft::TempLeague league({}, {}, WithColors(kStart));
    Session app(league);
    OpenEditor(app);
    app.type('W', key::Down);
    EXPECT_EQ(app.screen().attr(16, 17), 0x2E);
    EXPECT_EQ(app.screen().attr(19, 16), 0x2E) << "the line, recoloured with the inside";

    // Esc: the set-up menu again, in the new colours, the bar where it was.
    app.type(key::Esc);
    {
        const ft::Screen& s = app.screen();
        EXPECT_FALSE(s.shows(" Key Definitions "));
        EXPECT_EQ(s.attr(11, 38), 0x2E) << s.attr_map();
        EXPECT_EQ(s.attr(12, 37), 0x70) << "bar still on Window Text";
        EXPECT_EQ(s.attr(10, 36), 0x1B);
    }
    // Esc again: every menu closed and built anew, then Options, Set-up and
    // the bar on "Screen Colors".
    app.type(key::Esc);
    {
        const ft::Screen& s = app.screen();
        EXPECT_FALSE(s.shows(" Set-up Menu "));
        EXPECT_EQ(s.text(11, 42, 29), "Screen Colors                ") << s.dump();
        EXPECT_EQ(s.attr(11, 42), 0x70);
        EXPECT_EQ(s.attr(12, 43), 0x2E) << "Diagnostics in the new window colour";
        EXPECT_EQ(s.attr(8, 40), 0x1B);
        EXPECT_EQ(s.text(7, 65, 9), "Set-up   ");   // the Options pull-down, two columns wider for Phone Cards
        EXPECT_EQ(s.attr(5, 4), 0x2E) << "the bar's entries too";
    }
    // In force at once, on disk only once saved.
    EXPECT_EQ(league.bytes("FRLSETUP.DAT"), ft::setup_line(WithColors(kStart).setup));
    app.type('S');   // "Save Set-up to Disk"
    app.screen();
    EXPECT_EQ(league.bytes("FRLSETUP.DAT"), "1 2 4 8 16  20  27 46 28 19 112 31 49  0  ./ The Fairlog~");
}

TEST(ColorEditor, OriginalColorsRestoresTheSevenAndReturnsAtOnce) {
    const int changed[7] = {0x1B, 0x9E, 0x4C, 0x23, 0x07, 0x5F, 0x71};
    ft::TempLeague league({}, {}, WithColors(changed));
    Session app(league);
    OpenEditor(app);
    app.type('O');
    const ft::Screen& s = app.screen();
    EXPECT_FALSE(FramesShow(app, " Key Definitions "));
    EXPECT_FALSE(s.shows(" Set-up Menu "));
    EXPECT_EQ(s.text(11, 42, 29), "Screen Colors                ") << s.dump();
    EXPECT_EQ(s.attr(11, 42), 0x70);
    EXPECT_EQ(s.attr(12, 43), 0x1E);
    EXPECT_EQ(s.attr(8, 40), 0x1E);
    app.type('S');
    app.screen();
    EXPECT_EQ(league.bytes("FRLSETUP.DAT"), "1 2 4 8 16  20  30 30 28 19 112 31 49  0  ./ The Fairlog~");
}

TEST(ColorEditor, ABlinkBitFromTheSetupFileSurvivesStepsAndOriginalColorsClearsIt) {
    const int blinking[7] = {0x1E, 0x9E, 0x1C, 0x13, 0x70, 0x1F, 0x31};
    ft::TempLeague league({}, {}, WithColors(blinking));
    Session app(league);
    OpenEditor(app);
    app.type('W', key::Up, key::Up, key::Up, key::Down, key::Down);
    EXPECT_EQ(app.screen().attr(16, 17), 0xB1);
    app.type(key::Esc, key::Esc, 'S');
    app.screen();
    EXPECT_NE(league.bytes("FRLSETUP.DAT").find("  30 177 28 "), std::string::npos)
        << league.bytes("FRLSETUP.DAT");
    // Back into the editor from where the menus came back, and item 8.
    app.type('C', 'O', 'S');
    app.screen();
    EXPECT_NE(league.bytes("FRLSETUP.DAT").find("  30 30 28 "), std::string::npos)
        << league.bytes("FRLSETUP.DAT");
}

}  // namespace
