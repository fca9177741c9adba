/*
 * Writes the league's rules as one line of ten words and reads them back strictly. read_rules
 * loads the file and hands it to parse_rules, which accepts a line only if its words, numbers and
 * ranges all pass; otherwise the default rules stand.
 */
#include "data/handicap/rules.h"

#include <charconv>
#include <vector>

#include "data/file_names.h"
#include "sys/file_io.h"
#include "text/words.h"

namespace handicap {

namespace {

const char* on_off(bool on) { return on ? "ON" : "OFF"; }

std::optional<bool> read_on_off(std::string_view w) {
    if (w == "ON") return true;
    if (w == "OFF") return false;
    return std::nullopt;
}

// The whole word must be digits: "95" gives 95, while "95%" stops short of the end and fails.
// Three characters are enough for 100. A minus sign gets through, as in "-5", and is left to
// rules_valid to refuse.
std::optional<int> read_whole(std::string_view w) {
    int v = 0;
    if (w.empty() || w.size() > 3) return std::nullopt;
    const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    if (r.ec != std::errc() || r.ptr != w.data() + w.size()) return std::nullopt;
    return v;
}

}  // namespace

bool rules_valid(const Rules& r) {
    return r.allowance >= 0 && r.allowance <= 100 && r.scores >= kMinScoresConsidered &&
           r.scores <= kMaxScoresConsidered;
}

std::string rules_line(const Rules& r) {
    return std::string("HANDICAPS ") + on_off(r.on) + " ALLOWANCE " + std::to_string(r.allowance) + " SCORES " +
           std::to_string(r.scores) + " CAPS " + on_off(r.caps) + " REDUCTION " + on_off(r.reduction) + "\r\n";
}

std::optional<Rules> parse_rules(std::string_view bytes) {
    const auto w = text::words(text::take_line(bytes));
    // Keywords stand at even places and their values at odd ones, so "ALLOWANCE 95" is w[2] and
    // w[3]. An eleventh word refuses the line.
    if (w.size() != 10 || w[0] != "HANDICAPS" || w[2] != "ALLOWANCE" || w[4] != "SCORES" || w[6] != "CAPS" ||
        w[8] != "REDUCTION")
        return std::nullopt;
    const auto on = read_on_off(w[1]), caps = read_on_off(w[7]), reduction = read_on_off(w[9]);
    const auto allowance = read_whole(w[3]), scores = read_whole(w[5]);
    if (!on || !caps || !reduction || !allowance || !scores) return std::nullopt;
    // Filled by position: the order must follow the fields of Rules.
    Rules r{*on, *allowance, *scores, *caps, *reduction};
    if (!rules_valid(r)) return std::nullopt;
    return r;
}

Rules read_rules(const std::string& dir) {
    const auto bytes = file_io::read_bounded(dir + kHandicapRulesName, 4096);
    if (!bytes) return Rules{};
    // One bad value drops the whole line, so handicaps read as off rather than half the rules
    // being taken.
    return parse_rules(*bytes).value_or(Rules{});
}

}  // namespace handicap
