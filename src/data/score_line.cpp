/*
 * Writes a card as one line of text and reads it back in two ways. Scanner works through a stream
 * of bytes in which line ends are mere blanks, and reports only that a card failed; Scan and the
 * helpers after it take a single line apart and word a message for the first field that is wrong.
 * Both fill a local record and move it to the caller's at the very end, so a failure half way
 * leaves the caller's card alone. The writer's field order and separators must stay in step with
 * both readers.
 */
#include "data/score_line.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

void append_int(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// "%.2d": at least two digits, the sign before them.
void append_2d(std::string& out, int v) {
    if (v < 0) {
        out += '-';
        v = -v;
    }
    if (v < 10) out += '0';
    append_int(out, v);
}

// "%.1f", made without the C library's locale: the decimal point is always '.'.
void append_rating(std::string& out, float v) {
    // Room for the largest float in fixed form: a sign, 39 digits, the point and one decimal.
    char buf[64];
    // A NaN does not fail here: it is written as the letters "nan", which the strict reader
    // refuses. CourseScorable relies on that.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    if (r.ec == std::errc{}) {
        out.append(buf, r.ptr);
    } else {
        out += "0.0";
    }
}

}  // namespace

std::string FormatScoreLine(const int scores[9], const course_rec& course, const text::LocalTime& when) {
    std::string line;
    line.reserve(96);
    for (int h = 0; h < 9; ++h) {
        // Strokes are indexed from 0, while the pars below are indexed from 1: hole 1 is scores[0]
        // but pars[1].
        append_int(line, scores[h]);
        line += ' ';
    }
    line += field_text(course.course_name);
    line += ": ";
    append_rating(line, course.course_slope);
    line += ' ';
    for (int h = 1; h <= 9; ++h) {
        append_int(line, course.pars[h]);
        line += ' ';
    }
    append_2d(line, when.hour);
    line += ':';
    append_2d(line, when.minute);
    line += ':';
    append_2d(line, when.second);
    line += ' ';
    append_2d(line, when.month);
    line += '-';
    append_2d(line, when.day);
    line += '-';
    // At least two digits, so a year such as 2026 is written in full.
    append_2d(line, when.year);
    line += "\r\n";
    return line;
}


namespace {

// The reading format, field by field, over bytes in memory: nine integers, the
// course name up to the colon, the rating, nine integers, two words. White
// space (blanks, CR, LF) separates fields. Nothing is read past the bytes, and
// every field has a bound.
class Scanner {
public:
    enum class Result { Ok, End, Damaged };

    Scanner(std::string_view s, std::size_t pos) : s_(s), p_(pos) {}
    std::size_t pos() const { return p_; }

    // End is given only when nothing but white space is left before the first field. Once a card
    // has begun, running out of bytes in any field is Damaged.
    Result record(score_rec& rec) {
        skip_ws();
        if (p_ >= s_.size()) return Result::End;
        score_rec r;
        for (int& v : r.r_score)
            if (!integer(v)) return Result::Damaged;
        if (!course(r.course_name)) return Result::Damaged;
        if (!rating(r.r_slope)) return Result::Damaged;
        for (int& v : r.r_par)
            if (!integer(v)) return Result::Damaged;
        // Time and date are taken as plain words; their form is not checked here, only by
        // CheckScoreLine.
        if (!word(r.play_time) || !word(r.play_date)) return Result::Damaged;
        rec = std::move(r);
        return Result::Ok;
    }

private:
    static constexpr std::size_t kMaxField = 198;   // longer than any line the program writes

