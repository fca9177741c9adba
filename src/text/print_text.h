// The bytes of a printed report, built the way the printer is fed: formatted
// pieces of at most 255 characters, fixed-width fields, form feeds, and a CR put
// before every LF. Reports are pure functions that fill one of these.
#pragma once

#include <string>
#include <string_view>
#include <utility>

class PrintText {
public:
    // Formatted text as printf would make it, cut at 255 characters.
    void lprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Exactly n characters: the string, then blanks; a longer string is cut.
    void lprintns(std::string_view s, int n);
    // Raw text (LF still gets its CR).
    void put(std::string_view s);
    // A piece made field by field (kit/text_fields.h) on the string returned,
    // then ended as lprintf ends one: cut at 255 characters, a CR before
    // each LF. One piece at a time.
    std::string& begin_piece() {
        piece_start_ = bytes_.size();
        return bytes_;
    }
    void end_piece();
    void formfeed() { bytes_ += '\f'; }
    // Bytes already as the printer takes them (CRs given, pieces cut),
    // appended as they are.
    void put_raw(std::string_view s) { bytes_.append(s); }
    // Room for a report of about this many bytes, obtained once.
    void reserve(std::size_t n) { bytes_.reserve(n); }
    // The bytes, moved out: the text is left empty.
    std::string release() { return std::move(bytes_); }
    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
private:
    std::string bytes_;
    std::size_t piece_start_ = 0;
};
