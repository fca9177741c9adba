/*
 * Checks how curses input becomes the key codes and mouse buttons the program works with. Function
 * keys and characters go through separate conversions, since curses numbers its special keys apart
 * from characters. Both give 0 for input to be ignored, while an unused mouse event gives an empty
 * optional. The set of mouse events requested from curses is checked against the buttons that the
 * conversion understands.
 */
#include "kit/curses_keys.h"

// Takes effect only if defined before curses.h is included, where it turns on the wide-character
// declarations.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include "kit/keys.h"

namespace {

struct KeyCase {
    int in;
    int out;
};

TEST(CursesKeys, FunctionKeysBecomePcScanCodes) {
    // The function keys carry the PC scan code in the high byte: F2 is 0x3C00, and F10, eight
    // codes further on, is 0x4400. The A and C keys are the corners of the keypad and act as Home,
    // End, PgUp and PgDn.
    const KeyCase cases[] = {
        {KEY_F(1), key::F1},        {KEY_F(2), 0x3C00},        {KEY_F(10), 0x4400},
        {KEY_UP, key::Up},          {KEY_DOWN, key::Down},     {KEY_LEFT, key::Left},
        {KEY_RIGHT, key::Right},    {KEY_PPAGE, key::PgUp},    {KEY_NPAGE, key::PgDn},
        {KEY_HOME, key::Home},      {KEY_END, key::End},       {KEY_FIND, key::Home},
        {KEY_SELECT, key::End},     {KEY_A1, key::Home},       {KEY_C1, key::End},
        {KEY_A3, key::PgUp},        {KEY_C3, key::PgDn},       {KEY_DC, key::Delete},
        {KEY_IC, key::Insert},      {KEY_BTAB, key::ShiftTab}, {KEY_BACKSPACE, key::Backspace},
        {KEY_ENTER, key::Enter},
        // The terminal's own business, or nothing the program uses.
        {KEY_RESIZE, 0},            {KEY_MOUSE, 0},            {KEY_B2, 0},
        {KEY_F(13), 0},             {KEY_SRIGHT, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::key_for_function_key(c.in), c.out) << "curses key " << c.in;
}

TEST(CursesKeys, CharactersBecomeWhatThePcKeyboardGives) {
    // Carriage return and line feed both mean Enter, and 0x7F and 0x08 both mean Backspace,
    // because terminals differ in what they send. Other characters go through code page 437, so
    // 0xE9 becomes 0x82, and those without a byte there give 0.
    const KeyCase cases[] = {
        {'\r', key::Enter},      {'\n', key::Enter},   {0x7F, key::Backspace},
        {0x08, key::Backspace},  {'\t', key::Tab},     {0x1B, key::Esc},
        {0x01, 0x01},            {'a', 'a'},           {'Z', 'Z'},
        {' ', ' '},              {'~', '~'},           {0xE9, 0x82},   // é
        {0xA0, 0xFF},            {0x00, 0},            {0x20AC, 0},    // € has no PC byte
        {0x85, 0},
        // The letters of names: each typed letter is its PC byte.
        {0xFC, 0x81},            {0xDC, 0x9A},         {0xF1, 0xA4},   // ü Ü ñ
        {0xD1, 0xA5},            {0xC9, 0x90},         {0xDF, 0xE1},   // Ñ É ß
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::key_for_character(static_cast<char32_t>(c.in)), c.out) << "char " << c.in;
}

TEST(CursesKeys, MousePressesAndWheelStepsAreButtons) {
    using kit::MouseButton;
    struct Case {
        mmask_t state;
        std::optional<MouseButton> button;
    };
    // A press and release close together can arrive from curses as one click, so both forms count.
    // The wheel reports as buttons 4 and 5, and a held Shift does not change the button.
    const Case cases[] = {
        {BUTTON1_PRESSED, MouseButton::Left},
        {BUTTON1_CLICKED, MouseButton::Left},
        {BUTTON3_PRESSED, MouseButton::Right},
        {BUTTON3_CLICKED, MouseButton::Right},
        {BUTTON4_PRESSED, MouseButton::WheelUp},
        {BUTTON5_PRESSED, MouseButton::WheelDown},
        {BUTTON1_PRESSED | BUTTON_SHIFT, MouseButton::Left},
        {BUTTON1_RELEASED, std::nullopt},
        {BUTTON2_PRESSED, std::nullopt},
        {REPORT_MOUSE_POSITION, std::nullopt},
        {0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::button_for_mouse(static_cast<std::uint64_t>(c.state)), c.button)
            << "bstate " << std::hex << static_cast<unsigned long>(c.state);
}

TEST(CursesKeys, EveryButtonTheProgramUnderstandsIsAskedFor) {
    const std::uint64_t wanted = kit::wanted_mouse_events();
    // Each mask is tested by itself, since a test of all four together would pass with just one of
    // them present.
    for (auto m : {BUTTON1_PRESSED, BUTTON3_PRESSED, BUTTON4_PRESSED, BUTTON5_PRESSED})
        EXPECT_NE(wanted & static_cast<std::uint64_t>(m), 0u);
    // Releases and movement would only wake the program for nothing.
    EXPECT_EQ(wanted & static_cast<std::uint64_t>(BUTTON1_RELEASED | REPORT_MOUSE_POSITION), 0u);
}

}  // namespace
