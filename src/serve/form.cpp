/*
 * Turns raw request text into values and back. Form::parse cuts a body at '&' and '=' and decodes
 * each half, giving up on the whole body at the first malformed pair, so a caller gets a complete
 * form or none. CookieValue reads a header more leniently by skipping parts that don't match, and
 * UrlEncode writes text that decode reads back unchanged.
 */
#include "serve/form.h"

#include <algorithm>

namespace serve {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each escape needs two hex digits: "%4a" gives 4 * 16 + 10 = 74, the letter J.
std::optional<std::string> decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            if (i + 2 >= s.size()) return std::nullopt;   // "%" or "%4" at the end
            const int hi = hex_value(s[i + 1]), lo = hex_value(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::optional<Form> Form::parse(std::string_view body) {
    Form form;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        // Empty pairs are passed over, so "a=1&&b=2" holds two fields and an empty body gives an
        // empty form, not a failure.
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        auto name = decode(pair.substr(0, eq));
        auto value = decode(pair.substr(eq + 1));
        // Names are compared after decoding, so "a=1&%61=2" counts as a repeated name and is
        // refused.
        if (!name || !value || form.get(*name)) return std::nullopt;
        if (form.fields_.size() == kMaxFields) return std::nullopt;
        form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

std::optional<std::string> Form::get(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (n == name) return v;
    return std::nullopt;
}

std::string Form::text(std::string_view name) const { return get(name).value_or(""); }

// Replaces the value in place if the name exists, which keeps names unique as parse does.
void Form::set(std::string name, std::string value) {
    for (auto& [n, v] : fields_)
        if (n == name) {
            v = std::move(value);
            return;
        }
    fields_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const std::size_t semi = header.find(';');
        std::string_view part = header.substr(0, semi);
        header = semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        const std::size_t eq = part.find('=');
        // The first match wins, and the value is returned as it stands, without %-decoding.
        if (eq != std::string_view::npos && part.substr(0, eq) == name) return std::string(part.substr(eq + 1));
    }
    return std::nullopt;
}

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Bytes above 127 may be negative as char; unsigned, they index kHex correctly, as 0xE9
        // gives "%E9".
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
            u == '.' || u == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace serve