    static bool is_ws(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    void skip_ws() {
        while (p_ < s_.size() && is_ws(s_[p_])) ++p_;
    }

    // Stops at the first byte that is not a digit, so "35.5" would give 35 and leave ".5" for the
    // next field. p_ moves only on success.
    bool integer(int& v) {
        skip_ws();
        std::size_t q = p_;
        bool neg = false;
        if (q < s_.size() && (s_[q] == '+' || s_[q] == '-')) neg = s_[q++] == '-';
        long long value = 0;
        const std::size_t digits = q;
        while (q < s_.size() && s_[q] >= '0' && s_[q] <= '9') {
            value = value * 10 + (s_[q] - '0');
            // Tested at every digit, so `value` cannot overflow however long the run is. One above
            // INT_MAX is let through for now because -2147483648 needs it; without the minus sign
            // the range test below refuses it.
            if (value > static_cast<long long>(INT_MAX) + 1) return false;
            ++q;
        }
        if (q == digits) return false;
        if (neg) value = -value;
        if (value > INT_MAX || value < INT_MIN) return false;
        v = static_cast<int>(value);
        p_ = q;
        return true;
    }

    // Everything up to the colon, inner blanks kept; the colon is dropped. A
    // name running into a line end or past any sensible length is damage.
    bool course(std::string& name) {
        skip_ws();
        const std::size_t start = p_;
        std::size_t q = p_;
        while (q < s_.size() && s_[q] != ':') {
            // The colon is looked for first, so a name of exactly 198 bytes followed by its colon
            // still passes.
            if (s_[q] == '\n' || s_[q] == '\r' || q - start >= kMaxField) return false;
            ++q;
        }
        if (q >= s_.size() || q == start) return false;
        name.assign(s_.substr(start, q - start));
        p_ = q + 1;
        return true;
    }

    bool rating(float& v) {
        skip_ws();
        std::size_t q = p_;
        // from_chars takes a minus sign but no plus, so the plus is stepped over by hand; "+-" is
        // then refused, as it would otherwise read as a negative number.
        if (q < s_.size() && s_[q] == '+') {
            ++q;
            if (q < s_.size() && s_[q] == '-') return false;
        }
        const char* first = s_.data() + q;
        const char* last = s_.data() + s_.size();
        float value = 0.0f;
        // from_chars skips no white space and ignores the locale, so the point is '.' here just as
        // in append_rating.
        const auto r = std::from_chars(first, last, value, std::chars_format::general);
        if (r.ec != std::errc{}) return false;
        v = value;
        p_ = static_cast<std::size_t>(r.ptr - s_.data());
        return true;
    }

    bool word(std::string& w) {
        skip_ws();
        const std::size_t start = p_;
        // p_ moves along even when the word turns out too long. That does no harm, since
        // ScanScoreRec does not take over the position of a damaged card.
        while (p_ < s_.size() && !is_ws(s_[p_])) {
            if (p_ - start >= kMaxField) return false;
            ++p_;
        }
        if (p_ == start) return false;
        w.assign(s_.substr(start, p_ - start));
        return true;
    }

    std::string_view s_;
    std::size_t p_;
};

}  // namespace


ScanResult ScanScoreRec(std::string_view bytes, std::size_t& pos, score_rec& rec) {
    Scanner scan(bytes, pos);
    const Scanner::Result r = scan.record(rec);
    // Returning before `pos` is set keeps the caller at the damaged card. At End, `pos` does move,
    // past the trailing white space.
    if (r == Scanner::Result::Damaged) return ScanResult::Damaged;
    pos = scan.pos();
    return r == Scanner::Result::Ok ? ScanResult::Ok : ScanResult::End;
}

// A blank line gives false just as a damaged one does, and anything after the date is ignored,
// unlike in CheckScoreLine.
bool ReadScoreRec(std::string_view line, score_rec& rec) {
    Scanner scan(line, 0);
    return scan.record(rec) == Scanner::Result::Ok;
}

// ---- the strict reader -------------------------------------------------------------

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Shows a piece of the line in a message, cut short when long.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 20;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

// Walks one line by blanks and tabs only. The views it returns point into the line, so they are
// good only as long as the line's bytes are.
class Scan {
public:
    explicit Scan(std::string_view line) : s_(line) {}

    // The next blank-separated word; empty at the end of the line.
    std::string_view word() {
        skip_blanks();
        const std::size_t start = p_;
        while (p_ < s_.size() && !is_blank(s_[p_])) ++p_;
        return s_.substr(start, p_ - start);
    }

    // Everything up to the next colon (the colon is taken, not returned);
    // false when the line has no colon left.
    bool up_to_colon(std::string_view& text) {
        skip_blanks();
        const std::size_t colon = s_.find(':', p_);
        if (colon == std::string_view::npos) return false;
        text = s_.substr(p_, colon - p_);
        p_ = colon + 1;
        return true;
    }

    // Skips blanks first, so trailing blanks do not count as more text and rest() starts at the
    // next word.
    bool at_end() {
        skip_blanks();
        return p_ >= s_.size();
    }

    std::string_view rest() const { return s_.substr(p_); }

private:
    void skip_blanks() {
        while (p_ < s_.size() && is_blank(s_[p_])) ++p_;
    }
    std::string_view s_;
    std::size_t p_ = 0;
};

// The whole word must be the number: "4x" stops short of the end and is refused, as is a value too
// large for an int. `value` may have been changed even when this returns false.
bool parse_int(std::string_view text, int& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    return r.ec == std::errc{} && r.ptr == end;
}

bool parse_rating(std::string_view text, float& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // The first character keeps out "nan" and "inf", which from_chars would take; isfinite below
    // catches them behind a minus sign.
    if (text.empty() || !(is_digit(text.front()) || text.front() == '.' || text.front() == '-')) return false;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value, std::chars_format::general);
    return r.ec == std::errc{} && r.ptr == end && std::isfinite(value);
}

