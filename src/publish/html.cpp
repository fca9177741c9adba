/*
 * Escapes text for HTML and formats numbers for the pages; Name converts to UTF-8 first and
 * escapes last, and text must be escaped only once, or its entities would show as written.
 */
#include "publish/html.h"

#include <charconv>

#include "text/cp437.h"

namespace publish {

void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t plain = 0;   // a run of bytes that need nothing goes in whole
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i]) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        case '\'': entity = "&#39;"; break;
        default: continue;
        }
        // For a<b this puts out the run "a", then the entity, and the next run starts at b.
        out.append(text.substr(plain, i - plain));
        out += entity;
        plain = i + 1;
    }
    out.append(text.substr(plain));
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

std::string Name(std::string_view cp437) { return Escape(text::cp437_to_utf8(cp437)); }

std::string Decimals(double value, int places, bool sign) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, places);
    std::string text(buf, r.ptr);
    // -0.04 to one place comes out as -0.0 and loses its minus here; with sign set it then becomes
    // +0.0.
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    if (sign && !text.empty() && text.front() != '-') text.insert(0, "+");
    return text;
}

std::string Signed(long long value) { return (value > 0 ? "+" : "") + std::to_string(value); }

}  // namespace publish
