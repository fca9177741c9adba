/*
 * Reads, checks and writes the slope and stroke indexes of courses, and looks them up by name.
 * Bytes from the file go line by line through parse_line, which keeps only what course_data_valid
 * accepts, and come out sorted with each name once. The lookup and the replacement both search by
 * halving, so they depend on that order.
 */
#include "data/handicap/course_data.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "data/file_names.h"
#include "sys/file_io.h"
#include "text/words.h"

namespace handicap {

namespace {

bool by_name(const CourseData& a, const CourseData& b) { return a.name < b.name; }

// Takes the next number off the front of `rest`, so calls in a row read a line's fields in turn. A
// number must end at a blank or at the line's end: "121x" is refused. Ranges are left to
// course_data_valid.
std::optional<int> whole(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    int v = 0;
    const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    if (r.ec != std::errc() || r.ptr == rest.data()) return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(r.ptr - rest.data()));
    if (!rest.empty() && rest.front() != ' ') return std::nullopt;
    return v;
}

std::optional<CourseData> parse_line(std::string_view line) {
    const auto colon = line.rfind(':');   // the last: a name may hold one
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    CourseData d;
    d.name = std::string(line.substr(0, colon));
    std::string_view rest = line.substr(colon + 1);
    const auto slope = whole(rest);
    if (!slope) return std::nullopt;
    d.slope = *slope;
    for (int& i : d.index) {
        const auto v = whole(rest);
        if (!v) return std::nullopt;
        i = *v;
    }
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // Anything after the ninth index, such as a tenth number, refuses the whole line.
    if (!rest.empty() || !course_data_valid(d)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<std::array<int, 9>> nine_hole_indexes(const std::array<int, 9>& typed) {
    std::array<int, 9> sorted = typed;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;
    // This comes before the parity test, which would refuse 1-9 for mixing odd and even.
    if (sorted == kHoleOrder) return typed;
    if (sorted.front() < 1 || sorted.back() > 18) return std::nullopt;
    const int parity = sorted.front() % 2;
    for (int v : sorted)
        if (v % 2 != parity) return std::nullopt;
    std::array<int, 9> ranked{};
    // An index's rank is its place among the sorted ones, plus 1: with 1, 3, 5 and so on to 17
    // typed in any order, 7 is at place 3 and becomes 4.
    for (std::size_t h = 0; h < 9; ++h)
        ranked[h] = static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), typed[h]) - sorted.begin()) + 1;
    return ranked;
}

bool course_data_valid(const CourseData& d) {
    // A line end inside the name would split the course's line in two when read back.
    if (d.name.empty() || d.name.find_first_of("\r\n") != std::string::npos) return false;
    if (d.slope < kMinSlope || d.slope > kMaxSlope) return false;
    std::array<int, 9> sorted = d.index;
    std::sort(sorted.begin(), sorted.end());
    return sorted == kHoleOrder;
}

std::string course_data_bytes(const std::vector<CourseData>& courses) {
    std::string out;
    for (const CourseData& d : courses) {
        out += d.name + ": " + std::to_string(d.slope);
        for (int i : d.index) out += " " + std::to_string(i);
        out += "\r\n";
    }
    return out;
}

std::vector<CourseData> parse_course_data(std::string_view bytes) {
    std::vector<CourseData> out;
    while (!bytes.empty())
        if (auto d = parse_line(text::take_line(bytes))) out.push_back(std::move(*d));
    // The sort must be stable: lines of the same name stay in file order, so unique, which keeps
    // the first of a run, keeps the earliest line.
    std::stable_sort(out.begin(), out.end(), by_name);
    // A name twice: the first line stands.
    out.erase(std::unique(out.begin(), out.end(), [](const CourseData& a, const CourseData& b) { return a.name == b.name; }),
              out.end());
    return out;
}

std::vector<CourseData> with_course_data(std::vector<CourseData> courses, const CourseData& data) {
    // If `courses` were out of name order, the search could miss an existing entry and insert a
    // second of the same name.
    const auto at = std::lower_bound(courses.begin(), courses.end(), data, by_name);
    if (at != courses.end() && at->name == data.name) *at = data;
    else courses.insert(at, data);
    return courses;
}

// The pointer is into `courses` itself, so it holds only while that vector lives and is not
// changed.
const CourseData* find_course_data(const std::vector<CourseData>& courses, std::string_view name) {
    const auto at = std::lower_bound(courses.begin(), courses.end(), name,
                                     [](const CourseData& d, std::string_view n) { return d.name < n; });
    return at != courses.end() && at->name == name ? &*at : nullptr;
}

std::optional<std::vector<CourseData>> read_course_data(const std::string& dir) {
    int err = 0;
    const auto bytes = file_io::read_bounded(dir + kHandicapCoursesName, std::size_t{16} << 20, &err);
    if (!bytes) {
        if (err == ENOENT) return std::vector<CourseData>{};
        return std::nullopt;
    }
    return parse_course_data(*bytes);
}

}  // namespace handicap
