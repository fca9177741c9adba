/*
 * Builds, changes, writes and reads a season's list of nights. A new schedule takes its matches
 * from the round robin and its dates from a fixed weekday; rain and changed teams then alter the
 * nights in place. The file functions turn the same structure into lines and back, the first line
 * holding the weekday and teams and each later one a night. Lookups go through the nights from the
 * front and give the first that fits, so they rely on the list's order.
 */
#include "data/season/schedule.h"

#include <algorithm>
#include <charconv>

#include "text/words.h"

namespace season {

// Cancelled nights count: they keep their week, while a rain-out only marks the old date of a week
// that stands elsewhere in the list.
int Schedule::weeks() const {
    int n = 0;
    for (const Night& night : nights)
        if (night.state != NightState::RainedOut) ++n;
    return n;
}

// The pointer leads into nights, so it holds only until that vector is changed.
const Night* Schedule::on(const Date& date) const {
    for (const Night& night : nights)
        if (night.date == date) return &night;
    return nullptr;
}

// The state is tested as well as the week, because a moved night and the rain-out it left share
// one week number. A cancelled week gives null.
const Night* Schedule::week_night(int week) const {
    for (const Night& night : nights)
        if (night.week == week && night.state == NightState::Play) return &night;
    return nullptr;
}

// weekday_wanted must be a value weekday() can give, since the search for the first date ends only
// on a match. With fewer than two teams or no weeks the draw is empty, and the schedule has its
// weekday and teams but no nights.
Schedule draw_schedule(const Date& first, int weeks, int weekday_wanted, const std::vector<int>& teams) {
    Schedule s;
    s.weekday = weekday_wanted;
    s.teams = teams;
    Date date = first;
    while (weekday(date) != weekday_wanted) date = add_days(date, 1);
    const std::vector<DrawnNight> drawn = draw_round_robin(teams, weeks);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        Night night;
        // Dates count from the first night, not from the one before: the third night (i = 2) is 14
        // days after the first and is week 3.
        night.date = add_days(date, 7 * static_cast<long>(i));
        night.week = static_cast<int>(i) + 1;
        night.matches = drawn[i].matches;
        night.bye = drawn[i].bye;
        s.nights.push_back(std::move(night));
    }
    return s;
}

// Only the state changes; week, matches and bye stay on the night, so the file still shows what
// was cancelled.
bool cancel_night(Schedule& schedule, std::size_t index) {
    if (index >= schedule.nights.size() || schedule.nights[index].state != NightState::Play) return false;
    schedule.nights[index].state = NightState::Cancelled;
    return true;
}

bool move_night(Schedule& schedule, std::size_t index) {
    if (index >= schedule.nights.size() || schedule.nights[index].state != NightState::Play) return false;
    Night rained;
    // Taken before the loop below changes the date. The rain-out keeps the week number too: week 2
    // moved from 12 May leaves a week 2 rain-out there and is played as week 2 on 19 May.
    rained.date = schedule.nights[index].date;
    rained.week = schedule.nights[index].week;
    rained.state = NightState::RainedOut;
    // Everything from the rained-out night on is a week later; the rain-outs
    // already among them keep their dates (they are what happened).
    for (std::size_t i = index; i < schedule.nights.size(); ++i)
        if (schedule.nights[i].state != NightState::RainedOut)
            schedule.nights[i].date = add_days(schedule.nights[i].date, 7);
    schedule.nights.insert(schedule.nights.begin() + static_cast<std::ptrdiff_t>(index), std::move(rained));
    std::stable_sort(schedule.nights.begin(), schedule.nights.end(),
                     [](const Night& a, const Night& b) { return a.date < b.date; });
    return true;
}

void redraw_after(Schedule& schedule, const Date& played_through, const std::vector<int>& teams) {
    // The pointers stay good because nothing below adds or removes nights.
    std::vector<Night*> remaining;
    for (Night& night : schedule.nights)
        if (night.date > played_through && night.state != NightState::RainedOut) remaining.push_back(&night);
    // The draw starts again at its first round. A cancelled night takes a place in it like any
    // other, so its matches are not made up later.
    const std::vector<DrawnNight> drawn = draw_round_robin(teams, static_cast<int>(remaining.size()));
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        // With fewer than two teams the draw is empty, and the remaining nights lose their old
        // matches and bye rather than keep teams that are gone.
        remaining[i]->matches = i < drawn.size() ? drawn[i].matches : std::vector<Pairing>{};
        remaining[i]->bye = i < drawn.size() ? drawn[i].bye : 0;
    }
    schedule.teams = teams;
}

// Sorted first because unique drops only neighbouring repeats: 3 1 3 2 1 becomes 1 2 3.
std::vector<int> team_numbers(const std::vector<int>& line_teams) {
    std::vector<int> teams = line_teams;
    std::sort(teams.begin(), teams.end());
    teams.erase(std::unique(teams.begin(), teams.end()), teams.end());
    return teams;
}

const char* state_word(NightState state) {
    switch (state) {
    case NightState::Play: return "";
    case NightState::Cancelled: return "cancelled";
    case NightState::RainedOut: return "rained out";
    }
    return "";
}

