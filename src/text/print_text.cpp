#include "text/print_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

void PrintText::lprintf(const char* format, ...) {
    // The printer's formatting buffer holds 256 bytes: one call makes at most 255.
    char buffer[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    put(std::string_view(buffer, n < 256 ? static_cast<size_t>(n) : 255));
}

void PrintText::lprintns(std::string_view s, int n) {
    if (n <= 0) return;
    // The text ends at its first NUL; blanks fill the rest of the width.
    const std::size_t width = static_cast<std::size_t>(n);
    std::string_view text = s.substr(0, std::min(s.find('\0'), std::min(s.size(), width)));
    put(text);
    bytes_.append(width - text.size(), ' ');
}

void PrintText::put(std::string_view s) {
    // Whole runs between line feeds at a time: a report of the largest
    // league is millions of bytes.
    for (;;) {
        const std::size_t lf = s.find('\n');
        if (lf == std::string_view::npos) {
            bytes_.append(s);
            return;
        }
        bytes_.append(s.substr(0, lf));
        bytes_ += "\r\n";
        s.remove_prefix(lf + 1);
    }
}

void PrintText::end_piece() {
    const std::size_t start = std::min(piece_start_, bytes_.size());
    if (bytes_.size() - start > 255) bytes_.resize(start + 255);
    const std::size_t lf = bytes_.find('\n', start);
    if (lf == std::string::npos) return;
    if (lf + 1 == bytes_.size()) {
        // The usual piece: one line, its LF last.
        bytes_.back() = '\r';
        bytes_ += '\n';
        return;
    }
    const std::string piece = bytes_.substr(start);
    bytes_.resize(start);
    put(piece);
}
