// The main menu: the bar under the header with its pull-downs and submenus, and
// the loop that builds it and hands it to the kit's menu reader for the whole run.
#pragma once

// Defines the whole menu tree (bar, pull-downs, submenus, with their letters,
// tags, help categories and descriptions) in the active window, which must be
// the menu-bar window; the tree is ready for wmenuget afterwards.
void BuildMenuTree();
// Opens the menu-bar window (rows 4-8), builds the tree and runs it, over and
// over: Esc on the bar asks to confirm the exit, and after a cancelled exit or an
// entry that ends all menus the tree is built anew in the current colours.
// Never returns: the program ends in ExitOut.
[[noreturn]] void MenuLoop();
