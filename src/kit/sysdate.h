// The date and time of the clock now, as reports print them.
#pragma once

// "July 4, 1990" whatever the style (the program knows only the long form).
// The text stays valid until the next call.
const char* sysdate(int style);
// Style 1: "13:05:09"; style 2: "1:05 PM". Valid until the next call.
const char* systime(int style);
