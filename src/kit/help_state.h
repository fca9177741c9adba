// What the help viewer needs to know of the help system's state: how help was
// defined and which category F1 should show now.
#pragma once

#include <string>

struct HelpDefinition {
    bool defined = false;
    std::string file;          // the help file's full name, in the case it was given
    int hotkey = 0;
    int winattr = 0, textattr = 0, selattr = 0, barattr = 0;
    void (*open)() = nullptr;  // run each time the help window has opened
};

const HelpDefinition& help_definition();
// The current category if not 0, else the top of the stack, else 0.
int help_category_to_show();
// F1 does nothing while help itself is on screen.
void help_set_enabled(bool on);
bool help_enabled();
