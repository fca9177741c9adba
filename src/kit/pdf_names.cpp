/*
 * Recognises PDF printer targets and builds report file names out of plain values. ReportFileName
 * passes the title through SafeTitle before joining it to the time stamp and number, so a title
 * cannot bring in a path separator. Case is folded for the file extension, but the "pdf:" prefix
 * must match exactly.
 */
#include "kit/pdf_names.h"

#include <cstdio>

namespace pdf {

namespace {

// Counts bytes of the title alone; the stamp, number and extension come on top.
constexpr std::size_t kMaxTitle = 100;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool NamesPdfFile(std::string_view path) {
    if (path.size() < 4) return false;
    const std::string_view end = path.substr(path.size() - 4);
    return end[0] == '.' && Lower(end[1]) == 'p' && Lower(end[2]) == 'd' && Lower(end[3]) == 'f';
}

std::optional<std::string> PdfDirectoryOf(std::string_view fairprn) {
    if (!StartsWith(fairprn, "pdf:")) return std::nullopt;
    return std::string(fairprn.substr(4));
}

std::optional<std::string> PdfCommandOf(std::string_view command) {
    if (!StartsWith(command, "pdf:")) return std::nullopt;
    return std::string(command.substr(4));
}

std::string SafeTitle(std::string_view title) {
    std::string out;
    for (char c : title) {
        // Where char is signed, a UTF-8 byte would compare below 0x20 and be blanked.
        const auto u = static_cast<unsigned char>(c);
        out.push_back(c == '/' || u < 0x20 || u == 0x7F ? ' ' : c);
    }
    const std::size_t first = out.find_first_not_of(" .");
    if (first == std::string::npos) return kDefaultTitle;
    out.erase(0, first);
    if (out.size() > kMaxTitle) {
        out.resize(kMaxTitle);
        // The cut must not leave half of a UTF-8 character: the last one goes
        // whole when it was not plain ASCII.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        // With 99 ASCII letters and then a two-byte character, the cut leaves its lead byte last;
        // it is popped and 99 bytes remain.
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // A long run of stray continuation bytes can be popped down to nothing, hence the second
    // fallback.
    return out.empty() ? kDefaultTitle : out;
}

std::string ReportFileName(const std::tm& when, std::string_view title, int n) {
    char stamp[32];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 4 print as 2026-05.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d", when.tm_year + 1900,
                  (when.tm_mon + 1) % 100, when.tm_mday % 100, when.tm_hour % 100, when.tm_min % 100);
    std::string name = stamp;
    name += ' ';
    name += SafeTitle(title);
    if (n > 1) name += ' ' + std::to_string(n);
    name += ".pdf";
    return name;
}

}  // namespace pdf
