// The F1 help window: the text of the current help category read from the help
// file, page by page, with its cross-references to follow.
#pragma once

// Makes F1 open the help window (registers it with the kit). Called once at
// start-up; calling it again changes nothing.
void install_help_viewer();
// The help window as F1 opens it: shows the category to show now, or says why
// it cannot; returns when the user leaves it, with the screen, the active window,
// the cursor and the current category as they were.
void show_help_window();
