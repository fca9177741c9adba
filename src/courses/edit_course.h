// Courses, Edit a Course and Delete a Course (EditCourse and DeleteCourse,
// menu handlers declared with the others in handlers/menu_handlers.h).
//
// Edit opens the Add a Course form on the course picked, filled with its name,
// rating and pars. The rating and pars may always change (stored cards keep
// the pars they were played with); the name only while no stored card names
// the course, since the histories find a course's cards by its name. Delete
// asks Yes/No with the bar on No. Each is one change in the log.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"

// Whether any score file of these players (active or archive, in `dir`) holds
// a card played on the course named `name`.
bool CardsNameCourse(const std::string& dir, const std::vector<member_rec>& members, const std::string& name);
