// The league the program works on: loaded at start-up, changed by the
// handlers, written back through ui/master_file_writes.h.
#pragma once

#include "data/records.h"

extern League league;

// A new player or course into its list in order. False for a duplicate:
// "This is a duplicate record" has been shown for 2 s and the list is unchanged.
bool AddMemberToLeague(const member_rec& rec);
bool AddCourseToLeague(const course_rec& rec);
