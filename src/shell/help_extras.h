// The decoration the help window gets each time it opens.
#pragma once

// The help system's open callback: plays the opening chirp, gives the help
// window (the active one) a shadow in attribute 7 and writes
// "[ Press <ESC> to EXIT ]" into its bottom border, 5 columns from its left edge.
void AddHelpExtras();
