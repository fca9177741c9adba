/*
 * Decodes UTF-8 one sequence at a time and looks each character up in code page 437. Malformed
 * input never stops the conversion; it turns into question marks.
 */
#include "text/utf8_cp437.h"

#include <cstdint>

#include "text/cp437.h"

namespace text {

namespace {

// The length of the UTF-8 sequence a lead byte begins (0: not a lead byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are no lead bytes, and the
    // later overlong check needs only lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string utf8_to_cp437(std::string_view utf8) {
    std::string out;
    // Each pass writes one byte and consumes at least one, so this room is enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = SequenceLength(lead);
        bool whole = n != 0 && i + n <= utf8.size();
        char32_t ch = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; whole && k < n; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) whole = false;
            else ch = (ch << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (whole && ((n == 3 && ch < 0x800) || (n == 4 && (ch < 0x10000 || ch > 0x10FFFF)) ||
                      (ch >= 0xD800 && ch <= 0xDFFF)))
            whole = false;
        if (!whole) {
            out.push_back('?');
            // Only the lead byte is skipped: E2 82 41 gives two question marks, then 41 is read
            // afresh.
            ++i;
            continue;
        }
        const std::uint8_t byte = unicode_to_cp437(ch);
        out.push_back(byte != 0 ? static_cast<char>(byte) : '?');
        i += n;
    }
    return out;
}

}  // namespace text
