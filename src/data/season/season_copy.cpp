/*
 * Makes a read-only copy of a league's data directory under the first free name for the year. The
 * files are written into a hidden directory next to the final place, which gets its real name only
 * when all of them are on disk, so a reader never finds half a season there. Each failure records
 * its error and path in the result; once the hidden directory is made, a failure also clears it
 * away.
 */
#include "data/season/season_copy.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "data/file_names.h"
#include "sys/file_io.h"

namespace season {

namespace {

// lstat does not follow links, so a link to a directory is not taken for one.
bool is_dir(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A link counts as there even when it leads nowhere, so its name is treated as taken.
bool there(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The regular files at the top of `dir` that a season keeps, sorted.
std::vector<std::string> files_of(const std::string& dir, int& err) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        err = errno;
        return names;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue;
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) continue;
        // lstat again, so links are passed over along with folders, the kept seasons among them.
        struct stat st {};
        if (::lstat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// Takes away a half-made copy: its files, then the directory.
void remove_copy(const std::string& dir) {
    ::chmod(dir.c_str(), 0700);
    // The error is not looked at: with no list there is nothing to remove. The names files_of
    // skips do not matter, as the copy was filled from the same kind of list.
    int err = 0;
    for (const std::string& name : files_of(dir, err)) file_io::remove_file(dir + name);
    file_io::remove_dir(dir);
}

bool copy_file(const std::string& from, const std::string& to, SeasonCopy& out) {
    int err = 0;
    // The largest size_t as the bound means no practical limit on size.
    const auto bytes = file_io::read_file(from, static_cast<std::size_t>(-1), &err);
    if (!bytes) {
        out.err = err;
        out.file = from;
        return false;
    }
    file_io::OutFile f = file_io::OutFile::open(to, file_io::OutFile::Mode::CreateNew);
    // Synced before closing, so that the bytes are on disk before the directory gets its final
    // name. EIO stands in when the file reports no error number.
    if (!f.ok() || !f.write(*bytes) || !f.sync() || !f.close()) {
        out.err = f.error() ? f.error() : EIO;
        out.file = to;
        return false;
    }
    // Made read-only last, after the writing is done.
    if (::chmod(to.c_str(), 0444) != 0) {
        out.err = errno;
        out.file = to;
        return false;
    }
    return true;
}

}  // namespace

SeasonCopy copy_season(const std::string& datadir, const std::string& setup_path, int year) {
    SeasonCopy out;
    const std::string seasons = datadir + kSeasonsFolder;
    int made_err = 0;
    if (!there(seasons) && !file_io::make_dir(seasons, &made_err)) {
        out.err = made_err;
        out.file = seasons;
        return out;
    }
    // Never through a link: it could lead out of the data directory.
    if (!is_dir(seasons)) {
        out.err = ENOTDIR;
        out.file = seasons;
        return out;
    }
    out.name = std::to_string(year);
    // For 2026 the names tried are 2026, 2026-2 and so on up to 2026-99; when that is taken as
    // well, the copy fails with EEXIST.
    for (int n = 2; there(seasons + "/" + out.name); ++n) {
        if (n > 99) {
            out.err = EEXIST;
            out.file = seasons + "/" + out.name;
            return out;
        }
        out.name = std::to_string(year) + "-" + std::to_string(n);
    }
    const std::string part = seasons + "/." + out.name + ".part/";
    if (there(part)) remove_copy(part);   // a copy a crash cut short
    if (!file_io::make_dir(part.substr(0, part.size() - 1), &made_err, true)) {
        out.err = made_err;
        out.file = part;
        return out;
    }
    // Set out.err and out.file before calling this, as it returns out as it stands, with made
    // still false.
    const auto fail = [&]() {
        remove_copy(part);
        return out;
    };
    int err = 0;
    const std::vector<std::string> names = files_of(datadir, err);
    if (err != 0) {
        out.err = err;
        out.file = datadir;
        return fail();
    }
    for (const std::string& name : names)
        if (!copy_file(datadir + name, part + name, out)) return fail();
    // The set-up file, when it lives apart, goes with the season: its points
    // table is what the season's cards were scored with.
    if (std::find(names.begin(), names.end(), kSetupFileName) == names.end() && file_io::exists(setup_path) &&
        !copy_file(setup_path, part + kSetupFileName, out))
        return fail();
    const std::string final_dir = seasons + "/" + out.name;
    if (!file_io::sync_dir(part, &err) || ::chmod(part.c_str(), 0555) != 0) {
        // err is set if the sync failed; if it is still 0, the chmod failed and errno holds the
        // reason.
        out.err = err ? err : errno;
        out.file = part;
        return fail();
    }
    if (!file_io::rename_file(part.substr(0, part.size() - 1), final_dir, &err)) {
        out.err = err;
        out.file = final_dir;
        return fail();
    }
    // Puts the new name itself on disk. The result is not used, since the copy already stands
    // complete under that name.
    file_io::sync_dir(seasons + "/");
    out.made = true;
    out.path = final_dir + "/";
    return out;
}

}  // namespace season
