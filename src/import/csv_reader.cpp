#include "import/csv_reader.h"

#include <optional>
#include <utility>

namespace csv_in {

namespace {

// The separator the header row uses: the line is scanned up to its end
// outside quotes.
char header_separator(std::string_view text) {
    std::size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    std::size_t i = 0;
    // Skip blank lines before the header.
    while (i < text.size() && (text[i] == '\r' || text[i] == '\n' || text[i] == ' ')) ++i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r')) break;
        else if (!quoted && c == ',') ++commas;
        else if (!quoted && c == ';') ++semicolons;
        else if (!quoted && c == '\t') ++tabs;
    }
    if (tabs > 0 && commas == 0 && semicolons == 0) return '\t';
    return semicolons > 0 && commas == 0 ? ';' : ',';
}

bool blank(const Record& r) {
    if (!r.error.empty()) return false;
    for (const std::string& f : r.fields)
        if (f.find_first_not_of(" \t") != std::string::npos) return false;
    return true;
}

// The separator a first line "sep=X" names (in any case), with the length
// of that line and its line end; nothing when the first line is not one.
std::optional<std::pair<char, std::size_t>> sep_line(std::string_view text) {
    if (text.size() < 5 || (text.substr(0, 4) != "sep=" && text.substr(0, 4) != "SEP=")) return std::nullopt;
    std::size_t end = 5;
    if (end < text.size() && text[end] == '\r') {
        ++end;
        if (end < text.size() && text[end] == '\n') ++end;
    } else if (end < text.size() && text[end] == '\n') {
        ++end;
    } else if (end < text.size()) {
        return std::nullopt;
    }
    return std::make_pair(text[4], end);
}

}  // namespace

Parsed Parse(std::string_view text) {
    Parsed parsed;
    std::size_t i = 0;
    int line = 1;
    if (const auto named = sep_line(text)) {
        parsed.separator = named->first;
        i = named->second;
        line = 2;
    } else {
        parsed.separator = header_separator(text);
    }
    const char sep = parsed.separator;
    while (i < text.size()) {
        Record rec;
        rec.line = line;
        std::string field;
        bool done = false;
        while (!done) {
            bool stray = false;   // text after this field's closing quote: dropped
            if (i < text.size() && text[i] == '"') {
                // A quoted field: up to the quote that is not doubled.
                const int opened_on = line;
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            closed = true;
                            break;
                        }
                    } else {
                        if (c == '\n') ++line;
                        field += c;
                    }
                }
                if (!closed) {
                    rec.error = "a quoted field opened on line " + std::to_string(opened_on) + " is never closed";
                    rec.fields.push_back(field);
                    parsed.records.push_back(std::move(rec));
                    return parsed;
                }
                stray = i < text.size() && text[i] != sep && text[i] != '\r' && text[i] != '\n';
                if (stray && rec.error.empty()) rec.error = "text follows a closing quote";
            }
            // The rest of an unquoted field (or what follows a quoted one).
            while (i < text.size() && text[i] != sep && text[i] != '\n' && text[i] != '\r') {
                if (!stray) field += text[i];
                ++i;
            }
            rec.fields.push_back(std::move(field));
            field.clear();
            if (i >= text.size()) {
                done = true;
            } else if (text[i] == sep) {
                ++i;
            } else {
                // A line end: CR LF, LF, or a CR alone.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ++i;
                ++line;
                done = true;
            }
        }
        if (!blank(rec)) parsed.records.push_back(std::move(rec));
    }
    return parsed;
}

}  // namespace csv_in
