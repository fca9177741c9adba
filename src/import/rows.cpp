/*
 * Checks CSV rows by the rules of the program's forms and against the lists already loaded, and
 * collects the outcome in a Plan. PlanMembers, PlanCourses and PlanScores each give each_row a
 * check that fetches fields through Columns, converts them with the small readers below, and
 * either returns the row's report text or throws Refuse. each_row turns a Refuse into a report
 * line and goes on, so one run tells about all bad rows. Checks that need more than one row at a
 * time, such as equal member names, come later and take back an accepted row with Plan::refuse, by
 * the index of its report line.
 */
#include "import/rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <unordered_map>

#include "data/lists.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "import/text_decode.h"
#include "text/cp437.h"
#include "text/letter_fold.h"
#include "text/local_time.h"

namespace importer {

namespace {

constexpr std::int32_t kMaxId = 999999999;   // the player form's nine places
constexpr int kMaxPoints = 99;               // its two places for the points to shoot for
constexpr std::size_t kNameChars = 14;
constexpr std::size_t kCourseChars = 30;
constexpr int kMinParTotal = 33;             // Add Course takes no smaller total

// Only A to Z is folded, which is enough here because the column names looked up are plain ASCII.
std::string lower_trimmed(std::string_view s) {
    std::string out = Trim(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string code_point(char32_t ch) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
    return buf;
}

// Thrown by a row check to refuse the row with its reason.
struct Refuse {
    std::string reason;
};

// The header's columns by name; each name the table uses is looked up once.
class Columns {
public:
    explicit Columns(const csv_in::Record& header) {
        for (std::size_t i = 0; i < header.fields.size(); ++i) {
            const std::string name = lower_trimmed(header.fields[i]);
            // Columns without a heading are passed over, so several of them do not count as one
            // name given twice.
            if (name.empty()) continue;
            // The first column of a name stays in the index; a later one is only noted, for
            // problem() to report.
            if (!index_.emplace(name, i).second) twice_.push_back(Trim(header.fields[i]));
        }
    }
    // The problem with the header for a table needing `required`, or "".
    std::string problem(const std::vector<std::string>& required) const {
        // Applies to any doubled name, even of a column this table does not use.
        if (!twice_.empty()) return "the header names the column " + Shown(twice_.front()) + " twice";
        for (const std::string& name : required)
            if (!index_.count(lower_trimmed(name))) return "the header has no column " + Shown(name);
        return {};
    }
    // The row's field in the named column ("" when the row is short or the
    // column is not there).
    std::string_view get(const csv_in::Record& row, const std::string& name) const {
        const auto found = index_.find(lower_trimmed(name));
        // A short row thus reads as if its missing cells were blank: a required field is refused
        // by its reader, an optional one gets its default.
        if (found == index_.end() || found->second >= row.fields.size()) return {};
        return row.fields[found->second];
    }
    bool has(const std::string& name) const { return index_.count(lower_trimmed(name)) != 0; }

private:
    std::map<std::string, std::size_t> index_;
    std::vector<std::string> twice_;
};

// A whole number from..to: blanks around it allowed, nothing else.
long long whole(std::string_view text, const std::string& what, long long from, long long to, bool required = true,
                long long otherwise = 0) {
    // The caller's `what` names the field in the refusal. A blank text is refused when `required`
    // is set and otherwise gives `otherwise`, which is not checked against the range.
    const std::string t = Trim(text);
    if (t.empty()) {
        if (!required) return otherwise;
        throw Refuse{"no " + what};
    }
    long long v = 0;
    const char* b = t.data();
    // std::from_chars takes a minus sign but no plus, so a plus is stepped over by hand.
    if (*b == '+') ++b;
    const auto r = std::from_chars(b, t.data() + t.size(), v);
    // Three cases are refused here: no digits or too many for a long long, something left after
    // the number ("4.5"), and a minus after the plus just skipped, as "+-5" would otherwise be
    // read as -5.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || (b != t.data() && *b == '-'))
        throw Refuse{what + " " + Shown(t) + " is not a whole number"};
    // The range is tested on the long long, so that callers can narrow the result to 16 or 32 bits
    // without losing anything.
    if (v < from || v > to)
        throw Refuse{what + " " + t + " is not from " + std::to_string(from) + " to " + std::to_string(to)};
    return v;
}

// A rating as the course form takes it: 0.0 to 99.9, one decimal at most,
// kept as the form keeps it (tenths / 10, in single precision).
float rating(std::string_view text, const ValueStyle& style) {
    std::string t = Trim(text);
    if (t.empty()) throw Refuse{"no rating"};
    // With a decimal comma in use a point is still accepted, so both "35,4" and "35.4" are split
    // into "35" and "4".
    const std::size_t dot = t.find_first_of(style.decimal_comma ? ".," : ".");
    const std::string units = t.substr(0, dot);
    const std::string tenths = dot == std::string::npos ? "" : t.substr(dot + 1);
    // One or two digits must stand before the mark and exactly one after it, if there is a mark.
    // "7" and "35.4" pass; ".5", "35.", "-1" and "100" do not.
    const bool digits = !units.empty() && units.size() <= 2 &&
                        units.find_first_not_of("0123456789") == std::string::npos && tenths.size() <= 1 &&
                        tenths.find_first_not_of("0123456789") == std::string::npos &&
                        !(dot != std::string::npos && tenths.empty());
    if (!digits) throw Refuse{"rating " + Shown(t) + " is not a number from 0.0 to 99.9 with at most one decimal"};
    // Counting in whole tenths ("35.4" is 354, then 35.4) makes the same rating give the same
    // float however it was written. PlanScores relies on this when it compares ratings with !=.
    const int value = std::stoi(units) * 10 + (tenths.empty() ? 0 : tenths[0] - '0');
    return static_cast<float>(value / 10.0);
}

// A blank cell or a missing column gives `otherwise`; a text that ReadTruth does not know is
// refused instead of being taken as no.
bool truth(std::string_view text, const char* what, bool otherwise) {
    const std::string t = Trim(text);
    if (t.empty()) return otherwise;
    if (const auto v = ReadTruth(t)) return *v;
    throw Refuse{std::string(what) + " " + Shown(t) + " is not yes or no"};
}

// A text field in code page 437, at most `chars` characters, each one
// `allowed` takes (`what_allowed` says which in the refusal).
std::string field_cp437(std::string_view utf8, const char* what, std::size_t chars, bool (*allowed)(unsigned char),
                        const char* what_allowed) {
    const std::string text(utf8);
    const Cp437Text cp = Utf8ToCp437(text);
    // Tested before the length and the allowed characters, since both of those work on the
    // converted text.
    if (!cp.ok())
        throw Refuse{std::string(what) + " " + Shown(text) + " holds " + code_point(cp.unmapped) +
                     ", which code page 437 does not have"};
    // Measured after the conversion, where a character is one byte. In UTF-8 an accented letter
    // takes two, and a name that fits would seem too long.
    if (cp.cp437.size() > chars)
        throw Refuse{std::string(what) + " " + Shown(text) + " is longer than " + std::to_string(chars) + " characters"};
    for (const char c : cp.cp437) {
        if (allowed(static_cast<unsigned char>(c))) continue;
        // The offending byte is turned back into UTF-8, as the report is in UTF-8 throughout.
        throw Refuse{std::string(what) + " " + Shown(text) + " holds " + Shown(text::cp437_to_utf8(std::string(1, c))) +
                     ", which the form does not take (" + what_allowed + ")"};
    }
    return cp.cp437;
}

// The player form's name fields: letters, apostrophes, hyphens, points, blanks.
bool name_char(unsigned char c) { return text::is_letter(c) || c == '\'' || c == '-' || c == '.' || c == ' '; }
// The course form's name field: letters, digits and blanks.
bool course_char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
}

// The two bytes taken off in the loop are the UTF-8 form of one no-break space. Unprotected is
// applied first because it looks for its mark at the very start of the field.
std::string name_text(std::string_view utf8, const char* what) {
    // A name keeps its leading blanks (the form keeps what was typed) and
    // loses its trailing ones (the field cannot hold them); a no-break space,
    // which no form can type, is trimmed at either end.
    std::string text = TrimRight(Unprotected(utf8));
    while (text.starts_with("\xC2\xA0")) text.erase(0, 2);
    return field_cp437(text, what, kNameChars, name_char, "letters, ' - . and blanks");
}
std::string course_text(std::string_view utf8) {
    return field_cp437(Trim(Unprotected(utf8)), "course name", kCourseChars, course_char, "letters, digits and blanks");
}

// The nine pars of a course or a card, in pars[1..9].
void read_pars(const Columns& cols, const csv_in::Record& row, std::int16_t (&pars)[10]) {
    // pars[0] is left as it is, because holes count from 1. A blank par is refused by `whole`, so
    // a caller for whom pars are optional must first find out whether any was given.
    int total = 0;
    for (int hole = 1; hole <= 9; ++hole) {
        pars[hole] = static_cast<std::int16_t>(
            whole(cols.get(row, "Par " + std::to_string(hole)), "par of hole " + std::to_string(hole), 0, 9));
        total += pars[hole];
    }
    // Nine pars that are each in range can still be too low together: eight 4s are 32, and with a
    // 0 for the ninth hole the course is refused.
    if (total < kMinParTotal)
        throw Refuse{"the pars add up to " + std::to_string(total) + "; a course needs at least " +
                     std::to_string(kMinParTotal)};
}

std::vector<std::string> numbered(const char* label) {
    std::vector<std::string> names;
    for (int hole = 1; hole <= 9; ++hole) names.push_back(std::string(label) + " " + std::to_string(hole));
    return names;
}

// Other code depends on this form: Plan::refuse keeps what stands before the first ": ", and
// ApplyCards cuts a report line at its colon to name an earlier row.
std::string at(int line) { return "line " + std::to_string(line) + ": "; }

// Runs `check` for every record after the header; a Refuse becomes the row's
// refusal, anything else it returns is its report line.
template <class Check>
void each_row(const std::vector<csv_in::Record>& records, const std::vector<std::string>& required, Plan& plan,
              const RowOptions& options, Check check) {
    if (records.empty()) {
        plan.report.push_back(at(1) + "refused: the file has no header row");
        // A bad header counts as one refused row and ends the check, so the plan comes back with
        // nothing added.
        plan.refused = 1;
        return;
    }
    const Columns cols(records.front());
    std::string problem = cols.problem(required);
    // Replaces a complaint about a missing column, since a header that does not scan may lack
    // columns for that very reason.
    if (!records.front().error.empty()) problem = "the header row does not scan: " + records.front().error;
    if (!problem.empty()) {
        plan.report.push_back(at(records.front().line) + "refused: " + problem);
        plan.refused = 1;
        return;
    }
    plan.report.reserve(records.size() - 1);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const csv_in::Record& row = records[i];
        // Calls back once in 4096 rows, so that reporting costs little on a long file; a shorter
        // one makes no call at all.
        if (options.progress && i % 4096 == 0) options.progress(i, records.size() - 1);
        try {
            if (!row.error.empty()) throw Refuse{row.error};
            // `check` runs before its text is pushed, so inside it plan.report.size() is the index
            // this row's line will get. Nothing a check has stored is undone when it throws, so it
            // must do all its tests before it changes the plan or an index.
            plan.report.push_back(at(row.line) + check(cols, row));
            ++plan.added;
        } catch (const Refuse& r) {
            plan.report.push_back(at(row.line) + "refused: " + r.reason);
            ++plan.refused;
        }
    }
}

std::string utf8_name(const member_rec& m) {
    std::string s = text::cp437_to_utf8(field_text(m.last_name));
    if (m.first_name[0]) s += ", " + text::cp437_to_utf8(field_text(m.first_name));
    return s;
}

// Whether `list` is in the order sorted insertion keeps it in, so that a
// sorted merge puts every new record where inserting it one by one would.
template <class Rec, class Compare>
bool in_order(const std::vector<Rec>& list, Compare compare) {
    // Equal neighbours count as in order, and so does a list of one record or none.
    for (std::size_t i = 1; i < list.size(); ++i)
        if (compare(list[i - 1], list[i]) > 0) return false;
    return true;
}

}  // namespace

