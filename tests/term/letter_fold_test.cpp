// The letters of code page 437 and their folds: each accented letter against
// the character the PC shows for it, so a shifted table entry shows at once.
#include "text/letter_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp437.h"

namespace {

struct LetterCase {
    unsigned char byte;
    char32_t shown;       // the PC's glyph, to tie the byte to the letter
    char base;
    unsigned char small;
};

// Every letter above ASCII, with its plain letter and its small form.
constexpr LetterCase kAccented[] = {
    {0x80, U'Ç', 'c', 0x87}, {0x81, U'ü', 'u', 0x81}, {0x82, U'é', 'e', 0x82}, {0x83, U'â', 'a', 0x83},
    {0x84, U'ä', 'a', 0x84}, {0x85, U'à', 'a', 0x85}, {0x86, U'å', 'a', 0x86}, {0x87, U'ç', 'c', 0x87},
    {0x88, U'ê', 'e', 0x88}, {0x89, U'ë', 'e', 0x89}, {0x8A, U'è', 'e', 0x8A}, {0x8B, U'ï', 'i', 0x8B},
    {0x8C, U'î', 'i', 0x8C}, {0x8D, U'ì', 'i', 0x8D}, {0x8E, U'Ä', 'a', 0x84}, {0x8F, U'Å', 'a', 0x86},
    {0x90, U'É', 'e', 0x82}, {0x91, U'æ', 'a', 0x91}, {0x92, U'Æ', 'a', 0x91}, {0x93, U'ô', 'o', 0x93},
    {0x94, U'ö', 'o', 0x94}, {0x95, U'ò', 'o', 0x95}, {0x96, U'û', 'u', 0x96}, {0x97, U'ù', 'u', 0x97},
    {0x98, U'ÿ', 'y', 0x98}, {0x99, U'Ö', 'o', 0x94}, {0x9A, U'Ü', 'u', 0x81}, {0xA0, U'á', 'a', 0xA0},
    {0xA1, U'í', 'i', 0xA1}, {0xA2, U'ó', 'o', 0xA2}, {0xA3, U'ú', 'u', 0xA3}, {0xA4, U'ñ', 'n', 0xA4},
    {0xA5, U'Ñ', 'n', 0xA4}, {0xE1, U'ß', 's', 0xE1},
};

TEST(LetterFold, AccentedLettersFoldToTheirPlainAndSmallLetters) {
    for (const LetterCase& c : kAccented) {
        SCOPED_TRACE(text::utf8_encode(c.shown));
        EXPECT_EQ(text::cp437_to_unicode(c.byte), c.shown);
        EXPECT_TRUE(text::is_letter(c.byte));
        EXPECT_EQ(text::base_letter(c.byte), static_cast<unsigned char>(c.base));
        EXPECT_EQ(text::small_letter(c.byte), c.small);
        // The small form is a letter with the same plain letter.
        EXPECT_EQ(text::base_letter(c.small), static_cast<unsigned char>(c.base));
    }
}

TEST(LetterFold, AsciiLettersFoldCaseAndNothingElseIsALetter) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const bool ascii = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        bool accented = false;
        for (const LetterCase& c : kAccented) accented = accented || c.byte == byte;
        SCOPED_TRACE(b);
        EXPECT_EQ(text::is_letter(byte), ascii || accented);
        if (ascii) {
            const auto small = static_cast<unsigned char>(b | 0x20);
            EXPECT_EQ(text::base_letter(byte), small);
            EXPECT_EQ(text::small_letter(byte), small);
        } else if (!accented) {
            // Digits, marks, the pound sign, the box lines: themselves.
            EXPECT_EQ(text::base_letter(byte), byte);
            EXPECT_EQ(text::small_letter(byte), byte);
        }
    }
}

}  // namespace
