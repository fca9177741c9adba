// Inside the kit: what its parts reach of one another beyond kit.h.
#pragma once

namespace kit::detail {

// The help window's opener (null until whelp_set_viewer), and F1's key.
using Viewer = void (*)();
Viewer help_viewer();
// Forgetting each part's state, for kit_reset.
void reset_help();
void reset_menus();
void reset_forms();

}  // namespace kit::detail
