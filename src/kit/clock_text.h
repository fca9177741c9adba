// Date and time as reports and the header clock write them.
#pragma once

#include <string>

#include "kit/terminal.h"

// Style 0: "July 4, 1990".
std::string format_date(int style, const kit::LocalTime& t);
// Style 1: "13:05:09"; style 2: "1:05 PM" (hour 0 shows as 12).
std::string format_time(int style, const kit::LocalTime& t);
// The same for the clock now (kit::terminal().now()). The text stays valid
// until the next call.
const char* sysdate(int style);
const char* systime(int style);
