/*
 * Checks the rows of a CSV table and turns them into a Plan: a new member list, a new course list
 * or a set of score cards, with a report line for each row. The three Plan functions hand each_row
 * a lambda that checks one row; the small readers it calls throw Refuse, which each_row catches
 * and reports. A lambda changes the plan only after its last check, so a refused row leaves
 * nothing behind but its report line. Accepted members and courses go into the plan's list at
 * once, so later rows are checked against them too. Names are held in code page 437, reports are
 * in UTF-8.
 */
#include "import/rows.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "data/lists.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "text/local_time.h"
#include "import/text_decode.h"
#include "text/cp437.h"

namespace importer {

namespace {

constexpr std::int32_t kMaxId = 999999999;   // the Add Player form's nine places
// Both name limits count characters of code page 437, one byte each, not bytes of UTF-8.
constexpr std::size_t kNameChars = 14;
constexpr std::size_t kCourseChars = 30;
constexpr int kMinParTotal = 33;             // Add Course takes no smaller total

// Folds ASCII letters only; other UTF-8 bytes pass unchanged. Columns uses it both to store and to
// look up names, so " PLAYER # " in a header is found as "Player #".
std::string lower_trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    s = s.substr(b, s.find_last_not_of(" \t") - b + 1);
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Cuts blanks and tabs only. A line end inside a quoted field stays, and the number, date and time
// checks then refuse the field.
std::string trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

// A name keeps its leading blanks (the form keeps what was typed) and loses
// its trailing ones (the field cannot hold them).
std::string right_trimmed(std::string_view s) {
    // A field of nothing but blanks comes out empty, so the callers' tests for a missing name
    // catch it.
    const std::size_t e = s.find_last_not_of(" \t");
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Pads to at least four hex digits, as in U+00E9, and lets longer ones stand, as in U+1F600.
std::string code_point(char32_t ch) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
    return buf;
}

// Thrown by a row check to refuse the row with its reason.
struct Refuse {
    // Holds no line number; each_row puts "line N: refused: " in front.
    std::string reason;
};

// The header's columns by name; each name the table uses is looked up once.
class Columns {
public:
    explicit Columns(const csv_in::Record& header) {
        for (std::size_t i = 0; i < header.fields.size(); ++i) {
            const std::string name = lower_trimmed(header.fields[i]);
            // Cells without a name are skipped, so several of them, as trailing separators leave,
            // do not count as one column named twice.
            if (name.empty()) continue;
            // The first column of a name keeps its place. A repeat is only noted here, for
            // problem() to report; as names are compared folded, "Rating" and "RATING" are the
            // same column.
            if (!index_.emplace(name, i).second) twice_.push_back(trimmed(header.fields[i]));
        }
    }
    // The problem with the header for a table needing `required`, or "".
    std::string problem(std::initializer_list<const char*> required) const {
        // Any repeated name refuses the header, even one the table does not use, such as two
        // "Notes" columns.
        if (!twice_.empty()) return "the header names the column " + quoted(twice_.front()) + " twice";
        for (const char* name : required)
            if (!index_.count(lower_trimmed(name))) return "the header has no column " + quoted(name);
        return {};
    }
    // The row's field in the named column ("" when the row is short or the
    // column is not there).
    std::string_view get(const csv_in::Record& row, const char* name) const {
        // The result is a view into the row's own field and must not outlive the row. Empty stands
        // for a missing column as well, so an optional column falls back to its default without a
        // separate test.
        const auto found = index_.find(lower_trimmed(name));
        if (found == index_.end() || found->second >= row.fields.size()) return {};
        return row.fields[found->second];
    }
    bool has(const char* name) const { return index_.count(lower_trimmed(name)) != 0; }

private:
    // From the folded name to the position in Record::fields.
    std::map<std::string, std::size_t> index_;
    std::vector<std::string> twice_;
};

// A whole number from..to: blanks around it allowed, nothing else.
long long whole(std::string_view text, const char* what, long long from, long long to, bool required = true,
                long long otherwise = 0) {
    // When the field may be left out, an empty one gives `otherwise`, which is not held against
    // from..to.
    const std::string t = trimmed(text);
    if (t.empty()) {
        if (!required) return otherwise;
        throw Refuse{std::string("no ") + what};
    }
    long long v = 0;
    const char* b = t.data();
    // from_chars reads a minus but no plus, so the plus is stepped over by hand.
    if (*b == '+') ++b;
    const auto r = std::from_chars(b, t.data() + t.size(), v);
    // The end pointer catches what follows the digits, as in "12a" or "3.0". The last test refuses
    // "+-5", which would otherwise read as -5 once the plus is skipped. A number too big for long
    // long also ends here, not at the range test.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || (b != t.data() && *b == '-'))
        throw Refuse{std::string(what) + " " + quoted(t) + " is not a whole number"};
    if (v < from || v > to)
        throw Refuse{std::string(what) + " " + t + " is not from " + std::to_string(from) + " to " + std::to_string(to)};
    return v;
}

// A rating as the form takes it: 0.0 to 99.9, one decimal at most, kept as
// the form keeps it (tenths / 10, in single precision).
float rating(std::string_view text) {
    const std::string t = trimmed(text);
    if (t.empty()) throw Refuse{"no rating"};
    const std::size_t dot = t.find('.');
    // Without a decimal point `dot` is npos, and substr then takes the whole text as units.
    const std::string units = t.substr(0, dot);
    const std::string tenths = dot == std::string::npos ? "" : t.substr(dot + 1);
    // Refuses ".5" (no units), "72." (a point with nothing after it), "72.55" and "100". Since at
    // most two digits are left as units, stoi below cannot throw.
    const bool digits = !units.empty() && units.size() <= 2 &&
                        units.find_first_not_of("0123456789") == std::string::npos && tenths.size() <= 1 &&
                        tenths.find_first_not_of("0123456789") == std::string::npos &&
                        !(dot != std::string::npos && tenths.empty());
    if (!digits) throw Refuse{"rating " + quoted(t) + " is not a number from 0.0 to 99.9 with at most one decimal"};
    // Counts in whole tenths before the one division: "71.4" gives 71 * 10 + 4 = 714, then 71.4 in
    // single precision.
    const int value = std::stoi(units) * 10 + (tenths.empty() ? 0 : tenths[0] - '0');
    return static_cast<float>(value / 10.0);
}

// An empty or missing field takes the caller's default; any word but the four below, "true" or "1"
// included, is refused rather than guessed at.
bool yes_no(std::string_view text, const char* what, bool otherwise) {
    const std::string t = lower_trimmed(text);
    if (t.empty()) return otherwise;
    if (t == "yes" || t == "y") return true;
    if (t == "no" || t == "n") return false;
    throw Refuse{std::string(what) + " " + quoted(trimmed(text)) + " is not yes or no"};
}

// A name field's text in code page 437, at most `chars` characters.
std::string name_text(std::string_view utf8, const char* what, std::size_t chars) {
    const std::string text = right_trimmed(utf8);
    // Converted before it is measured: "é" is two bytes in UTF-8 but one character of the field.
    // The result is no longer UTF-8, so reports must convert it back.
    const Cp437Text cp = Utf8ToCp437(text);
    if (!cp.ok())
        throw Refuse{std::string(what) + " " + quoted(text) + " holds " + code_point(cp.unmapped) +
                     ", which code page 437 does not have"};
    if (cp.cp437.size() > chars)
        throw Refuse{std::string(what) + " " + quoted(text) + " is longer than " + std::to_string(chars) + " characters"};
    return cp.cp437;
}

// The nine pars of a course or a card, in pars[1..9].
void read_pars(const Columns& cols, const csv_in::Record& row, std::int16_t (&pars)[10]) {
    // pars[0] is left untouched, as holes count from 1.
    int total = 0;
    for (int hole = 1; hole <= 9; ++hole) {
        const std::string col = "Par " + std::to_string(hole);
        pars[hole] = static_cast<std::int16_t>(
            whole(cols.get(row, col.c_str()), ("par of hole " + std::to_string(hole)).c_str(), 0, 9));
        total += pars[hole];
    }
    // A single par may be as low as 0, so the sum is what holds the course to sense: nine 4s make
    // 36 and pass, nine 3s make 27 and are refused.
    if (total < kMinParTotal)
        throw Refuse{"the pars add up to " + std::to_string(total) + "; a course needs at least " +
                     std::to_string(kMinParTotal)};
}

std::vector<std::string> numbered(const char* label) {
    std::vector<std::string> names;
    for (int hole = 1; hole <= 9; ++hole) names.push_back(std::string(label) + " " + std::to_string(hole));
    return names;
}

std::string at(int line) { return "line " + std::to_string(line) + ": "; }

// Runs `check` for every record after the header; a Refuse becomes the row's
// refusal, anything else it returns is its report line.
template <class Check>
void each_row(const std::vector<csv_in::Record>& records, std::initializer_list<const char*> required,
              const std::vector<std::string>& required_numbered, Plan& plan, Check check) {
    // A problem with the header counts as one refusal and ends the run, since without sound
    // columns no row can be read.
    if (records.empty()) {
        plan.report.push_back(at(1) + "refused: the file has no header row");
        plan.refused = 1;
        return;
    }
    const Columns cols(records.front());
    std::string problem = cols.problem(required);
    for (const std::string& name : required_numbered)
        if (problem.empty() && !cols.has(name.c_str())) problem = "the header has no column " + quoted(name);
    // Tested last so that it replaces a message about a missing column, which may only follow from
    // the header not scanning.
    if (!records.front().error.empty()) problem = "the header row does not scan: " + records.front().error;
    if (!problem.empty()) {
        plan.report.push_back(at(records.front().line) + "refused: " + problem);
        plan.refused = 1;
        return;
    }
    for (std::size_t i = 1; i < records.size(); ++i) {
        const csv_in::Record& row = records[i];
        try {
            // Thrown rather than reported here, so that a row that did not scan is counted and
            // worded like other refused rows.
            if (!row.error.empty()) throw Refuse{row.error};
            // The check runs before push_back does, so when it throws, neither a line nor a count
            // of an added row is left over.
            plan.report.push_back(at(row.line) + check(cols, row));
            ++plan.added;
        } catch (const Refuse& r) {
            plan.report.push_back(at(row.line) + "refused: " + r.reason);
            ++plan.refused;
        }
    }
}

// Gives "Smith, Ann", or just "Smith" without a comma when there is no first name.
std::string utf8_name(const member_rec& m) {
    std::string s = text::cp437_to_utf8(field_text(m.last_name));
    if (m.first_name[0]) s += ", " + text::cp437_to_utf8(field_text(m.first_name));
    return s;
}

}  // namespace

// Gets back the fraction that an average rounded to two places came from, taking the total as a
// whole number. 42.33 over 3 rounds: 126.99 rounds to 127, and 127 / 3 = 42.3333 still shows as
// 42.33, so that is returned. 42.40 over 3 rounds: 127 again, but 42.33 is not 42.40, so the value
// stands as given. Above 100 rounds more than one total can fit the same two places; the nearest
// is used.
float AverageFromText(double value, int rounds) {
    const auto two_places = [](double v) { return std::llround(v * 100.0); };
    if (rounds > 0) {
        const double total = std::nearbyint(value * rounds);
        const float candidate = static_cast<float>(total) / static_cast<float>(rounds);
        if (std::isfinite(candidate) && two_places(candidate) == two_places(value)) return candidate;
    }
    return static_cast<float>(value);
}

Plan PlanMembers(const std::vector<csv_in::Record>& records, const std::vector<member_rec>& members) {
    Plan plan;
    // Starts from a copy of the league's list; the caller's own list is not changed.
    plan.members = members;
    std::unordered_map<std::int32_t, int> ids;   // I.D. -> 0 in the league, else the row's line
    // 0 can stand for the league because line numbers start at 1.
    for (const member_rec& m : members) ids.emplace(m.clocknum, 0);
    std::vector<int> lines_of(members.size(), 0);   // parallel to plan.members: 0 or the line that added it

    each_row(records, {"Player #", "Last Name"}, {}, plan, [&](const Columns& cols, const csv_in::Record& row) {
        member_rec m;
        // kMaxId fits in 32 bits, so the cast loses nothing.
        m.clocknum = static_cast<std::int32_t>(whole(cols.get(row, "Player #"), "player number", 1, kMaxId));
        // A number enters `ids` only once its row is accepted, so a refused row does not block a
        // later one with the same number.
        if (const auto used = ids.find(m.clocknum); used != ids.end())
            throw Refuse{"player number " + std::to_string(m.clocknum) +
                         (used->second ? " is given on line " + std::to_string(used->second) + " already"
                                       : " has already been assigned")};
        const std::string last = name_text(cols.get(row, "Last Name"), "last name", kNameChars);
        if (last.empty()) throw Refuse{"no last name"};
        const std::string first = name_text(cols.get(row, "First Name"), "first name", kNameChars);
        set_field_text(m.last_name, last);
        set_field_text(m.first_name, first);
        m.status = yes_no(cols.get(row, "League Member"), "league member", true) ? 1 : 0;
        // The limits are those of the 16-bit field, so the cast cannot wrap; an empty field gives
        // 0.
        m.points = static_cast<std::int16_t>(whole(cols.get(row, "Points To Shoot For"), "points to shoot for",
                                                   std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max(), false));
        // Must be read before the average, which AverageFromText works out from this count.
        m.num_of_entrys = static_cast<std::int16_t>(
            whole(cols.get(row, "Rounds Counted"), "rounds counted", 0, std::numeric_limits<std::int16_t>::max(), false));
        const std::string avg = trimmed(cols.get(row, "Average"));
        if (!avg.empty()) {
            double v = 0;
            const char* b = avg.data() + (avg.front() == '+' ? 1 : 0);
            // The fixed format stops at an exponent, so "4e1" fails the end test. from_chars also
            // accepts "inf" and "nan", hence the test for a finite value.
            const auto r = std::from_chars(b, avg.data() + avg.size(), v, std::chars_format::fixed);
            if (r.ec != std::errc() || r.ptr != avg.data() + avg.size() || !std::isfinite(v) || std::fabs(v) > 1e6)
                throw Refuse{"average " + quoted(avg) + " is not a number"};
            m.avg = AverageFromText(v, m.num_of_entrys);
        }
        const InsertPlace place = FindMemberPlace(plan.members, m);
        if (place.duplicate) {
            // The equal name is the first one at or after the insertion point.
            std::size_t same = place.index;
            while (same < plan.members.size() && CompareMemberNames(plan.members[same], m) != 0) ++same;
            // Should the walk find no equal name, `same` is past the end, and the 0 makes the
            // message speak of the member list.
            const int line = same < lines_of.size() ? lines_of[same] : 0;
            throw Refuse{"a duplicate record: " + utf8_name(m) +
                         (line ? " is given on line " + std::to_string(line) + " already" : " is on the member list already")};
        }
        // Inserting at the place found keeps the list in the order the next search relies on.
        // lines_of must get its line at the same index, or later duplicates would be blamed on the
        // wrong line.
        plan.members.insert(plan.members.begin() + static_cast<std::ptrdiff_t>(place.index), m);
        lines_of.insert(lines_of.begin() + static_cast<std::ptrdiff_t>(place.index), row.line);
        ids.emplace(m.clocknum, row.line);
        return "adds player " + std::to_string(m.clocknum) + " " + utf8_name(m);
    });
    return plan;
}

// Works as PlanMembers does, with the name alone deciding what is a duplicate; lines_of again runs
// parallel to the list, 0 marking the league's own courses.
Plan PlanCourses(const std::vector<csv_in::Record>& records, const std::vector<course_rec>& courses) {
    Plan plan;
    plan.courses = courses;
    std::vector<int> lines_of(courses.size(), 0);
    each_row(records, {"Course", "Rating"}, numbered("Par"), plan, [&](const Columns& cols, const csv_in::Record& row) {
        course_rec c;
        const std::string name = name_text(cols.get(row, "Course"), "course name", kCourseChars);
        if (name.empty()) throw Refuse{"no course name"};
        // Quotes the cell and not `name`, which is in code page 437 by now while the report is
        // UTF-8.
        if (name.find(':') != std::string::npos) throw Refuse{"course name " + quoted(right_trimmed(cols.get(row, "Course"))) + " holds a colon"};
        set_field_text(c.course_name, name);
        // The "Rating" column is kept in the field course_slope.
        c.course_slope = rating(cols.get(row, "Rating"));
        read_pars(cols, row, c.pars);
        const InsertPlace place = FindCoursePlace(plan.courses, c);
        if (place.duplicate) {
            std::size_t same = place.index;
            while (same < plan.courses.size() && CompareCourseNames(plan.courses[same], c) != 0) ++same;
            const int line = same < lines_of.size() ? lines_of[same] : 0;
            throw Refuse{"a duplicate record: " + text::cp437_to_utf8(name) +
                         (line ? " is given on line " + std::to_string(line) + " already" : " is on the course list already")};
        }
        plan.courses.insert(plan.courses.begin() + static_cast<std::ptrdiff_t>(place.index), c);
        lines_of.insert(lines_of.begin() + static_cast<std::ptrdiff_t>(place.index), row.line);
        int total = 0;
        for (int hole = 1; hole <= 9; ++hole) total += c.pars[hole];
        char rating_text[16];
        std::snprintf(rating_text, sizeof rating_text, "%.1f", static_cast<double>(c.course_slope));
        return "adds course " + text::cp437_to_utf8(name) + " (rating " + rating_text + ", par " + std::to_string(total) + ")";
    });
    return plan;
}

namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// "YYYY-MM-DD" as the export writes it.
void read_date(std::string_view text, text::LocalTime& when) {
    const std::string t = trimmed(text);
    // Gives -1 when a character is not a digit, which fails the lower bounds below. It indexes
    // without a check, so the length has to be tested before it is called.
    const auto num = [&](std::size_t from, std::size_t n) {
        int v = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
        const int y = num(0, 4), m = num(5, 2), d = num(8, 2);
        // The month is tested before it indexes `days`. For February the leap day is added:
        // 2024-02-29 passes with 28 + 1, 2023-02-29 is refused.
        if (y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= days[m - 1] + (m == 2 && leap(y) ? 1 : 0)) {
            // Sets the date part only; read_time fills in the rest of the same LocalTime.
            when.year = y, when.month = m, when.day = d;
            return;
        }
    }
    throw Refuse{t.empty() ? std::string("no date") : "date " + quoted(t) + " is not a date written YYYY-MM-DD"};
}

// "HH:MM:SS".
void read_time(std::string_view text, text::LocalTime& when) {
    const std::string t = trimmed(text);
    // As with num() above, -1 marks a non-digit, and the length test must come first because t[i +
    // 1] is read too.
    const auto two = [&](std::size_t i) {
        return t[i] >= '0' && t[i] <= '9' && t[i + 1] >= '0' && t[i + 1] <= '9' ? (t[i] - '0') * 10 + (t[i + 1] - '0') : -1;
    };
    if (t.size() == 8 && t[2] == ':' && t[5] == ':') {
        const int h = two(0), m = two(3), s = two(6);
        if (h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59) {
            // The column has no part smaller than a second, so the hundredths are set to 0.
            when.hour = h, when.minute = m, when.second = s, when.hundredths = 0;
            return;
        }
    }
    throw Refuse{t.empty() ? std::string("no time") : "time " + quoted(t) + " is not a time written HH:MM:SS"};
}

}  // namespace

