// The bytes of the course ranking, printed by the RankCourse handler, and its
// order of courses.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"

// -1 when the first course's rating is greater, 1 when smaller, 0 when equal
// (single-precision): highest rating first.
int CompareCourses(const course_rec* elem1, const course_rec* elem2);

namespace reports {

// Every course, highest rating first; courses of equal rating keep list order.
std::vector<const course_rec*> courses_by_rating(const League& league);

// Title line and an empty line, then each course name in 31 columns and its
// rating with one decimal, then a form feed; no page breaks. With no courses:
// the title and the form feed.
std::string course_ranking_text(const League& league, const std::string& header);

}  // namespace reports
