// The bytes of a printed report, built the way the printer is fed: formatted
// pieces of at most 255 characters, fixed-width fields, form feeds, and a CR put
// before every LF. Reports are pure functions that fill one of these.
#pragma once

#include <string>
#include <string_view>

class PrintText {
public:
    // Formatted text as printf would make it, cut at 255 characters.
    void lprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Exactly n characters: the string, then blanks; a longer string is cut.
    void lprintns(std::string_view s, int n);
    // Raw text (LF still gets its CR).
    void put(std::string_view s);
    void formfeed() { bytes_ += '\f'; }
    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
private:
    std::string bytes_;
};