// Checks cards against the lists as they are passed in: a row is refused when its player or course
// is not there yet, so those have to be imported first.
Plan PlanScores(const std::vector<csv_in::Record>& records, const std::vector<member_rec>& members,
                const std::vector<course_rec>& courses) {
    Plan plan;
    std::unordered_map<std::int32_t, const member_rec*> by_id;
    // Points into `members`, which must stay unchanged while the rows are checked.
    for (const member_rec& m : members) by_id.emplace(m.clocknum, &m);
    std::vector<std::string> required_numbered = numbered("Hole");
    for (const std::string& p : numbered("Par")) required_numbered.push_back(p);
    each_row(records, {"Player #", "Course", "Rating", "Date", "Time"}, required_numbered, plan,
             [&](const Columns& cols, const csv_in::Record& row) {
        const auto id = static_cast<std::int32_t>(whole(cols.get(row, "Player #"), "player number", 1, kMaxId));
        const auto player = by_id.find(id);
        if (player == by_id.end()) throw Refuse{"no player " + std::to_string(id) + " on the member list"};
        // The card keeps its own name, rating and pars, as the program stores
        // them with every card; the course must be one the league knows.
        course_rec card_course;
        const std::string name = name_text(cols.get(row, "Course"), "course name", kCourseChars);
        if (name.empty()) throw Refuse{"no course name"};
        set_field_text(card_course.course_name, name);
        bool known = false;
        // Only the name has to match; the row's rating and pars may differ from those on the
        // course list, and the card keeps the row's.
        for (const course_rec& c : courses) known = known || CompareCourseNames(c, card_course) == 0;
        if (!known) throw Refuse{"no course " + quoted(text::cp437_to_utf8(name)) + " on the course list"};
        card_course.course_slope = rating(cols.get(row, "Rating"));
        read_pars(cols, row, card_course.pars);
        int strokes[9];
        for (int hole = 1; hole <= 9; ++hole) {
            const std::string col = "Hole " + std::to_string(hole);
            // Strokes count from 0 and pars from 1: hole 1 is strokes[0] but pars[1].
            strokes[hole - 1] = static_cast<int>(whole(cols.get(row, col.c_str()), ("strokes of hole " + std::to_string(hole)).c_str(), 0, 9));
        }
        text::LocalTime when;
        read_date(cols.get(row, "Date"), when);
        read_time(cols.get(row, "Time"), when);
        NewCard card;
        card.clocknum = id;
        // The column is not among the required ones; without it the card counts as active.
        card.archived = yes_no(cols.get(row, "Archived"), "archived", false);
        // Needs both halves of `when`, so read_date and read_time must have run before it.
        card.line = FormatScoreLine(strokes, card_course, when);
        plan.cards.push_back(card);
        const std::string file = card.archived ? ArchiveFileName("", id) : ScoreFileName("", id);
        return "adds a card of player " + std::to_string(id) + " " + utf8_name(*player->second) + " at " +
               text::cp437_to_utf8(name) + " on " + trimmed(cols.get(row, "Date")) + " " +
               trimmed(cols.get(row, "Time")) + " to " + file;
    });
    return plan;
}

}  // namespace importer