void Plan::refuse(std::size_t report_line, const std::string& reason) {
    std::string& text = report.at(report_line);
    const std::size_t colon = text.find(": ");
    text = text.substr(0, colon + 2) + "refused: " + reason;
    --added;
    ++refused;
}

// Takes off the apostrophe that keeps a spreadsheet from reading a field as a formula, if one of
// the characters listed follows it. "'-A" becomes "-A", while "'Abc" and a lone apostrophe stay as
// they are. The result is a view into the caller's text.
std::string_view Unprotected(std::string_view text) {
    if (text.size() >= 2 && text[0] == '\'' && std::string_view("=+-@\t\r").find(text[1]) != std::string_view::npos)
        text.remove_prefix(1);
    return text;
}

// Tries to regain the exact quotient from an average written with two places. For 4.33 over 3
// rounds the total is 12.99, rounded to 13, and 13/3 also shows as 4.33, so 4.3333 is kept. For
// 4.30 the total is again 13, but 4.33 is not 4.30, so the value is kept as given, as it is when
// there are no rounds.
float AverageFromText(double value, int rounds) {
    const auto two_places = [](double v) { return std::llround(v * 100.0); };
    if (rounds > 0) {
        const double total = std::nearbyint(value * rounds);
        const float candidate = static_cast<float>(total) / static_cast<float>(rounds);
        if (std::isfinite(candidate) && two_places(candidate) == two_places(value)) return candidate;
    }
    return static_cast<float>(value);
}

