// The readers and writers of the season's small files: absences, the nights'
// settings and the kept points to shoot for.
#include <charconv>
#include <vector>

#include "data/season/absences.h"
#include "data/season/kept_points.h"
#include "data/season/night_settings.h"
#include "text/words.h"

namespace season {

namespace {

// Works in long long so that a value too large for the target type is still read and then refused
// by its range, instead of being cut by a later cast. The whole word must be the number.
std::optional<long long> whole(std::string_view w, long long lo, long long hi) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

void say(std::string* why, std::size_t line, const std::string& what) {
    if (why) *why = "line " + std::to_string(line) + ": " + what;
}

// The largest 32-bit signed value. Used with both signs as a range, it makes the casts to int32_t
// exact; -2147483648 is refused.
constexpr long long kMaxClock = 2147483647;

}  // namespace

// ---- absences ----------------------------------------------------------------------

std::string absences_text(const std::vector<Absence>& absences) {
    std::string out;
    for (const Absence& a : absences) {
        out += iso_text(a.date) + " team " + std::to_string(a.team) + " absent " + std::to_string(a.absent) + " sub ";
        // A sub of 0 means nobody stood in and is written as none.
        out += a.sub == 0 ? std::string("none") : std::to_string(a.sub);
        out += "\r\n";
    }
    return out;
}

// One bad line refuses the whole list, so a caller never gets part of the absences.
std::optional<std::vector<Absence>> parse_absences(std::string_view text, std::string* why) {
    std::vector<Absence> out;
    const bool ok = text::each_line_of_words(text, [&](const std::vector<std::string_view>& w, std::size_t n) {
        if (w.size() != 7 || w[1] != "team" || w[3] != "absent" || w[5] != "sub") {
            say(why, n, "not an absence");
            return false;
        }
        const auto date = from_iso(w[0]);
        const auto team = whole(w[2], 1, 32767);
        const auto absent = whole(w[4], -kMaxClock, kMaxClock);
        // The word none and a plain 0 both read as 0, and both are written back as none.
        const auto sub = w[6] == "none" ? std::optional<long long>(0) : whole(w[6], -kMaxClock, kMaxClock);
        // The absent player's number may be negative but not 0.
        if (!date || !team || !absent || *absent == 0 || !sub) {
            say(why, n, "not an absence");
            return false;
        }
        out.push_back(Absence{*date, static_cast<int>(*team), static_cast<std::int32_t>(*absent),
                              static_cast<std::int32_t>(*sub)});
        return true;
    });
    if (!ok) return std::nullopt;
    return out;
}

// The pointers lead into the caller's vector and are good only while it lives and is not changed;
// the order is that of the list.
std::vector<const Absence*> absences_on(const std::vector<Absence>& absences, const Date& date) {
    std::vector<const Absence*> out;
    for (const Absence& a : absences)
        if (a.date == date) out.push_back(&a);
    return out;
}

// ---- the nights' settings ------------------------------------------------------------

std::string night_settings_text(const NightSettings& s) {
    const char* rule = s.absent == AbsentRule::Zero ? "zero" : s.absent == AbsentRule::Fixed ? "fixed" : "average";
    // Writes twelve words, the count parse_night_settings insists on; a new setting needs both
    // changed together, and files with the old count would no longer be read.
    return std::string("absent ") + rule + " fixed " + std::to_string(s.fixed) + " cards " +
           std::to_string(s.average_cards) + " win " + std::to_string(s.win) + " tie " + std::to_string(s.tie) +
           " skins " + (s.skins_carry ? "carry" : "split") + "\r\n";
}

std::optional<NightSettings> parse_night_settings(std::string_view text, std::string* why) {
    // Stays empty until a line has been accepted, which is how a second line is noticed.
    std::optional<NightSettings> out;
    const bool ok = text::each_line_of_words(text, [&](const std::vector<std::string_view>& w, std::size_t n) {
        if (out) {
            say(why, n, "more than one line");
            return false;
        }
        NightSettings s;
        if (w.size() != 12 || w[0] != "absent" || w[2] != "fixed" || w[4] != "cards" || w[6] != "win" ||
            w[8] != "tie" || w[10] != "skins") {
            say(why, n, "not the nights' settings");
            return false;
        }
        if (w[1] == "zero") {
            s.absent = AbsentRule::Zero;
        } else if (w[1] == "fixed") {
            s.absent = AbsentRule::Fixed;
        } else if (w[1] == "average") {
            s.absent = AbsentRule::Average;
        } else {
            say(why, n, "not an absent rule: " + std::string(w[1]));
            return false;
        }
        const auto fixed = whole(w[3], -99, 0), cards = whole(w[5], 1, 20), win = whole(w[7], 0, 99),
                   tie = whole(w[9], 0, 99);
        // Checked before the values are used below: reading an optional that holds nothing would
        // be undefined. A fixed value of -100 or 1, for example, ends here.
        if (!fixed || !cards || !win || !tie || (w[11] != "carry" && w[11] != "split")) {
            say(why, n, "a setting out of range");
            return false;
        }
        s.fixed = static_cast<int>(*fixed);
        s.average_cards = static_cast<int>(*cards);
        s.win = static_cast<int>(*win);
        s.tie = static_cast<int>(*tie);
        s.skins_carry = w[11] == "carry";
        out = s;
        return true;
    });
    if (!ok) return std::nullopt;
    // A text without a line gives the default settings, whereas a bad line gives nothing.
    return out ? out : NightSettings{};
}

std::string absent_rule_text(const NightSettings& s) {
    switch (s.absent) {
    case AbsentRule::Zero: return "0 relative points";
    case AbsentRule::Fixed: return std::to_string(s.fixed) + " relative points";
    case AbsentRule::Average: return "average of last " + std::to_string(s.average_cards) + " cards";
    }
    // Reached only by a value outside the enum.
    return {};
}

// ---- the kept points ---------------------------------------------------------------------

namespace {

// The day goes in the upper 32 bits and the number in the lower: day 1 with number 2 gives
// 4294967298. The number is made unsigned at 32 bits first; widened directly, -1 would set the
// upper bits too and wipe out the day.
std::uint64_t kept_key(const Date& date, std::int32_t clocknum) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(days_of(date))) << 32) |
           static_cast<std::uint32_t>(clocknum);
}

}  // namespace

