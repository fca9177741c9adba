#include "data/handicap/card_addition.h"

#include <cerrno>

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

// The entries at the end of a record's bytes that a card played on `day`
// needs (tail_for), read from the end; empty optional when a line there does
// not read.
std::optional<std::vector<Entry>> tail_of(std::string_view bytes, long day) {
    std::vector<Entry> reversed;
    int acceptable = 0;
    std::size_t end = bytes.size();
    while (end > 0) {
        std::size_t start = bytes.rfind('\n', end - 1);
        start = start == std::string_view::npos ? 0 : start + 1;
        const std::string_view line = bytes.substr(start, end - start);
        end = start == 0 ? 0 : start - 1;
        if (line.find_first_not_of(" \r\n\t") == std::string_view::npos) continue;
        auto e = parse_entry(line);
        if (!e) return std::nullopt;
        const auto d = day_number(e->date);
        const bool in_window = d && *d >= day - kLowIndexDays;
        if (!reversed.empty() && acceptable >= kReductionWindow - 1 && !in_window) break;
        if (e->diff10) ++acceptable;
        reversed.push_back(std::move(*e));
    }
    return std::vector<Entry>(reversed.rbegin(), reversed.rend());
}

}  // namespace

std::optional<CardAddition> card_addition(const changelog::Places& places, const member_rec& player,
                                          const course_rec& course, const int (&strokes)[9],
                                          const text::LocalTime& when) {
    const std::string& dir = places.dir;
    // Never turned on: not a read more than a card has always cost.
    if (!file_io::exists(dir + kHandicapBasisName)) return std::nullopt;
    const auto basis = read_basis(dir);
    if (!basis) return std::nullopt;
    const Rules rules = read_rules(dir);
    // The card as its line will hold it: the same name, rating, date and time.
    score_rec rec;
    if (!ReadScoreRec(FormatScoreLine(strokes, course, when), rec)) return std::nullopt;
    const Card card = card_of(rec);
    const CourseTerms terms = course_terms(read_course_data(dir).value_or(std::vector<CourseData>{}), card.course);

    const std::string name = HandicapFileName("", player.clocknum);
    int err = 0;
    const auto bytes = file_io::read_bounded(dir + name, kMaxScoreFileBytes, &err);
    if (!bytes && err != ENOENT) return std::nullopt;
    const std::string held = bytes.value_or(std::string());
    const long day = day_number(card.date).value_or(0);

    CardAddition out;
    out.image.name = name;
    out.write.name = name;
    // The usual case: the record covers his cards; its tail is all the card needs.
    if (const auto tail = tail_of(held, day); tail && covers(*tail, latest_card(dir, player.clocknum))) {
        out.entry = next_entry(*tail, card, terms.data, rules);
        const std::string line = entry_line(out.entry);
        std::string add = !held.empty() && held.back() != '\n' ? "\r\n" + line : line;
        out.image.kind = bytes ? changelog::ImageKind::Grown : changelog::ImageKind::Absent;
        out.image.size = held.size();
        out.write.offset = held.size();
        out.write.size = held.size() + add.size();
        out.write.bytes = std::move(add);
        return out;
    }
    // Otherwise his earlier cards replayed (the entries kept where they name
    // a card), this one after them, and the record written whole.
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

bool apply_addition(const std::string& dir, const CardAddition& a) {
    const std::string path = dir + a.write.name;
    if (a.write.whole) return file_io::replace_file(path, a.write.bytes);
    return file_io::write_in_place(path, static_cast<long long>(a.write.offset), a.write.bytes,
                                   static_cast<long long>(a.write.size)) &&
           file_io::sync_file(path);
}

}  // namespace handicap
