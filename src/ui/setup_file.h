// The set-up file as the program uses it: the values in force (settings and
// attrs), reading the file at start-up and writing it on "Save Set-up to Disk".
#pragma once

#include "data/setup_line.h"

// The values the program runs with now (settings and attrs), and putting
// values into force.
SetupValues CurrentSetup();
void ApplySetup(const SetupValues& values);

inline constexpr const char* kNotASetupFile = "FRLSETUP.DAT is not a set-up file - defaults used";
inline constexpr const char* kPathTooLong = "Data path in FRLSETUP.DAT is over 60 characters";

enum class SetupRead {
    Read,      // the file was there: its values are in force (or it was
               // reported unreadable and the defaults stay)
    Missing,   // there is none: the defaults are in force, nothing written yet
    Refused,   // its data path does not fit and was reported: the program
               // must not go on with any directory
};
// Start-up, first half: fixes settings.setuppath from FAIRDEFS and reads the
// file over the defaults. Writes nothing, so a copy that is refused the data
// directory afterwards leaves it as it was.
SetupRead ReadSetup();
// Start-up, second half, once the directory is locked and only when there was
// no file: says so, creates it from the defaults and gives the data directory
// the program's help file if it has none (saying so when it cannot).
void CreateSetup();
// Both halves at once.
void LoadSetup();
// Writes every setting to settings.setuppath, replacing the file whole (the old
// file stays intact when anything fails). Shows "Cannot open FRLSETUP.DAT -
// Setup not saved" for 3 s on any failure; with diagnostics on, shows
// "Now saving set-up parameters to disk" for 1 s while writing. True when saved.
bool WriteSetupFile();
// The "Save Set-up to Disk" menu entry: WriteSetupFile.
void SaveSetup();
