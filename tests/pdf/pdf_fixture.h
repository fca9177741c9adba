// What the PDF tests share: poppler's own tools reading a PDF back (pages,
// paper size, the text as laid out), the text a printer stream should give
// back, page by page, worked out independently of the renderer, and a
// setting of an environment variable undone at the end of a test.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/cp437.h"

namespace pdftest {

using Pages = std::vector<std::vector<std::string>>;

// Standard output of a shell command.
inline std::string run(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    return out;
}

inline std::string quoted(const std::filesystem::path& p) {
    std::string q = "'";
    for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Info {
    int pages = -1;
    std::string size;   // "595 x 842"
    bool operator==(const Info&) const = default;
};

// pdfinfo's "Pages:" and "Page size:" (the points, without the paper's name).
inline Info info(const std::filesystem::path& pdf) {
    Info i;
    const std::string text = run("pdfinfo " + quoted(pdf) + " 2>/dev/null");
    std::size_t at = text.find("\nPages:");
    if (at != std::string::npos) i.pages = std::atoi(text.c_str() + at + 7);
    at = text.find("\nPage size:");
    if (at != std::string::npos) {
        std::size_t from = text.find_first_not_of(' ', at + 11);
        std::size_t to = text.find(" pts", from);
        if (from != std::string::npos && to != std::string::npos) i.size = text.substr(from, to - from);
    }
    return i;
}

// pdfinfo's "Title:" (UTF-8), blanks around it taken off.
inline std::string title_of(const std::filesystem::path& pdf) {
    const std::string text = "\n" + run("pdfinfo -enc UTF-8 " + quoted(pdf) + " 2>/dev/null");
    const std::size_t at = text.find("\nTitle:");
    if (at == std::string::npos) return {};
    const std::size_t from = text.find_first_not_of(' ', at + 7);
    const std::size_t to = text.find('\n', from);
    return from == std::string::npos ? std::string() : text.substr(from, to - from);
}

inline std::string trim_end(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t lf = text.find('\n', from);
        if (lf == std::string::npos) lf = text.size();
        lines.push_back(trim_end(text.substr(from, lf - from)));
        from = lf + 1;
    }
    return lines;
}

// Blank lines where a page has no more text say nothing: they go.
inline void drop_trailing_blank_lines(std::vector<std::string>& lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

// pdftotext's text of each page, split at its form feeds.
inline std::vector<std::string> split_at_form_feeds(const std::string& text) {
    std::vector<std::string> pages;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t ff = text.find('\f', from);
        if (ff == std::string::npos) ff = text.size();
        pages.push_back(text.substr(from, ff - from));
        from = ff + 1;
    }
    return pages;
}

// pdftotext -layout, page by page, each line's words joined by one blank:
// -layout guesses the width of the gaps between words (a column may come back
// a place or two off), so what it is trusted with is the words on each line
// and their order. Lines without text go.
inline Pages layout_words(const std::filesystem::path& pdf) {
    Pages pages;
    for (const std::string& page :
         split_at_form_feeds(run("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " - 2>/dev/null"))) {
        std::vector<std::string> lines;
        for (const std::string& line : lines_of(page)) {
            std::string joined;
            std::size_t i = 0;
            while (i < line.size()) {
                if (line[i] == ' ') { ++i; continue; }
                const std::size_t end = std::min(line.find(' ', i), line.size());
                if (!joined.empty()) joined += ' ';
                joined += line.substr(i, end - i);
                i = end;
            }
            if (!joined.empty()) lines.push_back(joined);
        }
        pages.push_back(std::move(lines));
    }
    return pages;
}

// The same reduction of the text a stream shows.
inline Pages words_of(const Pages& pages) {
    Pages out;
    for (const auto& page : pages) {
        std::vector<std::string> lines;
        for (const std::string& line : page) {
            std::string joined;
            bool gap = false;
            for (char c : line) {
                if (c == ' ') { gap = true; continue; }
                if (gap && !joined.empty()) joined += ' ';
                gap = false;
                joined += c;
            }
            if (!joined.empty()) lines.push_back(joined);
        }
        out.push_back(std::move(lines));
    }
    return out;
}

inline std::string unescape_html(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities) {
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::strlen(from), to);
    }
    return s;
}

inline double attribute(const std::string& tag, const char* name) {
    const std::size_t at = tag.find(std::string(name) + "=\"");
    return at == std::string::npos ? -1 : std::atof(tag.c_str() + at + std::strlen(name) + 2);
}

// The text of each page as it stands on the character grid: every word
// pdftotext -bbox finds is put at the row and column its position gives
// (cells counted from the page's edge less the margin), so blanks between
// words and blank lines come back exactly. Trailing blanks and blank lines
// after the last text go.
inline Pages grid_pages(const std::filesystem::path& pdf, double cell_w, double pitch,
                        int margin_columns, int margin_lines) {
    const std::string html = run("pdftotext -bbox -enc UTF-8 " + quoted(pdf) + " - 2>/dev/null");
    Pages pages;
    std::size_t at = 0;
    for (;;) {
        const std::size_t page = html.find("<page", at);
        const std::size_t word = html.find("<word", at);
        if (page == std::string::npos && word == std::string::npos) break;
        if (page != std::string::npos && (word == std::string::npos || page < word)) {
            pages.emplace_back();
            at = page + 5;
            continue;
        }
        const std::size_t tag_end = html.find('>', word);
        const std::size_t close = html.find("</word>", tag_end);
        if (tag_end == std::string::npos || close == std::string::npos || pages.empty()) break;
        const std::string tag = html.substr(word, tag_end - word);
        const std::string text = unescape_html(html.substr(tag_end + 1, close - tag_end - 1));
        at = close + 7;
        const long col = std::lround(attribute(tag, "xMin") / cell_w) - margin_columns;
        const long row = std::lround(attribute(tag, "yMin") / pitch) - margin_lines;
        if (col < 0 || row < 0) continue;
        auto& lines = pages.back();
        if (lines.size() <= static_cast<std::size_t>(row)) lines.resize(static_cast<std::size_t>(row) + 1);
        std::string& line = lines[static_cast<std::size_t>(row)];
        // Columns count characters, not UTF-8 bytes.
        std::size_t chars = 0;
        for (char c : line) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (chars < static_cast<std::size_t>(col)) line.append(static_cast<std::size_t>(col) - chars, ' ');
        else if (!line.empty()) line += ' ';   // overlapping words: keep both, visibly wrong
        line += text;
    }
    for (auto& lines : pages) drop_trailing_blank_lines(lines);
    return pages;
}

// What a printer stream shows, page by page, in UTF-8: a page ends at each
// form feed, and a stream ending in one has no page after it.
inline Pages stream_pages(const std::string& stream) {
    Pages pages;
    std::size_t from = 0;
    while (from < stream.size()) {
        std::size_t ff = stream.find('\f', from);
        if (ff == std::string::npos) ff = stream.size();
        std::vector<std::string> lines = lines_of(stream.substr(from, ff - from));
        for (std::string& line : lines) line = text::cp437_to_utf8(line);
        drop_trailing_blank_lines(lines);
        pages.push_back(std::move(lines));
        from = ff + 1;
    }
    return pages;
}

// The date a PDF's footer gives for a job begun at `when`: "May 4, 2026 7:32 PM".
inline std::string printed_on(const std::tm& when) {
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    const int hour = when.tm_hour % 12 == 0 ? 12 : when.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%s %d, %d %d:%02d %s", kMonths[when.tm_mon], when.tm_mday,
                  when.tm_year + 1900, hour, when.tm_min, when.tm_hour < 12 ? "AM" : "PM");
    return text;
}

// Pages as a PDF shows them with its footers: each page's lines, a blank line
// below the page's 66, and "Printed <date>" with "page N of M" at the right
// end of the 80 columns.
inline Pages with_footers(Pages pages, const std::string& printed, std::size_t lines = 66,
                          std::size_t columns = 80) {
    const std::size_t count = pages.size();
    for (std::size_t n = 0; n < count; ++n) {
        auto& page = pages[n];
        const std::string left = "Printed " + printed;
        const std::string right = "page " + std::to_string(n + 1) + " of " + std::to_string(count);
        page.resize(lines + 1);
        page.push_back(left + std::string(columns - left.size() - right.size(), ' ') + right);
    }
    return pages;
}

// Sets (or, with null, unsets) a variable until the end of the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace pdftest
