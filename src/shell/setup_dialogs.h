// The Set-up submenu's dialogs: the points table, the number of scores kept,
// diagnostics, the data directory and the report header. The menu handlers
// themselves (PointsEq, NumScores, Diagnostics, FilePath, HeaderString) are
// declared with the others in shell/handlers.h. Each changes the setting in
// memory at once; only "Save Set-up to Disk" (SaveSetup) puts it in the file.
#pragma once

#include <string>
#include <string_view>

// ---- the two-place number fields ----------------------------------------------
// The value a field's text holds: leading blanks skipped, an optional sign,
// then the digits up to the first other character; blank (or no digits) is 0.
int FieldNumber(std::string_view text);
// A value as a two-place field opens with it, right-aligned (" 7", "20", "-5"),
// for values from `lo` to 99. Anything else does not fit the field: it opens
// blank.
std::string TwoPlaceText(int value, int lo);
// The value a two-place field leaves: `old` when the text is still the one it
// opened with (so a value too wide to show survives Enter and Esc), else the
// number the text now holds.
int TwoPlaceResult(std::string_view text, std::string_view opened_with, int old);

// ---- the data directory ---------------------------------------------------------
// Why a typed data path is refused, if it is.
enum class PathCheck {
    Ok,
    HasBlank,      // a blank cannot be stored in the set-up file and read back
    NotADirectory  // no such directory (or it is a file)
};
// A typed path as it is kept: trailing blanks cut, a '/' appended where it does
// not end in one (so an empty path is "/"), the case as typed.
std::string NormalisedDataPath(std::string_view typed);
// Whether `path` (as NormalisedDataPath gives it) may become the data directory.
PathCheck CheckDataPath(const std::string& path);
// The messages shown when a path is refused; the old path stays in force.
inline constexpr const char* kPathHasBlank = "A path cannot contain blanks - path not changed";
inline constexpr const char* kPathNotFound = "That directory does not exist - path not changed";
// The help file for a data directory: FAIRHELP.HLP where it exists there,
// otherwise FAIRLOG.HLP.
std::string HelpFileFor(const std::string& datapath);

// ---- the header -----------------------------------------------------------------
// The set-up file ends the header at its first '~', so a header holding one
// would come back cut after a restart; such a header is refused with this
// message and the editor opens again on the text as typed.
inline constexpr const char* kHeaderHasTilde = "The header cannot contain a ~ - please change it";
// Whether a header may be kept as it stands.
bool HeaderFits(std::string_view header);
