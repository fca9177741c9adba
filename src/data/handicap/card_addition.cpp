#include "data/handicap/card_addition.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "data/file_names.h"
#include "data/handicap/basis.h"
#include "data/handicap/numbers.h"
#include "data/handicap/player_record.h"
#include "data/handicap/replay.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "sys/file_io.h"

namespace handicap {

namespace {

// What reading a record's end gave.
enum class Tail { Read, NeedMore, Damaged };

// The day of the line starting at `at` (0 when it does not read).
long day_at(std::string_view bytes, std::size_t at) {
    if (at + 12 > bytes.size()) return 0;
    return day_number(bytes.substr(at + 2, 10)).value_or(0);
}

// The start of the line holding byte `at`.
std::size_t line_start(std::string_view bytes, std::size_t at) {
    const auto nl = at == 0 ? std::string_view::npos : bytes.rfind('\n', at - 1);
    return nl == std::string_view::npos ? 0 : nl + 1;
}

// The lowest index among the lines of bytes[first, end) played from the day
// `from` to `day`, the lines being in the order played: the first line of
// the window found by halving (a date read a step), then each line's last
// field alone read. NeedMore when the window may begin before `first` and the
// record goes on before it (not `whole`).
Tail low_of_window(std::string_view bytes, std::size_t first, std::size_t end, bool whole, long from, long day,
                   std::optional<Entry>& low) {
    if (first >= end) return whole ? Tail::Read : Tail::NeedMore;
    if (!whole && day_at(bytes, first) >= from) return Tail::NeedMore;
    std::size_t lo = first, hi = end;   // the window's first line is in [lo, hi]
    while (lo < hi) {
        std::size_t at = line_start(bytes, lo + (hi - lo) / 2);
        if (at < lo) at = lo;
        const auto nl = bytes.find('\n', at);
        const std::size_t next = nl == std::string_view::npos ? end : std::min(end, nl + 1);
        if (day_at(bytes, at) >= from) hi = at;
        else lo = next;
    }
    for (std::size_t at = lo; at < end;) {
        const auto nl = bytes.find('\n', at);
        const std::size_t stop = nl == std::string_view::npos || nl >= end ? end : nl;
        std::string_view line = bytes.substr(at, stop - at);
        at = stop + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.size() < 24) {
            if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
            return Tail::Damaged;
        }
        const std::string_view text = line.substr(line.rfind(' ') + 1);
        if (text == "-") continue;
        const auto index = parse_tenths(text);
        if (!index) return Tail::Damaged;
        if (low && *index >= low->index10.value_or(0)) continue;
        const long d = day_number(line.substr(2, 10)).value_or(0);
        if (d == 0) return Tail::Damaged;
        if (d < from || d > day) continue;
        low = Entry{};
        low->date = std::string(line.substr(2, 10));
        low->day = d;
        low->index10 = index;
    }
    return Tail::Read;
}

// What the index works from in a line (its date and its last seven fields:
// differential, reduction, the three rules, record, index), the rest left
// out: for the entries before the last one, which only the index reads.
std::optional<Entry> working_entry(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.size() < 24 || (line[0] != 'C' && line[0] != 'R')) return std::nullopt;
    std::string_view field[7];   // from the last back
    std::string_view rest = line;
    for (auto& f : field) {
        const auto blank = rest.rfind(' ');
        if (blank == std::string_view::npos) return std::nullopt;
        f = rest.substr(blank + 1);
        rest = rest.substr(0, blank);
    }
    Entry e;
    e.kind = line[0];
    e.date = std::string(line.substr(2, 10));
    const auto day = day_number(e.date);
    if (!day) return std::nullopt;
    e.day = *day;
    int record = 0;
    const auto r = std::from_chars(field[1].data(), field[1].data() + field[1].size(), record);
    const auto reduction = parse_tenths(field[5]);
    if (r.ec != std::errc() || r.ptr != field[1].data() + field[1].size() || !reduction) return std::nullopt;
    e.record = record;
    e.reduction10 = *reduction;
    if (field[0] != "-") {
        e.index10 = parse_tenths(field[0]);
        if (!e.index10) return std::nullopt;
    }
    if (field[6] != "-") {
        e.diff10 = parse_tenths(field[6]);
        if (!e.diff10) return std::nullopt;
    }
    return e;
}

