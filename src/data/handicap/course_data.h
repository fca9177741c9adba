// Each course's handicap data, kept in HCPCOURS.DAT keyed by the course's
// name, one line a course in name order:
//   North Nine: 121 1 5 3 7 9 2 4 6 8
// the slope, then the stroke index of holes 1 to 9 (each of 1-9 once). The
// nine-hole rating is the rating the course list holds. A course without a
// line counts as slope 113 with its holes' indexes 1-9 in hole order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace handicap {

inline constexpr int kUnknownSlope = 113;
inline constexpr int kMinSlope = 55;
inline constexpr int kMaxSlope = 155;
inline constexpr std::array<int, 9> kHoleOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9};

struct CourseData {
    std::string name;                       // the course's name as the course list holds it
    int slope = kUnknownSlope;
    std::array<int, 9> index = kHoleOrder;  // stroke index of holes 1-9
    bool operator==(const CourseData&) const = default;
};

// The stroke indexes typed for a nine: nine indexes 1-9, each once, as they
// are; or nine 18-hole indexes (1-18, none twice) all odd or all even, ranked
// 1-9 (the lowest gets 1). Nothing for anything else.
std::optional<std::array<int, 9>> nine_hole_indexes(const std::array<int, 9>& typed);

// Whether a course's data can be kept: a name without a line end, a
// slope of 55-155 and indexes 1-9 each once.
bool course_data_valid(const CourseData& data);

// The lines of a list of courses' data (CR LF each), in the order given.
std::string course_data_bytes(const std::vector<CourseData>& courses);
// Every good line of `bytes`, in name order; a line that does not read (or
// repeats a name) is passed over.
std::vector<CourseData> parse_course_data(std::string_view bytes);
// `courses` (in name order) with `data` in its place, replacing the entry of
// the same name.
std::vector<CourseData> with_course_data(std::vector<CourseData> courses, const CourseData& data);

// The entry of the course named `name` in `courses` (name order); null when
// it has none.
const CourseData* find_course_data(const std::vector<CourseData>& courses, std::string_view name);

// HCPCOURS.DAT of the data directory `dir` (none when missing; what reads of
// a damaged file). Nothing when the file is there but cannot be read.
std::optional<std::vector<CourseData>> read_course_data(const std::string& dir);

}  // namespace handicap