// Nothing means no points were kept, which differs from kept points of 0.
std::optional<int> KeptPoints::find(const Date& date, std::int32_t clocknum) const {
    if (kept_.empty()) return std::nullopt;
    const auto it = kept_.find(kept_key(date, clocknum));
    if (it == kept_.end()) return std::nullopt;
    return it->second;
}

// The first points kept for a date and number stand: emplace does not overwrite, and a second call
// returns false. The line is added only when the map took the entry, so lines_ and kept_ hold the
// same entries.
bool KeptPoints::keep(const Date& date, std::int32_t clocknum, int points) {
    if (!kept_.emplace(kept_key(date, clocknum), points).second) return false;
    lines_ += iso_text(date) + " " + std::to_string(clocknum) + " " + std::to_string(points) + "\r\n";
    return true;
}

// Lines come in the order they were kept, not by date, so a new entry leaves the earlier bytes as
// they were.
std::string KeptPoints::text() const { return lines_; }

std::optional<KeptPoints> KeptPoints::parse(std::string_view text, std::string* why) {
    KeptPoints out;
    const bool ok = text::each_line_of_words(text, [&](const std::vector<std::string_view>& w, std::size_t n) {
        // The word count is tested before each word is touched, as a short line has no w[1] or
        // w[2].
        const auto date = w.size() == 3 ? from_iso(w[0]) : std::nullopt;
        const auto clock = w.size() == 3 ? whole(w[1], -kMaxClock, kMaxClock) : std::nullopt;
        const auto points = w.size() == 3 ? whole(w[2], -32768, 32767) : std::nullopt;
        if (!date || !clock || !points) {
            say(why, n, "not a player's kept points");
            return false;
        }
        // Goes through keep, so lines_ is rebuilt with the map. A repeated date and number is
        // passed over without an error, and the first one counts.
        out.keep(*date, static_cast<std::int32_t>(*clock), static_cast<int>(*points));
        return true;
    });
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace season
