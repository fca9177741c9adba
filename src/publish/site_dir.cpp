/*
 * Checks an output directory and replaces it by filling a sibling directory and renaming that into
 * place. OUTDIR is split into a parent and a last name, and steps such as the renames work
 * relative to one open descriptor of the parent, so they keep meaning the same directory even if
 * its path changes meanwhile. InstallSite creates the sibling, writes and syncs it, looks at
 * OUTDIR again, swaps, and then removes the old site. Until the swap has succeeded a NewDir owns
 * the sibling and deletes it on an early return.
 */
#include "publish/site_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

namespace publish {

namespace {

std::string why(int err) { return std::strerror(err); }

// A descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // The source is left at -1 so that the descriptor is closed once, by its new owner.
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    // The swap hands the old descriptor to other; when that is a temporary, it is closed at the
    // end of the statement.
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// OUTDIR as its parent directory and its own name.
struct Place {
    std::string parent;
    std::string base;
};

// Trailing slashes go first, so out/site/ gives parent out and base site. A bare site has parent
// ".", and /site has parent "/". A lone "/" leaves an empty base and is refused, as are "." and
// "..", because the renames need a real last name.
std::optional<SiteProblem> place_of(const std::string& outdir, Place& place) {
    std::string path = outdir;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    place.parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    place.base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (place.base.empty() || place.base == "." || place.base == "..")
        return SiteProblem{outdir, "OUTDIR must end in the name of the directory to create or replace"};
    return std::nullopt;
}

std::optional<SiteProblem> open_parent(const Place& place, Fd& fd) {
    // Callers pass an empty Fd, so this assignment closes nothing and the errno read below is
    // still the one from open.
    fd = Fd(::open(place.parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.ok()) return std::nullopt;
    const int err = errno;
    if (err == ENOENT) return SiteProblem{place.parent, "no such directory to put the site in"};
    if (err == ENOTDIR) return SiteProblem{place.parent, "is not a directory, so the site cannot go in it"};
    return SiteProblem{place.parent, "cannot be opened to put the site in: " + why(err)};
}

// The states swap_in acts on: Missing needs a move, Directory an exchange. Whatever else stands at
// OUTDIR comes back from target_state as a problem.
enum class Target { Missing, Directory };

// What stands at OUTDIR now; a problem unless it is nothing, an empty
// directory or a site this command wrote.
std::optional<SiteProblem> target_state(int parent_fd, const Place& place, const std::string& outdir, Target& state) {
    struct stat st {};
    if (::fstatat(parent_fd, place.base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            state = Target::Missing;
            return std::nullopt;
        }
        return SiteProblem{outdir, "cannot be looked at: " + why(errno)};
    }
    if (S_ISLNK(st.st_mode)) return SiteProblem{outdir, "is a symbolic link; name the directory itself"};
    if (!S_ISDIR(st.st_mode)) return SiteProblem{outdir, "exists and is not a directory"};
    state = Target::Directory;
    Fd dir(::openat(parent_fd, place.base.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.ok()) return SiteProblem{outdir, "cannot be read: " + why(errno)};
    struct stat mark {};
    // A regular file with the mark's name is enough to accept the directory, whatever else it
    // holds. Without it the directory must be empty.
    if (::fstatat(dir.get(), kSiteMark, &mark, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(mark.st_mode)) return std::nullopt;
    // closedir closes the descriptor its stream was given, so the stream gets a duplicate and dir
    // still closes its own.
    DIR* listing = ::fdopendir(::dup(dir.get()));
    if (!listing) return SiteProblem{outdir, "cannot be read: " + why(errno)};
    bool empty = true;
    while (const dirent* e = ::readdir(listing)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(listing);
    if (empty) return std::nullopt;
    return SiteProblem{outdir, std::string("is not empty and is not a site fairlog-publish wrote (it has no ") +
                                   kSiteMark + "); it is left alone: name a new or empty directory"};
}

// Removes `name` in `dir_fd` and, when it is a directory, everything in it;
// a symbolic link is removed itself, never followed.
bool remove_tree_at(int dir_fd, const char* name) {
    // With these flags open fails on a plain file or a symbolic link, and that failure is the cue
    // to unlink the entry itself. A name already gone counts as removed.
    const int fd = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOTDIR || errno == ELOOP) return ::unlinkat(dir_fd, name, 0) == 0 || errno == ENOENT;
        return errno == ENOENT;
    }
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return false;
    }
    // Names are collected before anything is deleted, because POSIX leaves open what readdir
    // returns for entries removed during the scan.
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(listing))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    bool ok = true;
    for (const std::string& n : names) {
        if (::unlinkat(fd, n.c_str(), 0) == 0 || errno == ENOENT) continue;
        // unlinkat without AT_REMOVEDIR refuses a directory with EISDIR on Linux and EPERM under
        // POSIX. The recursive call stands before "&& ok", so it runs even after an earlier
        // failure and as much as possible is removed.
        if (errno == EISDIR || errno == EPERM) {
            ok = remove_tree_at(fd, n.c_str()) && ok;
        } else {
            ok = false;
        }
    }
    ::closedir(listing);   // closes fd
    if (::unlinkat(dir_fd, name, AT_REMOVEDIR) != 0 && errno != ENOENT) ok = false;
    return ok;
}

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if the first call takes 6 of 10, done becomes 6
        // and the next offers the last 4. Errors other than EINTR leave errno for the caller's
        // message.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The new site's directory beside OUTDIR, removed again unless kept.
class NewDir {
public:
    // The directory must already exist; this object takes on the duty to remove it. parent_fd is
    // borrowed and has to stay open until the destructor has run.
    NewDir(int parent_fd, std::string name) : parent_fd_(parent_fd), name_(std::move(name)) {}
    ~NewDir() {
        if (!kept_) remove_tree_at(parent_fd_, name_.c_str());
    }
    NewDir(const NewDir&) = delete;
    NewDir& operator=(const NewDir&) = delete;
    const std::string& name() const { return name_; }
    void keep() { kept_ = true; }

private:
    int parent_fd_;
    std::string name_;
    bool kept_ = false;
};

// Writes every file under `root_fd`, creating its directory the first time.
std::optional<SiteProblem> write_files(int root_fd, const std::string& root_path, const std::vector<SiteFile>& files) {
    // One open descriptor per subdirectory, so "players" is made for its first page and reused for
    // later ones; they stay open for the syncs at the end.
    std::map<std::string, Fd> dirs;
    for (const SiteFile& file : files) {
        const std::size_t slash = file.path.find('/');
        const std::string dir = slash == std::string::npos ? "" : file.path.substr(0, slash);
        const std::string name = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
        // index.html and players/7.html pass. For a/b/c the name would be b/c, and its slash gets
        // it refused.
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." || dir == "." ||
            dir == "..")
            return SiteProblem{file.path, "is not a path the site may hold"};
        int at = root_fd;
        if (!dir.empty()) {
            auto found = dirs.find(dir);
            if (found == dirs.end()) {
                if (::mkdirat(root_fd, dir.c_str(), 0777) != 0)
                    return SiteProblem{root_path + "/" + dir, "cannot be made: " + why(errno)};
                Fd fd(::openat(root_fd, dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (!fd.ok()) return SiteProblem{root_path + "/" + dir, "cannot be opened: " + why(errno)};
                found = dirs.emplace(dir, std::move(fd)).first;
            }
            at = found->second.get();
        }
        const std::string shown = root_path + "/" + file.path;
        // O_EXCL makes creation fail when the name exists, so two entries with the same path are
        // an error instead of one overwriting the other.
        Fd out(::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!out.ok()) return SiteProblem{shown, "cannot be created: " + why(errno)};
        if (!write_all(out.get(), file.bytes)) return SiteProblem{shown, "cannot be written: " + why(errno)};
        if (::fsync(out.get()) != 0) return SiteProblem{shown, "cannot be written: " + why(errno)};
    }
    // Syncing a file does not make its directory entry durable, so the subdirectories are synced
    // too; root_fd is left to the caller.
    for (const auto& [dir, fd] : dirs)
        if (::fsync(fd.get()) != 0) return SiteProblem{root_path + "/" + dir, "cannot be written: " + why(errno)};
    return std::nullopt;
}

// Puts the new directory at OUTDIR; `old` gets the name the old site now has
// beside it (empty when there was none).
std::optional<SiteProblem> swap_in(int parent_fd, const Place& place, const std::string& outdir, Target state,
                                   const std::string& fresh, std::string& old) {
    old.clear();
    if (state == Target::Missing) {
        // The flag makes the move fail if something appeared at OUTDIR after target_state looked.
        // The plain rename further down can replace an empty directory, but not a filled one.
        if (::renameat2(parent_fd, fresh.c_str(), parent_fd, place.base.c_str(), RENAME_NOREPLACE) == 0)
            return std::nullopt;
        if (errno != EINVAL && errno != ENOSYS) return SiteProblem{outdir, "cannot be put in place: " + why(errno)};
        // A file system without renameat2's flags: a plain rename.
        if (::renameat(parent_fd, fresh.c_str(), parent_fd, place.base.c_str()) == 0) return std::nullopt;
        return SiteProblem{outdir, "cannot be put in place: " + why(errno)};
    }
    if (::renameat2(parent_fd, fresh.c_str(), parent_fd, place.base.c_str(), RENAME_EXCHANGE) == 0) {
        old = fresh;   // the old site now has the new one's name
        return std::nullopt;
    }
    if (errno != EINVAL && errno != ENOSYS) return SiteProblem{outdir, "cannot be replaced: " + why(errno)};
    // No exchange here: the old site steps aside into a name of its own, the
    // new one takes its place, and the old one comes back if that fails.
    std::string aside = place.parent + "/." + place.base + ".old-XXXXXX";
    // mkdtemp reserves a unique name by creating an empty directory, and rename may put a
    // directory over an empty one, so the old site can move onto it.
    if (!::mkdtemp(aside.data())) return SiteProblem{outdir, "cannot be replaced: " + why(errno)};
    const std::string aside_name = aside.substr(aside.rfind('/') + 1);
    if (::renameat(parent_fd, place.base.c_str(), parent_fd, aside_name.c_str()) != 0) {
        // Saved first, because the cleanup call may overwrite errno.
        const int err = errno;
        ::unlinkat(parent_fd, aside_name.c_str(), AT_REMOVEDIR);
        return SiteProblem{outdir, "cannot be replaced: " + why(err)};
    }
    if (::renameat(parent_fd, fresh.c_str(), parent_fd, place.base.c_str()) != 0) {
        const int err = errno;
        ::renameat(parent_fd, aside_name.c_str(), parent_fd, place.base.c_str());
        return SiteProblem{outdir, "cannot be replaced: " + why(err)};
    }
    old = aside_name;
    return std::nullopt;
}

mode_t directory_mode() {
    // umask can be read only by setting it, so the old value is put straight back. With a mask of
    // 022 the result is 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0777 & ~mask);
}

}  // namespace

std::optional<SiteProblem> CheckOutdir(const std::string& outdir, const std::string& keep) {
    Place place;
    if (auto problem = place_of(outdir, place)) return problem;
    Fd parent;
    if (auto problem = open_parent(place, parent)) return problem;
    // AT_EACCESS tests the effective user, the one later creations run as. Adding or renaming
    // entries needs both write and search permission on the parent.
    if (::faccessat(parent.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return SiteProblem{place.parent, "the site cannot be written there: " + why(errno)};
    Target state = Target::Missing;
    if (auto problem = target_state(parent.get(), place, outdir, state)) return problem;
    if (state == Target::Directory) {
        // Replacing OUTDIR removes what it holds: never the league itself.
        std::error_code ec1, ec2;
        const std::string out = std::filesystem::canonical(outdir, ec1).string();
        const std::string data = std::filesystem::canonical(keep, ec2).string();
        // The added slash makes the prefix match whole names: for OUTDIR /srv/a, data in
        // /srv/a/data is refused and data in /srv/ab is not. Both paths are canonical, so links
        // and ".." do not hide a match.
        if (!ec1 && !ec2 && (data == out || data.starts_with(out == "/" ? out : out + "/")))
            return SiteProblem{outdir, "holds the league's data directory; name another directory for the site"};
    }
    return std::nullopt;
}

std::optional<SiteProblem> InstallSite(const std::string& outdir, const std::vector<SiteFile>& files,
                                       std::string& warning) {
    warning.clear();
    Place place;
    if (auto problem = place_of(outdir, place)) return problem;
    Fd parent;
    if (auto problem = open_parent(place, parent)) return problem;

    // The sibling shares OUTDIR's parent because rename cannot cross file systems. mkdtemp fills
    // in the X's inside tmpl, which then also serves the messages.
    std::string tmpl = place.parent + "/." + place.base + ".new-XXXXXX";
    if (!::mkdtemp(tmpl.data())) return SiteProblem{place.parent, "the site cannot be written there: " + why(errno)};
    // Declared after parent, so it is destroyed first and still has an open descriptor when it
    // removes the directory.
    NewDir fresh(parent.get(), tmpl.substr(tmpl.rfind('/') + 1));
    Fd root(::openat(parent.get(), fresh.name().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!root.ok()) return SiteProblem{tmpl, "cannot be opened: " + why(errno)};

    std::vector<SiteFile> all = files;
    // The mark goes in with the pages, so it is there before the swap and the next run's
    // target_state accepts the directory.
    all.push_back({kSiteMark, "A site written by fairlog-publish; the next run replaces this directory whole.\n"});
    if (auto problem = write_files(root.get(), tmpl, all)) return problem;
    // mkdtemp creates the directory with mode 0700, which would shut other users out of the site,
    // so it gets the mode mkdir would have given.
    if (::fchmod(root.get(), directory_mode()) != 0 || ::fsync(root.get()) != 0)
        return SiteProblem{tmpl, "cannot be written: " + why(errno)};

    // Looked at again just before the swap: OUTDIR may have changed while
    // the site was being written.
    Target state = Target::Missing;
    if (auto problem = target_state(parent.get(), place, outdir, state)) return problem;
    std::string old;
    if (auto problem = swap_in(parent.get(), place, outdir, state, fresh.name(), old)) return problem;
    // After an exchange this name belongs to the old site. Its removal is left to the next
    // statement, which can report a failure where the destructor cannot.
    fresh.keep();
    if (!old.empty() && !remove_tree_at(parent.get(), old.c_str()))
        warning = place.parent + "/" + old + ": the old site could not be removed in full";
    ::fsync(parent.get());
    return std::nullopt;
}

}  // namespace publish
