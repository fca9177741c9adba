/*
 * Brings the bytes of a CSV file to UTF-8 and, as a separate step, UTF-8 text to code page 437.
 * DecodeCsvBytes tries the encodings in a fixed order: a UTF-16 mark, then valid UTF-8, then
 * Windows-1252, which accepts whatever is left. Text from the first two goes through
 * ComposeAccents, since code page 437 is mapped one character at a time and a separate accent
 * would be looked up by itself. next_char does no checking, so ComposeAccents and Utf8ToCp437 rely
 * on being given valid UTF-8.
 */
#include "import/text_decode.h"

#include <cstdint>

#include "text/cp437.h"

namespace importer {

namespace {

// Windows-1252's 0x80..0x9F; 0 marks the five bytes it leaves unassigned.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character at `i` of valid UTF-8, and the index after it.
char32_t next_char(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t ch = b;
    // Tested from the longest form down, because each lead byte also passes the lower limits. The
    // mask keeps the lead byte's own bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    if (b >= 0xF0) {
        extra = 3;
        ch = b & 0x07;
    } else if (b >= 0xE0) {
        extra = 2;
        ch = b & 0x0F;
    } else if (b >= 0xC0) {
        extra = 1;
        ch = b & 0x1F;
    }
    ++i;
    // The size test keeps a character cut short at the end from being read past the text.
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) ch = (ch << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return ch;
}

// The letter a base letter and a combining accent make, or 0.
char32_t composed(char32_t base, char32_t accent) {
    // `bases` and `letters` run in parallel, so a letter added to one needs its partner at the
    // same place in the other. For e and U+0301, e is at index 7 of "AEIOUYaeiouy" and kAcute[7]
    // is 0xE9.
    struct Row {
        char32_t accent;
        const char* bases;
        const char32_t* letters;
    };
    static constexpr char32_t kGrave[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9};
    static constexpr char32_t kAcute[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xFD};
    static constexpr char32_t kCircumflex[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB, 0xE2, 0xEA, 0xEE, 0xF4, 0xFB};
    static constexpr char32_t kTilde[] = {0xC3, 0xD1, 0xD5, 0xE3, 0xF1, 0xF5};
    static constexpr char32_t kDiaeresis[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0x178, 0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xFF};
    static constexpr char32_t kRing[] = {0xC5, 0xE5};
    static constexpr char32_t kCedilla[] = {0xC7, 0xE7};
    static constexpr Row kRows[] = {
        {0x300, "AEIOUaeiou", kGrave},     {0x301, "AEIOUYaeiouy", kAcute}, {0x302, "AEIOUaeiou", kCircumflex},
        {0x303, "ANOano", kTilde},         {0x308, "AEIOUYaeiouy", kDiaeresis}, {0x30A, "Aa", kRing},
        {0x327, "Cc", kCedilla},
    };
    if (base >= 0x80) return 0;
    for (const Row& row : kRows) {
        if (row.accent != accent) continue;
        for (std::size_t i = 0; row.bases[i]; ++i)
            if (static_cast<char32_t>(row.bases[i]) == base) return row.letters[i];
    }
    return 0;
}

// UTF-16 (after its mark) as UTF-8.
std::string from_utf16(std::string_view bytes, bool big_endian) {
    std::string out;
    // Only a starting size: ASCII needs half of it, while a two-byte unit can become three bytes
    // of UTF-8.
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return big_endian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t ch = unit(i);
        // A high surrogate counts only with a low one right after it, and i + 3 makes sure both
        // bytes of that one exist. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            // Skips the low surrogate; the loop's own step skips the high one.
            i += 2;
        } else if (ch >= 0xD800 && ch <= 0xDFFF) {
            ch = 0xFFFD;
        }
        out += text::utf8_encode(ch);
    }
    // The loop takes whole pairs only, so a byte still left here is the odd last one.
    if (i < bytes.size()) out += text::utf8_encode(0xFFFD);
    return out;
}

}  // namespace

// Text with neither lead byte is copied unchanged. In the rest, an accent is merged into the
// character before it, and one that makes no listed letter is kept as it stands.
std::string ComposeAccents(std::string_view utf8) {
    // Combining accents are U+0300..U+036F: CC 80 .. CD AF.
    if (utf8.find('\xCC') == std::string_view::npos && utf8.find('\xCD') == std::string_view::npos)
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t at = i;
        const char32_t ch = next_char(utf8, i);
        // An accent at the very start has no letter before it. Past the start, `out` holds at
        // least one byte, so back() may be called.
        if (ch >= 0x300 && ch <= 0x36F && at > 0) {
            // This is a byte, not a character. After a longer character it is 0x80 or more, so
            // composed returns 0; a second accent on a letter just composed therefore stays
            // separate.
            const char32_t base = static_cast<unsigned char>(out.back());
            if (const char32_t letter = composed(base, ch); letter && base < 0x80) {
                out.pop_back();
                out += text::utf8_encode(letter);
                continue;
            }
        }
        out.append(utf8.substr(at, i - at));
    }
    return out;
}

bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t min = 0;
        char32_t ch = 0;
        // C0 and C1 could only begin overlong forms, and F5 and up only values past U+10FFFF.
        // These, and a continuation byte with no lead, end in the last branch.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, min = 0x80, ch = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, min = 0x800, ch = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, min = 0x10000, ch = b & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;   // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            ch = (ch << 6) | (c & 0x3F);
        }
        // `min` is the smallest value that needs this length: E0 80 AF decodes to 0x2F, below
        // 0x800, and is refused as overlong. The upper limit catches F4 90 80 80, which is
        // 0x110000.
        if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

DecodedText DecodeCsvBytes(std::string_view bytes) {
    DecodedText text;
    // Checked first because FF and FE never occur in valid UTF-8; without this step such a file
    // would be read as 1252.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        text.from_utf16 = true;
        text.utf8 = ComposeAccents(from_utf16(bytes.substr(2), bytes[0] == '\xFE'));
        return text;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // One invalid sequence anywhere sends the whole text to 1252, where an é stored as C3 A9 comes
    // out as two characters.
    if (IsUtf8(bytes)) {
        text.utf8 = ComposeAccents(bytes);
        return text;
    }
    text.from_1252 = true;
    text.utf8.reserve(bytes.size() + bytes.size() / 4);
    // ComposeAccents is not needed on this path, as 1252 has no combining accents.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            text.utf8 += c;
        } else if (b < 0xA0) {
            const char32_t ch = kCp1252High[b - 0x80];
            text.utf8 += text::utf8_encode(ch ? ch : U'\uFFFD');
        } else {
            text.utf8 += text::utf8_encode(b);   // 0xA0..0xFF are Latin-1's
        }
    }
    return text;
}

Cp437Text Utf8ToCp437(std::string_view utf8) {
    Cp437Text out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t ch = next_char(utf8, i);
        const std::uint8_t byte = text::unicode_to_cp437(ch);
        if (byte == 0) {
            // A NUL also lands here, and storing its own value 0 would make ok() report success,
            // so U+FFFD stands in for it.
            out.unmapped = ch ? ch : U'\uFFFD';
            return out;
        }
        out.cp437 += static_cast<char>(byte);
    }
    return out;
}

// Counts the bytes that begin a character, so an accent left separate counts as one of its own.
std::size_t Utf8Length(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace importer
