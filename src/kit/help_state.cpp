// The help system's state: how help was defined, the current category and the
// stack of pushed ones. The viewer that shows a category lives apart
// (help_viewer.cpp) and is reached through whelp_set_viewer.
#include "kit/help_state.h"

#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

// A push onto a full stack is refused and changes nothing.
constexpr std::size_t kStackDepth = 20;

struct HelpState {
    HelpDefinition def;
    int current = 0;
    std::vector<int> stack;
    bool enabled = true;
    void (*viewer)() = nullptr;
};

HelpState& help() {
    static HelpState s;
    return s;
}

}  // namespace

namespace kit::detail {

Viewer help_viewer() { return help().viewer; }

void reset_help() {
    // The viewer is installed once by the program; a fresh start keeps it.
    void (*viewer)() = help().viewer;
    help() = HelpState{};
    help().viewer = viewer;
}

}  // namespace kit::detail

const HelpDefinition& help_definition() { return help().def; }

int help_category_to_show() {
    const HelpState& h = help();
    if (h.current != 0) return h.current;
    if (!h.stack.empty()) return h.stack.back();
    return 0;
}

void help_set_enabled(bool on) { help().enabled = on; }
bool help_enabled() { return help().enabled; }

int whelpdef(const char* file, int hotkey, int winattr, int textattr, int selattr,
             int barattr, void (*open)()) {
    if (!file || !*file) return 1;
    HelpDefinition& d = help().def;
    d.defined = true;
    // Kept in the case given: names differ by case on this system.
    d.file = file;
    d.hotkey = hotkey;
    d.winattr = winattr;
    d.textattr = textattr;
    d.selattr = selattr;
    d.barattr = barattr;
    d.open = open;
    return 0;
}

void whelpcat(int category) { help().current = category; }
int whelpcurrent() { return help().current; }

int whelpushc(int category) {
    HelpState& h = help();
    if (h.stack.size() >= kStackDepth) return 1;
    h.stack.push_back(category);
    return 0;
}

int whelpush() { return whelpushc(help().current); }

int whelppop() {
    HelpState& h = help();
    if (h.stack.empty()) return 0;
    h.current = h.stack.back();
    h.stack.pop_back();
    return h.current;
}

void whelpclr() {
    help().current = 0;
    help().stack.clear();
}

void whelp_set_viewer(void (*viewer)()) { help().viewer = viewer; }
