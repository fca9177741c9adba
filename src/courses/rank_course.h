// The course ranking of the Courses menu: every course on file, highest rating
// first, printed after the printer test and the paper prompt, with a "Now
// printing" notice on screen in the prompt's place.
#pragma once

// Menu handler (also in handlers/menu_handlers.h). Tests the printer ("Printer fault
// detected... check printer", 3 s, and nothing else when it is not ready),
// shows the paper prompt, then prints the ranking as one printer job. With no
// courses on file it prints the title and no rows. A printer that fails part
// way is reported with the same message; what it took stays printed.
void RankCourse();

// The notice on screen while the course ranking prints.
inline constexpr const char* kCourseRankNotice = "Now printing the course ranking data";
