// The set-up file FRLSETUP.DAT: one line of the sixteen settings, written and
// read here as text; ui/setup_file.h reads and writes the file itself.
//
// The line is
//   "%d %d %d %d %d  %d  %d %d %d %d %d %d %d  %d  %s %s~"
// of the five points values, the number of scores kept, the seven stored
// colours (borders, windows, Qsel, nosel, bars, desc, field), the diagnostics
// switch, the data path and the header, with no line end.
#pragma once

#include "data/points.h"

#include <cstdint>
#include <string>
#include <string_view>

// The seven colours the line stores (borders, windows, Qsel, nosel, bars,
// desc, field) as a league starts with them and "Original Colors" restores
// them: yellow on blue frames and text, light red and cyan letters, black on
// grey bars, white descriptions, blue on cyan fields.
inline constexpr std::uint16_t kDefaultStoredColors[7] = {0x1E, 0x1E, 0x1C, 0x13, 0x70, 0x1F, 0x31};

// The sixteen settings the line holds, in its order.
struct SetupValues {
    int points_eq[5] = {kDefaultPointsTable[0], kDefaultPointsTable[1], kDefaultPointsTable[2],
                     kDefaultPointsTable[3], kDefaultPointsTable[4]};
    int num_keep_scores = 20;
    // borders, windows, Qsel, nosel, bars, desc, field: whole 16-bit attributes
    // (the blink bit and anything above it kept).
    std::uint16_t colors[7] = {kDefaultStoredColors[0], kDefaultStoredColors[1], kDefaultStoredColors[2],
                               kDefaultStoredColors[3], kDefaultStoredColors[4], kDefaultStoredColors[5],
                               kDefaultStoredColors[6]};
    int diag_flg = 1;
    std::string datafilepath = "./";
    std::string headerstr = "The Fairlog";
};

// Longest data path and header a set-up file gives the program.
constexpr std::size_t kMaxDataPath = 60;
constexpr std::size_t kMaxHeader = 40;
// A set-up line is a few hundred bytes; a file larger than this is not one.
constexpr std::size_t kMaxSetupFileBytes = 64 * 1024;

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
// the sixteen were taken; `path_too_long`, when given, is set when the path
// had to be cut (the cut path may name another directory, so the program must
// not use it unannounced). Never reads outside `text`.
SetupValues ParseSetupLine(std::string_view text, const SetupValues& defaults,
                           int* fields_read = nullptr, bool* path_too_long = nullptr);

// The set-up file's path for a FAIRDEFS value: the value followed by
// "/FRLSETUP.DAT", or "FRLSETUP.DAT" when it is unset (null) or empty.
std::string SetupPathFor(const char* fairdefs);

