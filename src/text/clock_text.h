// Date and time as reports and the header clock write them.
#pragma once

#include <string>

#include "text/local_time.h"

// "July 4, 1990".
std::string format_date(const text::LocalTime& t);
// Style 1: "13:05:09"; style 2: "1:05 PM" (hour 0 shows as 12).
std::string format_time(int style, const text::LocalTime& t);