Plan PlanMembers(const std::vector<csv_in::Record>& records, const std::vector<member_rec>& members,
                 const RowOptions& options) {
    // Linear in the rows and the list: each row is checked on its own, the
    // I.D.s through one index, the names by sorting the new rows once and
    // merging them into the sorted list.
    Plan plan;
    struct Row {
        member_rec m;
        int line = 0;
        // Index of the row's line in plan.report, needed because the rows are sorted by name
        // before the last of them are refused.
        std::size_t report = 0;
    };
    std::vector<Row> rows;
    std::unordered_map<std::int32_t, int> ids;   // I.D. -> 0 in the league, else the row's line
    ids.reserve(members.size() + records.size());
    for (const member_rec& m : members) ids.emplace(m.clocknum, 0);

    each_row(records, {"Player #", "Last Name"}, plan, options, [&](const Columns& cols, const csv_in::Record& row) {
        member_rec m;
        m.clocknum = static_cast<std::int32_t>(whole(cols.get(row, "Player #"), "player number", 1, kMaxId));
        // The stored number tells the two cases apart: 0 stands for a member of the league, and a
        // row's line is at least 1.
        if (const auto used = ids.find(m.clocknum); used != ids.end())
            throw Refuse{"player number " + std::to_string(m.clocknum) +
                         (used->second ? " is given on line " + std::to_string(used->second) + " already"
                                       : " has already been assigned")};
        const std::string last = name_text(cols.get(row, "Last Name"), "last name");
        // Catches an empty name as well as one of nothing but blanks, as find_first_not_of gives
        // npos for both.
        if (last.find_first_not_of(' ') == std::string::npos) throw Refuse{"no last name"};
        const std::string first = name_text(cols.get(row, "First Name"), "first name");
        set_field_text(m.last_name, last);
        set_field_text(m.first_name, first);
        m.status = truth(cols.get(row, "League Member"), "league member", true) ? 1 : 0;
        m.points = static_cast<std::int16_t>(
            whole(cols.get(row, "Points To Shoot For"), "points to shoot for", 0, kMaxPoints, false));
        // Read before the average, because AverageFromText needs the number of rounds. The upper
        // limit is that of the 16-bit field.
        m.num_of_entrys = static_cast<std::int16_t>(
            whole(cols.get(row, "Rounds Counted"), "rounds counted", 0, std::numeric_limits<std::int16_t>::max(), false));
        const std::string avg = Trim(cols.get(row, "Average"));
        if (!avg.empty()) {
            const auto v = ReadDecimal(avg, options.style.decimal_comma);
            if (!v || std::fabs(*v) > 1e6) throw Refuse{"average " + Shown(avg) + " is not a number"};
            m.avg = AverageFromText(*v, m.num_of_entrys);
        }
        // Entered only now that the row has passed, so the number of a refused row stays free for
        // a later one.
        ids.emplace(m.clocknum, row.line);
        rows.push_back({m, row.line, plan.report.size()});
        return "adds player " + std::to_string(m.clocknum) + " " + utf8_name(m);
    });

    // The names: the rows in name order (equal names in line order, the
    // first of them the one that stands), each against the list.
    const auto by_name = [](const Row& a, const Row& b) { return CompareMemberNames(a.m, b.m) < 0; };
    std::stable_sort(rows.begin(), rows.end(), by_name);
    std::vector<const Row*> taken;
    taken.reserve(rows.size());
    // Points into `rows`, which neither grows nor moves after the sort; the same holds for the
    // pointers in `taken`.
    const Row* first_of_name = nullptr;
    for (const Row& r : rows) {
        const auto place = std::lower_bound(members.begin(), members.end(), r.m, [](const member_rec& a, const member_rec& b) {
            return CompareMemberNames(a, b) < 0;
        });
        // The list is tested before the earlier rows. A row refused here does not become
        // first_of_name, so a second row of the same name gets the same reason instead of a
        // pointer to a refused line.
        if (place != members.end() && CompareMemberNames(*place, r.m) == 0) {
            plan.refuse(r.report, "a duplicate record: " + utf8_name(r.m) + " is on the member list already");
        } else if (first_of_name && CompareMemberNames(first_of_name->m, r.m) == 0) {
            plan.refuse(r.report, "a duplicate record: " + utf8_name(r.m) + " is given on line " +
                                      std::to_string(first_of_name->line) + " already");
        } else {
            first_of_name = &r;
            taken.push_back(&r);
        }
    }
    // On this path plan.members is not filled, so it must not be taken for the new list unless
    // plan.refused is 0.
    if (plan.refused > 0) return plan;
    plan.members.reserve(members.size() + taken.size());
    // The merge walks both sorted sequences once: members A, C, E and new rows B, F give A, B, C,
    // E, F. No new name can equal an old one here, as those rows were refused above.
    if (in_order(members, CompareMemberNames)) {
        std::size_t t = 0;
        for (const member_rec& m : members) {
            while (t < taken.size() && CompareMemberNames(taken[t]->m, m) < 0) plan.members.push_back(taken[t++]->m);
            plan.members.push_back(m);
        }
        while (t < taken.size()) plan.members.push_back(taken[t++]->m);
    } else {
        // A list out of order (mended by hand): each new player where the
        // program's own walk from the head would put him, in line order.
        std::sort(taken.begin(), taken.end(), [](const Row* a, const Row* b) { return a->line < b->line; });
        plan.members = members;
        // The place found depends on who is in the list by then, so the rows go in one by one.
        for (const Row* r : taken) InsertMemberSorted(plan.members, r->m);
    }
    return plan;
}

