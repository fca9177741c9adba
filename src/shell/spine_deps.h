// What start-up calls in the set-up file, the master files and the help viewer.
#pragma once

// Decides setuppath, then reads the set-up file or creates it from the defaults.
void LoadSetup();
// Load the member and course master files into their (empty) lists.
void ReadMemberFile();
void ReadCourseFile();
// Makes F1 open the help viewer.
void install_help_viewer();
