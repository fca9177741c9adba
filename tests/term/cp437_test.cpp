/*
 * Checks how bytes of code page 437 reach the screen and how typed characters come back as bytes.
 * A byte is turned into its Unicode glyph for a terminal that can show it, or into a narrow glyph,
 * which is one char plus a flag for the terminal's line set. The expected values are written out
 * in small tables, while loops over byte ranges catch entries that the tables don't name. The
 * tests share no state, so their order does not matter.
 */
#include "text/cp437.h"
#include "text/letter_fold.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct GlyphCase {
    std::uint8_t byte;
    char32_t unicode;
};

TEST(Cp437, BytesShowAsThePcGlyphs) {
    const GlyphCase cases[] = {
        {0x41, U'A'},   {0x20, U' '},   {0x00, U' '},   // NUL is blank on the PC
        {0x01, U'☺'},   {0x7F, U'⌂'},   {0x82, U'é'},   {0x9C, U'£'},
        {0xB0, U'░'},   {0xB3, U'│'},   {0xC4, U'─'},   {0xBA, U'║'},
        {0xCD, U'═'},   {0xC9, U'╔'},   {0xBB, U'╗'},   {0xC8, U'╚'},
        {0xBC, U'╝'},   {0xDA, U'┌'},   {0xBF, U'┐'},   {0xC0, U'└'},
        {0xD9, U'┘'},   {0xD5, U'╒'},   {0xB8, U'╕'},   {0xDB, U'█'},
        {0xE1, U'ß'},   {0xE6, U'µ'},   {0xFB, U'√'},   {0xFE, U'■'},
        {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::cp437_to_unicode(c.byte), c.unicode) << "byte 0x" << std::hex << int(c.byte);
}

TEST(Cp437, EveryUpperHalfByteHasItsOwnCharacterAndComesBackFromIt) {
    // A missing or doubled table entry shifts every glyph after it.
    std::set<char32_t> seen;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char32_t u = text::cp437_to_unicode(static_cast<std::uint8_t>(b));
        // The lowest value allowed is the no-break space U+00A0, which 0xFF gives; anything below
        // it would be ASCII or a control character.
        EXPECT_GE(u, 0xA0u) << "byte 0x" << std::hex << b;
        // The insert reports false when an earlier byte already gave this character, which would
        // leave the way back ambiguous.
        EXPECT_TRUE(seen.insert(u).second) << "byte 0x" << std::hex << b;
        EXPECT_EQ(text::unicode_to_cp437(u), b) << "byte 0x" << std::hex << b;
    }
}

TEST(Cp437, TypedCharactersWithoutAPcByteGiveNothing) {
    EXPECT_EQ(text::unicode_to_cp437(U'a'), 'a');
    EXPECT_EQ(text::unicode_to_cp437(U'~'), '~');
    // The way back is no full inverse: byte 0x01 shows as ☺, yet typing ☺ gives 0, the value for
    // no byte at all.
    for (char32_t none : {U'\0', U'\x1B', U'\x7F', U'\u0085', U'€', U'☺', U'\U0001F600'})
        EXPECT_EQ(text::unicode_to_cp437(none), 0) << "U+" << std::hex << unsigned(none);
}

TEST(Cp437, LinesFallBackToTheTerminalsLineSet) {
    struct Case {
        std::uint8_t byte;
        text::NarrowGlyph glyph;
    };
    // Single and double lines share one fallback, so 0xC9 and 0xDA both give 'l' with the flag
    // set. A byte with neither a line nor a plain letter gives '?'.
    const Case cases[] = {
        {0xC9, {'l', true}}, {0xDA, {'l', true}}, {0xBB, {'k', true}}, {0xC8, {'m', true}},
        {0xBC, {'j', true}}, {0xCD, {'q', true}}, {0xC4, {'q', true}}, {0xBA, {'x', true}},
        {0xB3, {'x', true}}, {0xC5, {'n', true}}, {0xC3, {'t', true}}, {0xB4, {'u', true}},
        {0xB0, {'a', true}}, {'A', {'A', false}}, {'~', {'~', false}}, {0x00, {' ', false}},
        {0xFF, {' ', false}}, {0xFB, {'?', false}}, {0xE0, {'?', false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::cp437_narrow(c.byte), c.glyph) << "byte 0x" << std::hex << int(c.byte);
}

// Without the accents a letter is its plain one in its own case: Bolaños
// reads as Bolanos, Åström as Astrom, never Bola?os.
TEST(Cp437, AccentedLettersFallBackToTheirPlainLetters) {
    struct Case {
        std::uint8_t byte;
        char plain;
    };
    const Case cases[] = {
        {0xA4, 'n'}, {0xA5, 'N'}, {0x82, 'e'}, {0x90, 'E'}, {0x8F, 'A'}, {0x86, 'a'}, {0x94, 'o'},
        {0x99, 'O'}, {0x81, 'u'}, {0x9A, 'U'}, {0x80, 'C'}, {0x87, 'c'}, {0x92, 'A'}, {0x91, 'a'},
        {0x98, 'y'}, {0xE1, 's'}, {0xA0, 'a'}, {0x8D, 'i'},
    };
    for (const auto& c : cases) {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(text::cp437_narrow(c.byte), (text::NarrowGlyph{c.plain, false})) << "byte 0x" << std::hex << int(c.byte);
        EXPECT_EQ(text::plain_letter(c.byte), static_cast<unsigned char>(c.plain)) << "byte 0x" << std::hex << int(c.byte);
    }
    // Every byte that is no letter is itself.
    for (int b = 0; b < 256; ++b) {
        // The counter is an int because an unsigned char would wrap from 255 to 0 and never end
        // the loop.
        if (!text::is_letter(static_cast<unsigned char>(b))) {
            EXPECT_EQ(text::plain_letter(static_cast<unsigned char>(b)), b) << std::hex << b;
        }
    }
    std::string shown;
    for (unsigned char ch : std::string("Bola\xA4os, \x8Fstr\x94m")) shown += text::cp437_narrow(ch).ch;
    EXPECT_EQ(shown, "Bolanos, Astrom");
}

TEST(Cp437, EveryBoxDrawingByteHasALineFallback) {
    for (int b = 0xB3; b <= 0xDA; ++b)
        EXPECT_TRUE(text::cp437_narrow(static_cast<std::uint8_t>(b)).line_set) << std::hex << b;
}

TEST(Cp437, StringsConvertToUtf8) {
    EXPECT_EQ(text::cp437_to_utf8("\xC9\xCD\xBB ok \xFB"), "╔═╗ ok √");
    EXPECT_EQ(text::cp437_to_utf8(""), "");
    // A character past U+FFFF takes four bytes, though it has no byte in the code page.
    EXPECT_EQ(text::utf8_encode(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

}  // namespace
