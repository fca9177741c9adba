/*
 * Turns the basis into the bytes of its file and back: a stamp line, a rules line, then the course
 * lines, with parse_basis taking them off in the order basis_bytes puts them down.
 */
#include "data/handicap/basis.h"

#include "data/file_names.h"
#include "sys/file_io.h"
#include "text/words.h"

namespace handicap {

namespace {

constexpr std::string_view kTurnedOn = "TURNED ON ";

}  // namespace

std::string basis_bytes(const Basis& b) {
    // rules_line has to end its own line, since parse_basis takes the courses from whatever
    // follows the second line.
    return std::string(kTurnedOn) + b.stamp + "\r\n" + rules_line(b.rules) + course_data_bytes(b.courses);
}

std::optional<Basis> parse_basis(std::string_view bytes) {
    const std::string_view first = text::take_line(bytes);
    if (!first.starts_with(kTurnedOn)) return std::nullopt;
    Basis b;
    b.stamp = std::string(first.substr(kTurnedOn.size()));
    const auto rules = parse_rules(text::take_line(bytes));
    if (!rules) return std::nullopt;
    b.rules = *rules;
    // A course line that does not read is dropped here without failing the basis, unlike a bad
    // stamp or rules line.
    b.courses = parse_course_data(bytes);
    return b;
}

std::optional<Basis> read_basis(const std::string& dir) {
    const auto bytes = file_io::read_bounded(dir + kHandicapBasisName, std::size_t{16} << 20);
    if (!bytes) return std::nullopt;
    return parse_basis(*bytes);
}

}  // namespace handicap
