// The bytes of a CSV file as text, and text as code page 437. A spreadsheet
// saves CSV as UTF-8 (often with a byte-order mark), as UTF-16 with its
// byte-order mark ("Unicode text"), or in the Windows code page 1252; without
// a mark the file cannot say which, so the choice is made per file: bytes
// that are valid UTF-8 are UTF-8 (text in 1252 with any letter above ASCII
// almost never is), anything else is 1252. Pure: bytes in, text out.
#pragma once

#include <string>
#include <string_view>

namespace importer {

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool IsUtf8(std::string_view bytes);

struct DecodedText {
    std::string utf8;          // the file's text, without a byte-order mark
    bool from_1252 = false;    // the bytes were not UTF-8 and were read as 1252
    bool from_utf16 = false;   // the bytes were UTF-16 with a byte-order mark
};
// A leading UTF-8 byte-order mark is dropped; one of UTF-16 (FF FE little-
// endian, FE FF big-endian) makes the rest UTF-16 (an unpaired surrogate or
// an odd last byte becomes U+FFFD); otherwise the rest is taken as UTF-8 when
// it is valid UTF-8, else converted from Windows-1252 (its five unassigned
// bytes become U+FFFD, which no name can hold). A letter written as a plain
// letter and a combining accent (e and U+0301, as some systems save it) is
// read as the one accented letter (U+00E9).
DecodedText DecodeCsvBytes(std::string_view bytes);

// UTF-8 text (valid, as DecodeCsvBytes gives it) in code page 437, character
// by character through text::unicode_to_cp437. `unmapped` is the first
// character that has no code page 437 form (a control character counts as
// one); the text is then not usable and `cp437` holds what came before it.
struct Cp437Text {
    std::string cp437;
    char32_t unmapped = 0;
    bool ok() const { return unmapped == 0; }
};
// Valid UTF-8 with each letter and combining accent that make one Latin-1
// letter (U+00C0..U+00FF, U+0178) written as that letter.
std::string ComposeAccents(std::string_view utf8);

Cp437Text Utf8ToCp437(std::string_view utf8);

// How many characters a UTF-8 text holds.
std::size_t Utf8Length(std::string_view utf8);

}  // namespace importer
