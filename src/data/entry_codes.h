// Entry codes: a night's code per group, which lets the group's players post
// their cards from a phone (fairlog-serve). The file FAIRCODE.DAT holds one
// line a night's switch or a group's code, CR LF at the end of each:
//
//   05-04-2026\r\n                          the night uses entry codes
//   05-04-2026 K7QHM3XD9P 101 57 230 14\r\n  a group's code and its players
//
// The date (MM-DD-YYYY, as the pairing history writes it), then for a group
// its code (ten characters of kAlphabet) and the clock numbers of its players.
// A code is good on its date only. The program writes the file (through the
// change door) when the Entry Codes report switches a night on and when a
// pairing sheet of that night gives its groups their codes; fairlog-serve only
// reads it. Pure: the random bytes a new code is made of are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace entry_codes {

// Letters and digits no one misreads on paper (no 0/O, 1/I/L): 31 of them.
inline constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
// Ten of them: 31^10, about 2^49.5 codes.
inline constexpr std::size_t kCodeLength = 10;
// The file is read up to this size (a night of 200 groups is 8 KB).
inline constexpr std::size_t kMaxFileBytes = 1u << 20;

struct Line {
    std::string date;                    // "MM-DD-YYYY"
    std::string code;                    // empty: the night's switch
    std::vector<std::int32_t> players;   // a group's clock numbers, in sheet order
    bool operator==(const Line&) const = default;
};

// Every line that reads as a switch or a group, in file order; a damaged line
// (or a last line cut short) is passed over.
std::vector<Line> parse(std::string_view bytes);
std::string format(const std::vector<Line>& lines);

// Whether the night `date` uses codes (its switch or any group's code is there).
bool night_on(const std::vector<Line>& lines, std::string_view date);
// The groups of the night, in file order.
std::vector<const Line*> groups_of(const std::vector<Line>& lines, std::string_view date);

// What a player typed, as a code is kept: capitals, blanks and hyphens left out.
std::string normalize(std::string_view typed);
// A code as it is printed: "K7QHM-3XD9P".
std::string shown(std::string_view code);

// Whether two strings are equal, in a time that depends only on their
// lengths' maximum (never on where they first differ).
bool same_secret(std::string_view a, std::string_view b);
// The group of the night whose code `typed` is (normalized first), or null.
// Every group's code is compared in full, so the time it takes tells nothing
// about any code.
const Line* find_code(const std::vector<Line>& lines, std::string_view date, std::string_view typed);

// Random bytes on demand: fills the buffer, false when none can be had.
using RandomSource = std::function<bool(unsigned char* buffer, std::size_t n)>;
// A new code, drawn uniformly from the alphabet. Empty when `random` fails.
std::optional<std::string> new_code(const RandomSource& random);

// The file once the night's groups have their codes: a group with the same
// players as one of the night's (in any order) keeps its code, the others get
// new ones (never one the night already has), and the lines of other nights,
// which no longer open anything, are dropped. `codes[k]` is group k's code.
struct Assigned {
    std::vector<Line> lines;
    std::vector<std::string> codes;
    bool changed = false;   // whether the file must be written
};
std::optional<Assigned> give_codes(const std::vector<Line>& lines, const std::string& date,
                                   const std::vector<std::vector<std::int32_t>>& groups, const RandomSource& random);

// The file with the night switched on (its other nights dropped).
std::vector<Line> switch_on(const std::vector<Line>& lines, const std::string& date);

}  // namespace entry_codes