// ---- the file ------------------------------------------------------------------

namespace {

// The words of the file, apart from those state_word gives for show: a state must be a single word
// here, hence the hyphen in rained-out.
constexpr std::string_view kPlay = "play", kCancelled = "cancelled", kRainedOut = "rained-out";

// The number must fill the whole word, so 12x is refused, as is an empty word or a value too large
// for int.
std::optional<int> whole(std::string_view w, int lo, int hi) {
    int v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

// Always gives false, so that a caller can report and return in one statement; why may be null.
bool fail(std::string* why, std::size_t line, const std::string& what) {
    if (why) *why = "line " + std::to_string(line) + ": " + what;
    return false;
}

// Words 0 to 3 are the date, "week", its number and the state; the rest are matches and byes. On
// false the night may be half filled and must be dropped.
bool read_night(const std::vector<std::string_view>& w, Night& night, std::string* why, std::size_t n) {
    if (w.size() < 4) return fail(why, n, "a night needs its date, week and state");
    const auto date = from_iso(w[0]);
    if (!date) return fail(why, n, "not a date: " + std::string(w[0]));
    const auto week = whole(w[2], 1, 9999);
    if (w[1] != "week" || !week) return fail(why, n, "no week number");
    night.date = *date;
    night.week = *week;
    if (w[3] == kPlay) {
        night.state = NightState::Play;
    } else if (w[3] == kCancelled) {
        night.state = NightState::Cancelled;
    } else if (w[3] == kRainedOut) {
        night.state = NightState::RainedOut;
    } else {
        return fail(why, n, "not a night's state: " + std::string(w[3]));
    }
    for (std::size_t i = 4; i < w.size(); ++i) {
        if (w[i] == "bye") {
            const auto team = i + 1 < w.size() ? whole(w[i + 1], 1, 32767) : std::nullopt;
            if (!team) return fail(why, n, "a bye without its team");
            night.bye = *team;
            // Steps over the team number, which would otherwise be read as a match.
            ++i;
            continue;
        }
        // Split at the first dash: 1-4 gives 1 and 4, while 1-4-2 fails because 4-2 is not a whole
        // number.
        const std::size_t dash = w[i].find('-');
        const auto a = dash == std::string_view::npos ? std::nullopt : whole(w[i].substr(0, dash), 1, 32767);
        const auto b = dash == std::string_view::npos ? std::nullopt : whole(w[i].substr(dash + 1), 1, 32767);
        if (!a || !b || *a == *b) return fail(why, n, "not a match: " + std::string(w[i]));
        night.matches.push_back(Pairing{*a, *b});
    }
    return true;
}

}  // namespace

std::string schedule_text(const Schedule& s) {
    std::string out = "schedule weekday " + std::to_string(s.weekday) + " teams";
    for (int t : s.teams) out += " " + std::to_string(t);
    out += "\r\n";
    for (const Night& night : s.nights) {
        out += iso_text(night.date) + " week " + std::to_string(night.week) + " ";
        out += night.state == NightState::Play ? kPlay : night.state == NightState::Cancelled ? kCancelled : kRainedOut;
        for (const Pairing& m : night.matches) out += " " + std::to_string(m.first) + "-" + std::to_string(m.second);
        // A bye of 0 is left out, as read_night takes only teams from 1 up.
        if (night.bye != 0) out += " bye " + std::to_string(night.bye);
        out += "\r\n";
    }
    return out;
}

// The first line has to be the heading; head tells the callback which kind of line it is on. Any
// refused line gives up the whole schedule.
std::optional<Schedule> parse_schedule(std::string_view text, std::string* why) {
    Schedule s;
    std::size_t n = 0;
    bool head = false;
    const bool read = text::each_line_of_words(text, [&](const std::vector<std::string_view>& w, std::size_t at) {
        if (!head) {
            const auto day = w.size() >= 4 ? whole(w[2], 0, 6) : std::nullopt;
            if (w.size() < 4 || w[0] != "schedule" || w[1] != "weekday" || !day || w[3] != "teams") {
                fail(why, at, "not a schedule's first line");
                return false;
            }
            s.weekday = *day;
            for (std::size_t i = 4; i < w.size(); ++i) {
                const auto team = whole(w[i], 1, 32767);
                if (!team) {
                    fail(why, at, "not a team number: " + std::string(w[i]));
                    return false;
                }
                s.teams.push_back(*team);
            }
            head = true;
            return true;
        }
        Night night;
        if (!read_night(w, night, why, at)) return false;
        // Each date must be later than the one before, so a repeated date is refused too.
        if (!s.nights.empty() && !(s.nights.back().date < night.date)) {
            fail(why, at, "the nights are not in date order");
            return false;
        }
        s.nights.push_back(std::move(night));
        return true;
    }, &n);
    if (!read) return std::nullopt;
    // A text without a heading is an error, not an empty schedule.
    if (!head) {
        fail(why, n == 0 ? 1 : n, "no schedule");
        return std::nullopt;
    }
    return s;
}

}  // namespace season
