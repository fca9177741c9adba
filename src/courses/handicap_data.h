// Courses, "Handicap Data": a course's slope and the stroke indexes of its
// nine holes for the handicap index (league, nine holes), kept in
// HCPCOURS.DAT through the change door (HandicapData, a menu handler declared
// with the others in handlers/menu_handlers.h).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "data/handicap/course_data.h"

// What the form's texts mean: the slope (blank: 113) and the indexes (all
// blank: 1-9 in hole order; or nine 1-9 each once, or nine 18-hole indexes
// all odd or all even), or the message that tells what is wrong.
struct HandicapForm {
    char slope[4] = {};
    char index[9][3] = {};
};
struct HandicapFormResult {
    std::optional<handicap::CourseData> data;
    std::string error;   // when no data
    int field = 0;       // the field at fault
};
HandicapFormResult ReadHandicapForm(const HandicapForm& form, const std::string& course_name);
