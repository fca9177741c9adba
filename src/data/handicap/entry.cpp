/*
 * Turns a handicap entry into its text line and back. The writer puts the fields down in one fixed
 * order and the parser takes them up in that same order, so a field added to one must go into the
 * other at the same place. Parsing takes the kind, date and time by column, the course up to a
 * colon, and the rest through a small blank-separated reader; one bad field refuses the whole
 * line. The day number is worked out from the date on parsing and is neither written nor compared.
 */
#include "data/handicap/entry.h"

#include <charconv>

#include "data/handicap/numbers.h"

namespace handicap {

namespace {

// The "-" is what maybe() reads back as none, so the two must agree.
std::string optional_whole(const std::optional<int>& v) { return v ? std::to_string(*v) : "-"; }
std::string optional_tenths(const std::optional<int>& v) { return v ? tenths_text(*v) : "-"; }
const char* yes_no(bool y) { return y ? "Y" : "N"; }

// Reads the blank-separated fields of a line one at a time.
class Fields {
public:
    explicit Fields(std::string_view s) : rest_(s) {}
    // Gives nothing once the line has run out, which the readers below turn into a failed field.
    // The view returned points into the caller's text, so that text must outlive it.
    std::optional<std::string_view> next() {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
        if (rest_.empty()) return std::nullopt;
        const auto end = rest_.find(' ');
        const std::string_view w = rest_.substr(0, end);
        // The last field has no blank after it, and substr() from npos would throw. Otherwise the
        // blank stays in front and the next call skips it.
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end);
        return w;
    }
    bool done() {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
        return rest_.empty();
    }
    std::string_view& rest() { return rest_; }

private:
    std::string_view rest_;
};

// Takes an optional so that next() can be handed straight in. The number must use up the field:
// "12x" stops early and is refused, as is a value too large for int.
std::optional<int> whole(std::optional<std::string_view> w) {
    if (!w) return std::nullopt;
    int v = 0;
    const auto r = std::from_chars(w->data(), w->data() + w->size(), v);
    if (r.ec != std::errc() || r.ptr != w->data() + w->size()) return std::nullopt;
    return v;
}

// A field that may be "-" (none): false for a bad field.
template <class Read>
bool maybe(std::optional<std::string_view> w, Read read, std::optional<int>& out) {
    // Cleared first, so "-" succeeds with none in `out` and a bad field leaves no old value
    // behind.
    out.reset();
    if (!w) return false;
    if (*w == "-") return true;
    const auto v = read(w);
    if (!v) return false;
    out = *v;
    return true;
}

// Gives parse_tenths the same shape as whole(), so maybe() can take either as its reader.
std::optional<int> tenths(std::optional<std::string_view> w) {
    if (!w) return std::nullopt;
    return parse_tenths(*w);
}

std::optional<bool> flag(std::optional<std::string_view> w) {
    // A missing field equals neither letter and falls through to nothing.
    if (w == std::optional<std::string_view>("Y")) return true;
    if (w == std::optional<std::string_view>("N")) return false;
    return std::nullopt;
}

}  // namespace

// The cached `day` is left out: an entry with it filled in still equals one whose day has not been
// worked out.
bool Entry::operator==(const Entry& o) const {
    return kind == o.kind && date == o.date && time == o.time && course == o.course && gross == o.gross &&
           holes == o.holes && slope == o.slope && rating10 == o.rating10 && par == o.par && course_hcp == o.course_hcp &&
           playing_hcp == o.playing_hcp && adjusted == o.adjusted && diff10 == o.diff10 && reduction10 == o.reduction10 &&
           scores == o.scores && caps == o.caps && reduce == o.reduce && record == o.record && index10 == o.index10;
}

// A non-zero `day` is believed without a look at `date`, so code that changes the date must also
// renew or clear the day.
long day_of(const Entry& e) { return e.day != 0 ? e.day : day_number(e.date).value_or(0); }