// The entries at the end of a record's bytes that a card played on `day`
// needs (tail_for), read from the end. `bytes` is the record's end; unless
// `whole`, its first line may be cut and is not read. Of the entries older
// than the last 19 acceptable ones only the lowest index of the 365 days
// before `day` matters (the caps' low): it stands first, as an entry holding
// its day and index alone.
Tail tail_of(std::string_view bytes, bool whole, long day, std::vector<Entry>& out) {
    std::size_t first = 0;   // the first whole line
    if (!whole) {
        const auto nl = bytes.find('\n');
        first = nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    std::vector<Entry> reversed;
    int acceptable = 0;
    std::optional<Entry> low;
    std::size_t end = bytes.size();
    bool reached = false;   // the last 19 acceptable ones read
    while (end > first) {
        if (!reversed.empty() && acceptable >= kReductionWindow - 1) {
            reached = true;
            const Tail t = low_of_window(bytes, first, end, whole, day - kLowIndexDays, day, low);
            if (t != Tail::Read) return t;
            break;
        }
        std::size_t start = bytes.rfind('\n', end - 1);
        start = start == std::string_view::npos || start < first ? first : start + 1;
        const std::string_view line = bytes.substr(start, end - start);
        end = start == first ? first : start - 1;   // the line end before it
        if (line.find_first_not_of(" \r\n\t") == std::string_view::npos) continue;
        // The last one whole (it names the card it follows), the others as the index reads them.
        auto e = reversed.empty() ? parse_entry(line) : working_entry(line);
        if (!e) return Tail::Damaged;
        if (e->diff10) ++acceptable;
        reversed.push_back(std::move(*e));
    }
    if (!whole && !reached) return Tail::NeedMore;
    if (low) reversed.push_back(std::move(*low));
    out.assign(reversed.rbegin(), reversed.rend());
    return Tail::Read;
}

// The last `n` bytes of a file of `size` bytes (or all of it).
std::optional<std::string> last_bytes(file_io::InFile& in, std::uint64_t size, std::uint64_t n) {
    const std::uint64_t from = n >= size ? 0 : size - n;
    if (std::fseek(in.stream(), static_cast<long>(from), SEEK_SET) != 0) return std::nullopt;
    std::string out(static_cast<std::size_t>(size - from), '\0');
    if (std::fread(out.data(), 1, out.size(), in.stream()) != out.size()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<CardAddition> card_addition(const changelog::Places& places, const member_rec& player,
                                          const course_rec& course, const int (&strokes)[9],
                                          const text::LocalTime& when, const std::string* active) {
    const std::string& dir = places.dir;
    // Never turned on: not a read more than a card has always cost. The basis
    // itself is read only when the player's earlier cards are replayed.
    if (!file_io::exists(dir + kHandicapBasisName)) return std::nullopt;
    const Rules rules = read_rules(dir);
    // The card as its line will hold it: the same name, rating, date and time.
    score_rec rec;
    if (!ReadScoreRec(FormatScoreLine(strokes, course, when), rec)) return std::nullopt;
    const Card card = card_of(rec);
    const CourseTerms terms = course_terms(read_course_data(dir).value_or(std::vector<CourseData>{}), card.course);

    const std::string name = HandicapFileName("", player.clocknum);
    const long day = day_number(card.date).value_or(0);
    CardAddition out;
    out.image.name = name;
    out.write.name = name;

    // The usual case: the record covers his cards, and its tail is all the
    // card needs: read from the end, a few kilobytes at a time.
    bool present = false;
    std::uint64_t size = 0;
    {
        file_io::InFile in(dir + name);
        if (!in.ok() && in.error() != ENOENT) return std::nullopt;
        present = in.ok();
        if (present) {
            if (std::fseek(in.stream(), 0, SEEK_END) != 0) return std::nullopt;
            const long end = std::ftell(in.stream());
            if (end < 0) return std::nullopt;
            size = static_cast<std::uint64_t>(end);
        }
        std::vector<Entry> tail;
        Tail read = Tail::Read;
        std::string chunk;
        for (std::uint64_t n = 16 * 1024;; n *= 4) {
            if (present) {
                auto bytes = last_bytes(in, size, n);
                if (!bytes) return std::nullopt;
                chunk = std::move(*bytes);
            }
            read = tail_of(chunk, n >= size, day, tail);
            if (read != Tail::NeedMore) break;
        }
        if (read == Tail::Read && covers(tail, latest_card(dir, player.clocknum, active))) {
            out.entry = next_entry(tail, card, terms.data, rules);
            const std::string line = entry_line(out.entry);
            std::string add = !chunk.empty() && chunk.back() != '\n' ? "\r\n" + line : line;
            out.image.kind = present ? changelog::ImageKind::Grown : changelog::ImageKind::Absent;
            out.image.size = size;
            out.write.offset = size;
            out.write.size = size + add.size();
            out.write.bytes = std::move(add);
            return out;
        }
    }
    int err = 0;
    const auto bytes = file_io::read_bounded(dir + name, kMaxScoreFileBytes, &err);
    if (!bytes && err != ENOENT) return std::nullopt;
    const std::string held = bytes.value_or(std::string());
    // Otherwise his earlier cards replayed (the entries kept where they name
    // a card), this one after them, and the record written whole.
    const auto basis = read_basis(dir);
    if (!basis) return std::nullopt;
    const std::vector<Entry> kept = parse_entries(held);
    std::vector<Entry> entries = replay(in_played_order(read_cards(dir, player.clocknum)), kept, *basis);
    const std::span<const Entry> before(entries);
    out.entry = next_entry(before.last(tail_for(before, day)), card, terms.data, rules);
    entries.push_back(out.entry);
    out.image.kind = bytes ? changelog::ImageKind::Whole : changelog::ImageKind::Absent;
    out.image.size = held.size();
    if (bytes) out.image.bytes = held;
    out.write.bytes = entries_bytes(entries);
    out.write.size = out.write.bytes.size();
    out.write.whole = true;
    return out;
}

}  // namespace handicap
