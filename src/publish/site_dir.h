// Putting a built site in place: the whole site is written into a new
// directory beside OUTDIR and then swapped in with one rename, so a reader
// sees the old site or the new one, never half of either; on any failure the
// new directory is removed and OUTDIR is as it was. Every file is created
// afresh (never through a symbolic link) and an old site is removed without
// following any link planted inside it, so nothing outside OUTDIR and its
// temporary sibling is ever written or removed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "publish/pages.h"

namespace publish {

// The file every site holds, so a later run knows the directory it replaces
// is one it wrote.
inline constexpr const char* kSiteMark = ".fairlog-publish";

// What went wrong: the path concerned and what about it.
struct SiteProblem {
    std::string path;
    std::string what;
};

// Checks, before the site is built, that `outdir` can be created or
// replaced: its parent is a directory; it is missing, an empty directory or
// a site (it holds kSiteMark); it is not a symbolic link; and it does not
// hold `keep` (the league's data directory).
std::optional<SiteProblem> CheckOutdir(const std::string& outdir, const std::string& keep);

// Writes `files` (paths with at most one directory, as BuildSite gives them)
// plus kSiteMark as the directory `outdir`, replacing an existing one whole.
// `warning` gets a note when the old site could not be cleared away after
// the swap (the new one is in place all the same).
std::optional<SiteProblem> InstallSite(const std::string& outdir, const std::vector<SiteFile>& files,
                                       std::string& warning);

}  // namespace publish