Plan PlanCourses(const std::vector<csv_in::Record>& records, const std::vector<course_rec>& courses,
                 const RowOptions& options) {
    Plan plan;
    // Starts as the league's list and takes in each accepted row, so one search finds a duplicate
    // both on the list and further up in the file. It stays filled even when rows are refused.
    plan.courses = courses;
    // Runs parallel to plan.courses: the CSV line that gave the course, or 0 for one from the
    // league's list.
    std::vector<int> lines_of(courses.size(), 0);
    std::vector<std::string> required{"Course", "Rating"};
    for (const std::string& p : numbered("Par")) required.push_back(p);
    each_row(records, required, plan, options, [&](const Columns& cols, const csv_in::Record& row) {
        course_rec c;
        const std::string name = course_text(cols.get(row, "Course"));
        if (name.empty()) throw Refuse{"no course name"};
        set_field_text(c.course_name, name);
        c.course_slope = rating(cols.get(row, "Rating"), options.style);
        read_pars(cols, row, c.pars);
        const InsertPlace place = FindCoursePlace(plan.courses, c);
        if (place.duplicate) {
            // The place reported need not be that of the equal course itself, so the walk goes on
            // to it. If none is found, `line` stays 0 and the message speaks of the course list.
            std::size_t same = place.index;
            while (same < plan.courses.size() && CompareCourseNames(plan.courses[same], c) != 0) ++same;
            const int line = same < lines_of.size() ? lines_of[same] : 0;
            throw Refuse{"a duplicate record: " + text::cp437_to_utf8(name) +
                         (line ? " is given on line " + std::to_string(line) + " already" : " is on the course list already")};
        }
        plan.courses.insert(plan.courses.begin() + static_cast<std::ptrdiff_t>(place.index), c);
        // Must use the same index as the insertion above, or later messages would name the wrong
        // line.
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

// Gives 7 as "07" and 12 as "12"; meant for 0 to 99.
std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

Plan PlanScores(const std::vector<csv_in::Record>& records, const std::vector<member_rec>& members,
                const std::vector<course_rec>& courses, const RowOptions& options) {
    Plan plan;
    std::unordered_map<std::int32_t, const member_rec*> by_id;
    // The pointers lead into `members`, which must not change while the rows are checked. If a
    // number is on the list twice, the first member stands, the one ApplyCards gives the cards to
    // as well.
    for (const member_rec& m : members) by_id.emplace(m.clocknum, &m);
    std::vector<std::string> required{"Player #", "Course", "Date", "Time"};
    for (const std::string& h : numbered("Hole")) required.push_back(h);
    each_row(records, required, plan, options, [&](const Columns& cols, const csv_in::Record& row) {
        const auto id = static_cast<std::int32_t>(whole(cols.get(row, "Player #"), "player number", 1, kMaxId));
        const auto player = by_id.find(id);
        if (player == by_id.end()) throw Refuse{"no player " + std::to_string(id) + " on the member list"};
        // Score entry stores the course as the course list has it.
        course_rec named;
        const std::string name = course_text(cols.get(row, "Course"));
        if (name.empty()) throw Refuse{"no course name"};
        set_field_text(named.course_name, name);
        const course_rec* course = nullptr;
        for (const course_rec& c : courses)
            if (!course && CompareCourseNames(c, named) == 0) course = &c;
        if (!course) throw Refuse{"no course " + Shown(text::cp437_to_utf8(name)) + " on the course list"};
        // A copy, so that a rating or pars given on the card do not touch the course list, and
        // `course` is still there to compare with.
        course_rec card_course = *course;
        if (cols.has("Rating") && !Trim(cols.get(row, "Rating")).empty())
            card_course.course_slope = rating(cols.get(row, "Rating"), options.style);
        // Pars left blank are the course's.
        bool pars_given = false;
        // A single par given makes all nine necessary: with only "Par 3" filled in, read_pars
        // refuses the row for having no par of hole 1.
        for (int hole = 1; hole <= 9; ++hole) pars_given = pars_given || !Trim(cols.get(row, "Par " + std::to_string(hole))).empty();
        if (pars_given) read_pars(cols, row, card_course.pars);
        if (!options.keep_pars) {
            // Holds the first difference only: the pars are gone through in order, and the rating
            // is looked at when they all agree.
            std::string differs;
            for (int hole = 1; hole <= 9 && differs.empty(); ++hole)
                if (card_course.pars[hole] != course->pars[hole])
                    differs = "the par of hole " + std::to_string(hole) + " is " + std::to_string(card_course.pars[hole]) +
                              ", the course's " + std::to_string(course->pars[hole]);
            if (differs.empty() && card_course.course_slope != course->course_slope) {
                char a[16], b[16];
                std::snprintf(a, sizeof a, "%.1f", static_cast<double>(card_course.course_slope));
                std::snprintf(b, sizeof b, "%.1f", static_cast<double>(course->course_slope));
                differs = std::string("the rating is ") + a + ", the course's " + b;
            }
            if (!differs.empty())
                throw Refuse{differs + " (--keep-pars keeps the card's own when the course has changed since)"};
        }
        // Counted from 0, unlike the pars, so hole 1 is strokes[0].
        int strokes[9];
        for (int hole = 1; hole <= 9; ++hole)
            strokes[hole - 1] = static_cast<int>(
                whole(cols.get(row, "Hole " + std::to_string(hole)), "strokes of hole " + std::to_string(hole), 0, 9));
        Date date;
        // ReadDate and ReadTime return their reason instead of throwing, so it is passed on as a
        // Refuse here. This is where a date such as 3/4/2026 is refused when no date order was
        // given.
        if (auto problem = ReadDate(Trim(cols.get(row, "Date")), options.style.date_order, date)) throw Refuse{*problem};
        Clock clock;
        if (auto problem = ReadTime(Trim(cols.get(row, "Time")), clock)) throw Refuse{*problem};
        text::LocalTime when;
        when.year = date.year, when.month = date.month, when.day = date.day;
        // The CSV time goes no finer than seconds, so the hundredths are set to 0.
        when.hour = clock.hour, when.minute = clock.minute, when.second = clock.second, when.hundredths = 0;
        RowCard card;
        // Lets ApplyCards find this row's line again when it refuses the card against the player's
        // files.
        card.report = plan.report.size();
        card.clocknum = id;
        card.league = truth(cols.get(row, "League Card"), "league card", true);
        card.archived = truth(cols.get(row, "Archived"), "archived", false);
        // This text is what later goes into the score file. It is made from card_course, so a
        // rating and pars let through by keep_pars are written with the card.
        card.line = FormatScoreLine(strokes, card_course, when);
        const std::string iso_date = std::to_string(date.year) + "-" + two(date.month) + "-" + two(date.day);
        const std::string time = two(clock.hour) + ":" + two(clock.minute) + ":" + two(clock.second);
        // 17 June 2026 at 17:00:00 gives 20260617170000. ApplyCards compares this as text with the
        // newest card on file, which works only at equal width; the year is not padded, so it has
        // to have four digits.
        card.when = std::to_string(date.year) + two(date.month) + two(date.day) + two(clock.hour) + two(clock.minute) +
                    two(clock.second);
        // The last step that changes anything, after all tests have passed, so a refused row
        // leaves no card behind.
        plan.cards.push_back(std::move(card));
        // Names the course as the list spells it, which may differ in case from what the row
        // holds.
        return "adds a card of player " + std::to_string(id) + " " + utf8_name(*player->second) + " at " +
               text::cp437_to_utf8(field_text(course->course_name)) + " on " + iso_date + " " + time;
    });
    return plan;
}

}  // namespace importer
