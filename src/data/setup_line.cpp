#include "data/setup_line.h"

#include <cstdio>
#include <cstdlib>

#include "data/file_names.h"

namespace {

// Walks the file's text the way the line's reading format does.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void skip_space() {
        while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
    }

    // An optionally signed decimal number within [lo, hi]; false (a mismatch)
    // when there is none or it lies outside.
    bool number(long lo, long hi, long& out) {
        skip_space();
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            negative = text_[pos_] == '-';
            ++pos_;
        }
        const std::size_t digits_at = pos_;
        long value = 0;
        bool too_big = false;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // Digits past the range are still taken (they are the same number),
            // but the value stops growing, so a huge number cannot overflow.
            if (!too_big) {
                value = value * 10 + (text_[pos_] - '0');
                if (value > 100000) too_big = true;
            }
            ++pos_;
        }
        if (pos_ == digits_at || too_big) return false;
        if (negative) value = -value;
        if (value < lo || value > hi) return false;
        out = value;
        return true;
    }

    // The next run of characters other than white space; false at the end.
    bool word(std::string& out) {
        skip_space();
        const std::size_t from = pos_;
        while (pos_ < text_.size() && !is_space(text_[pos_])) ++pos_;
        if (pos_ == from) return false;
        out.assign(text_.substr(from, pos_ - from));
        return true;
    }

    // After white space, everything up to the first '~' (or the end); false
    // when that is nothing.
    bool up_to_tilde(std::string& out) {
        skip_space();
        const std::size_t from = pos_;
        while (pos_ < text_.size() && text_[pos_] != '~') ++pos_;
        if (pos_ == from) return false;
        out.assign(text_.substr(from, pos_ - from));
        return true;
    }

private:
    static bool is_space(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A text stops at a NUL byte, as it would in the program's C strings.
void CutAtNul(std::string& s) {
    if (const auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
}

}  // namespace

std::string FormatSetupLine(const SetupValues& v) {
    char numbers[256];
    std::snprintf(numbers, sizeof numbers, "%d %d %d %d %d  %d  %d %d %d %d %d %d %d  %d  ",
                  v.points_eq[0], v.points_eq[1], v.points_eq[2], v.points_eq[3],
                  v.points_eq[4], v.num_keep_scores, v.colors[0], v.colors[1], v.colors[2],
                  v.colors[3], v.colors[4], v.colors[5], v.colors[6], v.diag_flg);
    return std::string(numbers) + v.datafilepath + " " + v.headerstr + "~";
}

SetupValues ParseSetupLine(std::string_view text, const SetupValues& defaults,
                           int* fields_read, bool* path_too_long) {
    constexpr long kInt16Min = -32768, kInt16Max = 32767;
    // A colour is a 16-bit attribute: written back as 0..65535, read either way.
    constexpr long kColorMax = 65535;

    SetupValues v = defaults;
    Scanner in(text);
    int taken = 0;
    long n = 0;
    auto finish = [&]() {
        if (fields_read) *fields_read = taken;
        return v;
    };

    for (int& p : v.points_eq) {
        if (!in.number(kInt16Min, kInt16Max, n)) return finish();
        p = static_cast<int>(n);
        ++taken;
    }
    if (!in.number(kInt16Min, kInt16Max, n)) return finish();
    v.num_keep_scores = static_cast<int>(n);
    ++taken;
    for (std::uint16_t& c : v.colors) {
        if (!in.number(kInt16Min, kColorMax, n)) return finish();
        c = static_cast<std::uint16_t>(n);
        ++taken;
    }
    if (!in.number(kInt16Min, kInt16Max, n)) return finish();
    v.diag_flg = static_cast<int>(n);
    ++taken;

    std::string path;
    if (!in.word(path)) return finish();
    CutAtNul(path);
    if (path.empty()) return finish();
    // A file written on a PC names its directory with backslashes.
    for (char& c : path)
        if (c == '\\') c = '/';
    // Every data file name is the path followed directly by the name: the
    // path must end in its separator, and fit its 60 characters.
    if (path.back() != '/') path += '/';
    if (path.size() > kMaxDataPath) {
        if (path_too_long) *path_too_long = true;
        path.resize(kMaxDataPath - 1);
        path += '/';
    }
    v.datafilepath = path;
    ++taken;

    std::string header;
    if (!in.up_to_tilde(header)) return finish();
    CutAtNul(header);
    if (header.empty()) return finish();
    if (header.size() > kMaxHeader) header.resize(kMaxHeader);
    v.headerstr = header;
    ++taken;
    return finish();
}

std::string SetupPathFor(const char* fairdefs) {
    // An empty FAIRDEFS names no directory; taking it literally would put the
    // file at the root of the file system.
    if (!fairdefs || !*fairdefs) return kSetupFileName;
    return std::string(fairdefs) + "/" + kSetupFileName;
}

