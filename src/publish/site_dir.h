// Putting a site in place. The site is written file by file into a new
// directory beside OUTDIR (".OUTDIR.new-XXXXXX"), none of them synced on its
// own; once every file is there the whole new directory is made durable in one
// step, and it is swapped in with one exchange of names, so a reader sees the
// old site or the new one, never half of either. On any failure the new
// directory is removed and OUTDIR is as it was. A run killed part way leaves
// its new directory behind: the next run into the same OUTDIR removes it
// (only directories of exactly that name that no running publish holds).
// Every file is created afresh (never through a symbolic link) and an old site
// is removed without following any link planted inside it, so nothing outside
// OUTDIR and its temporary sibling is ever written or removed. Every write,
// rename, directory made or removed and sync goes through sys/file_io, and
// the lock on the new directory is sys/dir_lock's dir_hold.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publish/page_sink.h"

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

// A site being written. Destroyed before install() succeeded, it removes
// what it wrote.
class NewSite {
public:
    // Clears what killed runs into `outdir` left beside it, then makes the new
    // directory. Null with `problem` set when it cannot.
    static std::unique_ptr<NewSite> begin(const std::string& outdir, SiteProblem& problem);
    ~NewSite();
    NewSite(const NewSite&) = delete;
    NewSite& operator=(const NewSite&) = delete;

    // A file of the site at `path` (a name, or one directory and a name:
    // "players/7.html"), its bytes made by `make` into the sink it is given.
    std::optional<SiteProblem> add(const std::string& path, const std::function<void(PageSink&)>& make);
    std::optional<SiteProblem> add(const std::string& path, std::string_view bytes);

    // Adds kSiteMark, makes the new directory durable and swaps it in for
    // OUTDIR. `warning` gets a note when the old site could not be cleared
    // away after the swap (the new one is in place all the same).
    std::optional<SiteProblem> install(std::string& warning);

    // The new directory's path (for a test).
    const std::string& path() const { return root_; }

private:
    struct Held;
    NewSite(std::string outdir, std::string parent, std::string base, std::string root, std::unique_ptr<Held> held);
    std::optional<SiteProblem> directory_for(const std::string& dir);

    std::string outdir_, parent_, base_, root_;
    std::unique_ptr<Held> held_;   // the lock that tells other runs this directory is in use
    std::vector<std::string> dirs_;
    std::string buffer_;   // a file's bytes on their way
    bool installed_ = false;
};

// One file of a site as a whole: its path inside the site and its bytes.
struct SiteFile {
    std::string path;
    std::string bytes;
};

// Writes `files` plus kSiteMark as the directory `outdir`, replacing an
// existing one whole (NewSite's steps at once).
std::optional<SiteProblem> InstallSite(const std::string& outdir, const std::vector<SiteFile>& files,
                                       std::string& warning);

}  // namespace publish
