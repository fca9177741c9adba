/*
 * Orders pointers to the courses rather than the records themselves, so the league's own list
 * stays as it was, then prints one row per course from that order.
 */
#include "data/reports/course_ranking.h"

#include <algorithm>

#include "text/print_text.h"
#include "data/reports/player_text.h"
#include "text/text_fields.h"


int CompareCourses(const course_rec* elem1, const course_rec* elem2) {
    // A negative result means "comes first", which is why the greater rating returns -1.
    if (elem1->course_slope > elem2->course_slope) return -1;
    if (elem1->course_slope < elem2->course_slope) return 1;
    return 0;
}

namespace reports {

std::vector<const course_rec*> courses_by_rating(const League& league) {
    std::vector<const course_rec*> sortarray;
    sortarray.reserve(league.courses.size());
    for (const course_rec& c : league.courses) sortarray.push_back(&c);
    // Testing for less than 0 makes equal ratings equivalent, and the stable sort then leaves them
    // in list order.
    std::stable_sort(sortarray.begin(), sortarray.end(),
                     [](const course_rec* a, const course_rec* b) { return CompareCourses(a, b) < 0; });
    return sortarray;
}

std::string course_ranking_text(const League& league, const std::string& header) {
    PrintText out;
    out.lprintf("                %s%s", header.c_str(), " - Course Ranking\n\n");
    for (const course_rec* c : courses_by_rating(league)) {
        out.lprintns(field_text(c->course_name), 31);
        std::string& row = out.begin_piece();
        text::append_fixed(row, static_cast<double>(c->course_slope), 1);
        row += '\n';
        out.end_piece();
    }
    out.formfeed();
    return out.release();
}

}  // namespace reports
