/*
 * Formats the installed terminal's clock, with a separate static buffer per function, so one date
 * and one time can be held together.
 */
#include "kit/sysdate.h"

#include <string>

#include "kit/terminal.h"
#include "text/clock_text.h"

const char* sysdate(int /*style*/) {
    static std::string text;
    text = format_date(kit::terminal().now());
    return text.c_str();
}

const char* systime(int style) {
    static std::string text;
    text = format_time(style, kit::terminal().now());
    return text.c_str();
}
