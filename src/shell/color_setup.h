// The colour editor of the Set-up submenu: a menu of the seven colours the
// set-up file keeps, and a key window in which Up steps the chosen colour's
// foreground and Down its background while a sample shows the result. Changes
// are made in `attrs` at once and kept; "Original Colors" puts back the seven
// starting values. ColorSetup, the menu handler, is declared in shell/handlers.h.
#pragma once

#include <cstdint>

// The key that steps the background. Down is Up's partner on the keyboard,
// and moving the mouse downward produces it too.
inline constexpr const char* kBackgroundKeyLine = "Background - Down Arrow";

// The set-up window with its top-left corner at (row, col) and border type
// `boxtype`; returns when the user leaves its menu with Esc or picks
// "Original Colors".
void SetColors(int row, int col, int boxtype);

// ---- the steps, apart from the screen ----------------------------------------------
// The attribute with its foreground one colour on (15 wraps to 0); the
// background, the blink bit and the high byte stay.
std::uint16_t StepForeground(std::uint16_t attr);
// The attribute with its background one colour on (7 wraps to 0); the
// foreground, the blink bit and the high byte stay.
std::uint16_t StepBackground(std::uint16_t attr);
// Puts borders, windows, Qsel, nosel, bars, desc and field back to their
// starting values, whole (blink and high byte cleared); the others stay.
void RestoreOriginalColors();
