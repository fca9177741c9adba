// The set-up file as the program uses it: the values in force (settings and
// attrs), reading the file at start-up and writing it on "Save Set-up to Disk".
#pragma once

#include "data/setup_line.h"

// The values the program runs with now (settings and attrs), and putting
// values into force.
SetupValues CurrentSetup();
void ApplySetup(const SetupValues& values);

// Start-up: fixes settings.setuppath from FAIRDEFS, then reads the file over
// the defaults, or, when there is none, says so, creates it from the defaults
// and gives the data directory the program's help file if it has none.
void LoadSetup();
// Writes every setting to settings.setuppath, replacing the file whole (the old
// file stays intact when anything fails). Shows "Cannot open FRLSETUP.DAT -
// Setup not saved" for 3 s on any failure; with diagnostics on, shows
// "Now saving set-up parameters to disk" for 1 s while writing. True when saved.
bool WriteSetupFile();
// The "Save Set-up to Disk" menu entry: WriteSetupFile.
void SaveSetup();
