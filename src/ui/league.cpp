/*
 * Holds the one league and adds records by sorted insert; a refused insert shows a message for two
 * seconds, then returns false.
 */
#include "ui/league.h"

#include "data/lists.h"
#include "ui/dialogs.h"

League league;

namespace {
constexpr const char* kDuplicate = "This is a duplicate record";
}  // namespace

bool AddMemberToLeague(const member_rec& rec) {
    if (InsertMemberSorted(league.members, rec)) return true;
    Error(kDuplicate, 20, 1);
    return false;
}

bool AddCourseToLeague(const course_rec& rec) {
    if (InsertCourseSorted(league.courses, rec)) return true;
    Error(kDuplicate, 20, 1);
    return false;
}
