#include "kit/print_text.h"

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
    for (int i = 0; i < n; ++i) {
        char c = i < static_cast<int>(s.size()) ? s[static_cast<size_t>(i)] : ' ';
        if (c == '\0') {
            // The string has ended: blanks from here on.
            s = s.substr(0, static_cast<size_t>(i));
            c = ' ';
        }
        put(std::string_view(&c, 1));
    }
}

void PrintText::put(std::string_view s) {
    for (char c : s) {
        if (c == '\n') bytes_ += '\r';
        bytes_ += c;
    }
}