// Digits at the given positions, the separator at the others.
bool has_shape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // A '9' in the shape stands for any digit; any other character must match exactly.
        if (shape[i] == '9' ? !is_digit(text[i]) : text[i] != shape[i]) return false;
    }
    return true;
}

// Needs digits at `at` and `at + 1`, so has_shape must have passed first. In "14:02:33", position
// 3 gives 0 * 10 + 2 = 2.
int two_digits(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

LineCheck problem(std::string text) { return {false, std::move(text)}; }

// Nine numbers, one per hole; `what` names them in a message ("score of hole").
bool nine_numbers(Scan& scan, int (&out)[9], const char* what, LineCheck& bad) {
    // The hole's name is made only for a message: a league's score files
    // hold hundreds of thousands of lines, each read with eighteen numbers.
    const auto name = [&](int hole) { return std::string(what) + " " + std::to_string(hole + 1); };
    // Stops at the first bad hole, so the message names the earliest one; holes after it in `out`
    // are not filled.
    for (int hole = 0; hole < 9; ++hole) {
        const std::string_view w = scan.word();
        if (w.empty()) {
            bad = problem("cut short: the " + name(hole) + " is missing");
            return false;
        }
        if (!parse_int(w, out[hole])) {
            bad = problem("the " + name(hole) + " is not a whole number: " + quoted(w));
            return false;
        }
    }
    return true;
}

}  // namespace

LineCheck CheckScoreLine(std::string_view line, score_rec& card) {
    // A CR is no blank to Scan and would end up inside a word or the course name, so callers must
    // strip the whole line end, as CourseScorable does.
    if (const std::size_t cr = line.find('\r'); cr != std::string_view::npos)
        return problem("a carriage return stands inside the line");
    Scan scan(line);
    score_rec r;
    LineCheck bad;
    if (!nine_numbers(scan, r.r_score, "score of hole", bad)) return bad;

    std::string_view name;
    // This takes the first colon left in the line. If the one after the name is missing, the
    // time's is found instead: with "14:02:33" the name runs up to "14" and the rating then fails
    // on "02:33".
    if (!scan.up_to_colon(name)) {
        return scan.at_end() ? problem("cut short: the course name is missing")
                             : problem("the course name has no colon after it: " + quoted(scan.rest()));
    }
    if (name.empty()) return problem("the course name is empty");
    r.course_name.assign(name);

    const std::string_view rating = scan.word();
    if (rating.empty()) return problem("cut short: the rating is missing");
    if (!parse_rating(rating, r.r_slope)) return problem("the rating is not a number: " + quoted(rating));

    if (!nine_numbers(scan, r.r_par, "par of hole", bad)) return bad;

    const std::string_view time = scan.word();
    if (time.empty()) return problem("cut short: the time is missing");
    // The shape is tested first: the || chain stops there on a short or odd word, so two_digits
    // reads only positions known to hold digits.
    if (!has_shape(time, "99:99:99") || two_digits(time, 0) > 23 || two_digits(time, 3) > 59 ||
        two_digits(time, 6) > 59)
        return problem("the time is not HH:MM:SS: " + quoted(time));

    const std::string_view date = scan.word();
    if (date.empty()) return problem("cut short: the date is missing");
    if (!has_shape(date, "99-99-9999")) return problem("the date is not MM-DD-YYYY: " + quoted(date));
    const int month = two_digits(date, 0);
    const int day = two_digits(date, 3);
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return problem("the date is not MM-DD-YYYY: " + quoted(date));

    if (!scan.at_end()) return problem("more follows the date: " + quoted(scan.rest()));

    r.play_time.assign(time);
    r.play_date.assign(date);
    card = std::move(r);
    return {true, {}};
}

// Cuts by fixed positions: "06-15-1989" gives "1989-06-15", whose text order is also date order. A
// text shorter than 6 characters makes substr throw, hence the need for a checked date.
std::string IsoDate(std::string_view play_date) {
    std::string iso;
    iso.reserve(10);
    iso.append(play_date.substr(6, 4));
    iso += '-';
    iso.append(play_date.substr(0, 2));
    iso += '-';
    iso.append(play_date.substr(3, 2));
    return iso;
}

// Writes a trial card with a stroke of 4 on every hole and puts it through the strict reader, so
// the answer follows any change to either side. The default LocalTime must itself format to a time
// and date that reader takes, or no course would pass.
bool CourseScorable(const course_rec& course) {
    const int strokes[9] = {4, 4, 4, 4, 4, 4, 4, 4, 4};
    score_rec card;
    std::string line = FormatScoreLine(strokes, course, text::LocalTime{});
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return CheckScoreLine(line, card).ok;
}
