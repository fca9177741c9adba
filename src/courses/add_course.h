// Adding courses: the Add New Course form (AddCourse, a menu handler declared
// with the others in handlers/menu_handlers.h) and the conversions of its entries.
//
// AddCourse shows a fresh form for one course after another until the user
// leaves it with Esc; the nine par fields propose the pars last entered, for
// the rest of the run. Each accepted course is in the list at once and in the
// course file too (written quietly, without the diagnostic window), so an
// abrupt end loses no accepted course; leaving the form rewrites the file once
// more, with the diagnostic window when diagnostics are on.
#pragma once

// The rating typed as three places with an implied point: "355" is 35.5,
// " 35" is 3.5, blank is 0.0 (the digits up to the first other character).
float RatingFromText(const char* text);

// The par of a hole typed as one place: a digit, or 0 for a blank.
int ParFromText(const char* text);

// The course form's grid, shared by Add a Course and Edit a Course: the column
// of hole 1 to 9's field, and the lines, the hole numbers, "Total" and "Par"
// drawn in the active window.
int CourseHoleCol(int hole);
void DrawCourseGrid();
