// The set-up file FRLSETUP.DAT: one line of the sixteen settings, and the two
// operations that read it at start-up and write it on "Save Set-up to Disk".
//
// The line is
//   "%d %d %d %d %d  %d  %d %d %d %d %d %d %d  %d  %s %s~"
// of the five points values, the number of scores kept, the seven stored
// colours (borders, windows, Qsel, nosel, bars, desc, field), the diagnostics
// switch, the data path and the header, with no line end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The sixteen settings the line holds, in its order.
struct SetupValues {
    int points_eq[5] = {1, 2, 4, 8, 16};
    int num_keep_scores = 20;
    // borders, windows, Qsel, nosel, bars, desc, field: whole 16-bit attributes
    // (the blink bit and anything above it kept).
    std::uint16_t colors[7] = {30, 30, 28, 19, 112, 31, 49};
    int diag_flg = 1;
    std::string datafilepath = "./";
    std::string headerstr = "The Fairlog";
};

// Longest data path and header a set-up file gives the program.
constexpr std::size_t kMaxDataPath = 60;
constexpr std::size_t kMaxHeader = 40;

// The line for these values, exactly as the file holds it.
std::string FormatSetupLine(const SetupValues& values);

// Reads a set-up file's text over `defaults`, field by field in the line's
// order. Any run of white space separates the fourteen numbers; the data path
// is one word ('\' read as '/', cut to 60 characters, always ending in '/');
// the header is everything up to the first '~' (or the end), leading white
// space dropped, cut to 40 characters. At the first field that does not match
// (a missing or malformed number, a number outside -32768..32767 (colours:
// -32768..65535), nothing left for a text) reading stops: that field and every
// later one keep their defaults. `fields_read`, when given, gets how many of
// the sixteen were taken. Never reads outside `text`.
SetupValues ParseSetupLine(std::string_view text, const SetupValues& defaults,
                           int* fields_read = nullptr);

// The values the program runs with now (settings and attrs), and putting
// values into force.
SetupValues CurrentSetup();
void ApplySetup(const SetupValues& values);

// The set-up file's path for a FAIRDEFS value: the value followed by
// "/FRLSETUP.DAT", or "FRLSETUP.DAT" when it is unset (null) or empty.
std::string SetupPathFor(const char* fairdefs);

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
