// libFuzzer harness: the member and course master files on any bytes, and the
// reports printed from what they load. Loading must take every whole record
// and nothing else, names must stay inside their fields, writing the records
// back must give the same records, and every report printed from them (rosters,
// rankings, course ranking) must hold only what the fields hold: no NUL (a
// name read past its end), no line running past any page.
//
// fuzz-sources: src/data/record_codec.cpp src/reports/rosters.cpp src/reports/rankings.cpp src/reports/course_ranking.cpp src/reports/player_text.cpp src/kit/print_text.cpp src/kit/text_fields.cpp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_codec.h"
#include "reports/course_ranking.h"
#include "reports/rankings.h"
#include "reports/rosters.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

template <std::size_t N>
void check_name(const char (&field)[N]) {
    // A name ends inside its field: at most N - 1 characters, NUL after them.
    check(std::memchr(field, '\0', N) != nullptr);
}

// No byte from outside a field, and no line of absurd width (a huge or
// NaN float must print in bounded room). A damaged name's own bytes print as
// they are: the file holds them.
void check_report(const std::string& bytes) {
    std::size_t col = 0;
    for (unsigned char c : bytes) {
        check(c != 0);
        col = (c == '\n' || c == '\f') ? 0 : col + 1;
        check(col <= 200);
    }
}

bool same_member(const member_rec& a, const member_rec& b) {
    return a.clocknum == b.clocknum && std::memcmp(a.first_name, b.first_name, 15) == 0 &&
           std::memcmp(a.last_name, b.last_name, 15) == 0 && a.status == b.status &&
           std::memcmp(&a.avg, &b.avg, 4) == 0 && a.points == b.points &&
           a.num_of_entrys == b.num_of_entrys && a.other_info == b.other_info;
}

bool same_course(const course_rec& a, const course_rec& b) {
    if (std::memcmp(a.course_name, b.course_name, 31) != 0) return false;
    if (std::memcmp(&a.course_slope, &b.course_slope, 4) != 0) return false;
    for (int h = 1; h <= 9; ++h)
        if (a.pars[h] != b.pars[h]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    League league;
    league.members = DecodeMemberFile(bytes);
    league.courses = DecodeCourseFile(bytes);
    check(league.members.size() == size / kMemberRecSize);
    check(league.courses.size() == size / kCourseRecSize);

    for (const member_rec& m : league.members) {
        check_name(m.first_name);
        check_name(m.last_name);
    }
    for (const course_rec& c : league.courses) check_name(c.course_name);

    // Written back and loaded again, the records are the same.
    const std::vector<member_rec> members = DecodeMemberFile(EncodeMemberFile(league.members));
    check(members.size() == league.members.size());
    for (std::size_t i = 0; i < members.size(); ++i) check(same_member(members[i], league.members[i]));
    const std::vector<course_rec> courses = DecodeCourseFile(EncodeCourseFile(league.courses));
    check(courses.size() == league.courses.size());
    for (std::size_t i = 0; i < courses.size(); ++i) check(same_course(courses[i], league.courses[i]));

    // The reports of a damaged league still print as text.
    const std::string header = "The Fairlog";
    check_report(reports::roster_text(league, 0, header));
    check_report(reports::roster_text(league, 1, header));
    check_report(reports::rank_list_text(league, reports::kPointsRanking, header));
    check_report(reports::rank_list_text(league, reports::kAverageRanking, header));
    check_report(reports::course_ranking_text(league, header));
    return 0;
}