// The kind is not compared: a 'C' and an 'R' entry of the same card both match.
bool names_card(const Entry& e, std::string_view date, std::string_view time, std::string_view course, int gross) {
    return e.gross == gross && e.time == time && e.date == date && e.course == course;
}

std::string entry_line(const Entry& e) {
    std::string s;
    s.reserve(96);
    s += e.kind;
    s += ' ';
    s += e.date;
    s += ' ';
    s += e.time;
    s += ' ';
    s += e.course;
    s += ": ";
    for (const std::string& f :
         {std::to_string(e.gross), std::to_string(e.holes), std::to_string(e.slope), tenths_text(e.rating10),
          std::to_string(e.par), optional_whole(e.course_hcp), optional_whole(e.playing_hcp), std::to_string(e.adjusted),
          optional_tenths(e.diff10), tenths_text(e.reduction10), std::to_string(e.scores), std::string(yes_no(e.caps)),
          std::string(yes_no(e.reduce)), std::to_string(e.record), optional_tenths(e.index10)}) {
        s += f;
        s += ' ';
    }
    // Each field was followed by a blank; the last blank becomes the CR, so the line has no
    // trailing blank.
    s.back() = '\r';
    s += '\n';
    return s;
}

std::optional<Entry> parse_entry(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Columns: kind at 0, date at 2-11, time at 13-20, course from 22. The length test comes first
    // because the indexing and the substr() calls after it rely on it.
    if (line.size() < 24 || (line[0] != 'C' && line[0] != 'R') || line[1] != ' ' || line[12] != ' ' || line[21] != ' ')
        return std::nullopt;
    Entry e;
    e.kind = line[0];
    e.date = std::string(line.substr(2, 10));
    e.time = std::string(line.substr(13, 8));
    const auto day = day_number(e.date);
    if (!day) return std::nullopt;
    e.day = *day;
    const std::string_view after = line.substr(22);
    // No field after the course holds a colon, so "Pine: North: 45 9 ..." gives the course "Pine:
    // North".
    const auto colon = after.rfind(':');   // the last: a name may hold one
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    e.course = std::string(after.substr(0, colon));
    Fields f(after.substr(colon + 1));
    // Declarators in one declaration are evaluated left to right, so each next() takes its field
    // in line order. As arguments of a single call their order would be open.
    const auto gross = whole(f.next()), holes = whole(f.next()), slope = whole(f.next());
    const auto rating = tenths(f.next());
    const auto par = whole(f.next());
    const bool ch = maybe(f.next(), whole, e.course_hcp), ph = maybe(f.next(), whole, e.playing_hcp);
    const auto adjusted = whole(f.next());
    const bool diff = maybe(f.next(), tenths, e.diff10);
    const auto reduction = tenths(f.next());
    const auto scores = whole(f.next());
    const auto caps = flag(f.next()), reduce = flag(f.next());
    const auto record = whole(f.next());
    const bool index = maybe(f.next(), tenths, e.index10);
    // Judged together once all the fields are read; done() also refuses a line with something left
    // over.
    if (!gross || !holes || !slope || !rating || !par || !ch || !ph || !adjusted || !diff || !reduction || !scores ||
        !caps || !reduce || !record || !index || !f.done())
        return std::nullopt;
    e.gross = *gross;
    e.holes = *holes;
    e.slope = *slope;
    e.rating10 = *rating;
    e.par = *par;
    e.adjusted = *adjusted;
    e.reduction10 = *reduction;
    e.scores = *scores;
    e.caps = *caps;
    e.reduce = *reduce;
    e.record = *record;
    // Slope is a divisor in the differential, so it must be above zero. A record of 0 is allowed:
    // it is what a player's first card gets when it is not acceptable.
    if (e.holes < 0 || e.holes > 9 || e.slope <= 0 || e.scores < 1 || e.scores > 20 || e.record < 0) return std::nullopt;
    return e;
}

}  // namespace handicap
