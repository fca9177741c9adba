// The menu handlers: one per selectable entry of the menu tree. Those of the
// roster, courses, scores, reports and teams are in handlers/menu_handlers.h;
// here are the Options entries, which belong to the shell.
#pragma once

#include "handlers/menu_handlers.h"

// Options, Set-up
void PointsEq();
void NumScores();
void ColorSetup();
void Diagnostics();
void FilePath();
void HeaderString();
void SaveSetup();
void HandicapRules();   // shell/handicap_rules.cpp
void DosShell();
void ExitOut();
