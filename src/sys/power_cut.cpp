/*
 * Keeps a model of what the disk would hold after a power cut and, when asked, turns the real
 * files back into it. The hooks share one Tracking object: before_change notes a name's first
 * state, the synced_ hooks move names and contents forward, and before_release saves the content
 * of a file about to go. Names and contents are kept apart, because syncing a file does not sync
 * its directory entry. A before_ hook has to run ahead of its operation and a synced_ hook after
 * its sync, or power_cut() restores the wrong state.
 */
#include "sys/power_cut.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "sys/file_io.h"

namespace file_io {

namespace {

using Inode = std::pair<dev_t, ino_t>;

struct Name {
    std::optional<Inode> durable;   // what the name stands for on the disk
    bool directory = false;         // a directory made while tracking
    // The durable file's content, taken when that file was deleted: its
    // inode number may be another file's since.
    std::optional<std::string> frozen;
};

struct Tracking {
    bool on = false;
    std::map<std::string, Name> names;        // by canonical path
    std::map<Inode, std::string> synced;      // a file's content on the disk
};

Tracking& tracking() {
    static Tracking t;
    return t;
}

// The same file by whatever way it was named: its directory resolved.
std::string canonical(const std::string& path) {
    // Only the directory is resolved, so a symbolic link in the last place stays a name of its
    // own, as lstat sees it. When the directory can't be resolved, the path as given is the key.
    const std::string dir = dir_of(path);
    const std::string base = path.substr(dir.size());
    char real[PATH_MAX];
    if (!::realpath(dir.c_str(), real)) return path;
    return std::string(real) + "/" + base;
}

// Every byte of an open file, read with plain system calls.
std::optional<std::string> content_of(int fd) {
    std::string out;
    char buf[65536];
    off_t at = 0;
    for (;;) {
        // pread takes its own offset, so the descriptor's position stays where the program left it
        // when synced_fd reads a file still in use.
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0) return std::nullopt;
        if (n == 0) return out;
        out.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
}

std::optional<std::string> content_at(const std::string& path) {
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from waiting on a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    auto out = content_of(fd);
    ::close(fd);
    return out;
}

// Unlinking first gives the name a new file: truncating in place would also empty other hard links
// to the old one, or write through a symbolic link.
void write_raw(const std::string& path, const std::string& bytes) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (w <= 0) break;
        put += static_cast<std::size_t>(w);
    }
    ::close(fd);
}

}  // namespace

namespace power_cut_hooks {

void before_change(const std::string& path) {
    Tracking& t = tracking();
    if (!t.on) return;
    const std::string key = canonical(path);
    // By a second call the file may already hold changes the disk lacks, so the first note stands.
    if (t.names.count(key)) return;
    Name n;
    struct stat st {};
    if (::lstat(key.c_str(), &st) == 0) {
        const Inode inode{st.st_dev, st.st_ino};
        n.durable = inode;
        n.directory = S_ISDIR(st.st_mode);
        // An inode already in synced keeps the content of its last sync, since what it holds now
        // may not have been synced.
        if (S_ISREG(st.st_mode) && !t.synced.count(inode))
            if (auto bytes = content_at(key)) t.synced[inode] = std::move(*bytes);
    }
    t.names[key] = n;
}

void before_release(const std::string& path) {
    Tracking& t = tracking();
    if (!t.on) return;
    struct stat st {};
    if (::lstat(canonical(path).c_str(), &st) != 0) return;
    const Inode inode{st.st_dev, st.st_ino};
    const auto found = t.synced.find(inode);
    for (auto& [name, n] : t.names)
        if (n.durable == inode && !n.frozen) n.frozen = found == t.synced.end() ? std::string() : found->second;
    // Without this, a new file given the same inode number would seem to have the old file's
    // content on the disk.
    t.synced.erase(inode);
}

void synced_fd(int fd) {
    Tracking& t = tracking();
    if (!t.on) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (auto bytes = content_of(fd)) t.synced[{st.st_dev, st.st_ino}] = std::move(*bytes);
}

void synced_dir(const std::string& dir) {
    Tracking& t = tracking();
    if (!t.on) return;
    char real[PATH_MAX];
    if (!::realpath(dir.c_str(), real)) return;
    const std::string prefix = std::string(real) + "/";
    for (auto& [path, name] : t.names) {
        // Direct entries only: for the prefix "/d/", "/d/a" is taken and "/d/s/a" is skipped.
        if (path.compare(0, prefix.size(), prefix) != 0 || path.find('/', prefix.size()) != std::string::npos)
            continue;
        struct stat st {};
        name.frozen.reset();
        if (::lstat(path.c_str(), &st) == 0) {
            name.durable = Inode{st.st_dev, st.st_ino};
            name.directory = S_ISDIR(st.st_mode);
        } else {
            // The name's absence is now what the disk has, so whatever takes the name later is
            // removed by power_cut() unless another sync comes first.
            name.durable.reset();
        }
    }
}

void synced_everything() {
    Tracking& t = tracking();
    if (!t.on) return;
    for (auto& [path, name] : t.names) {
        struct stat st {};
        name.frozen.reset();
        if (::lstat(path.c_str(), &st) != 0) {
            name.durable.reset();
            continue;
        }
        name.durable = Inode{st.st_dev, st.st_ino};
        name.directory = S_ISDIR(st.st_mode);
        if (S_ISREG(st.st_mode))
            if (auto bytes = content_at(path)) t.synced[*name.durable] = std::move(*bytes);
    }
}

}  // namespace power_cut_hooks

namespace file_faults {

void track_power_cuts(bool on) {
    tracking() = Tracking{};
    tracking().on = on;
}

void power_cut() {
    Tracking& t = tracking();
    if (!t.on) return;
    t.on = false;
    // Files first (longest paths first, so a directory's entries go before
    // the directory), then directories the disk never had.
    for (auto it = t.names.rbegin(); it != t.names.rend(); ++it) {
        const auto& [path, name] = *it;
        // The flag was set when the name was noted or synced, so a directory the disk has is left
        // standing. One made since has no durable inode and waits for the second pass.
        if (name.directory) continue;
        if (!name.durable) {
            std::error_code ec;
            if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) ::unlink(path.c_str());
            continue;
        }
        if (name.frozen) {
            write_raw(path, *name.frozen);
            continue;
        }
        const auto found = t.synced.find(*name.durable);
        // A durable name without synced content, as after a rename and a directory sync but no
        // fsync of the file, comes back as an empty file.
        write_raw(path, found == t.synced.end() ? std::string() : found->second);
    }
    for (auto it = t.names.rbegin(); it != t.names.rend(); ++it) {
        const auto& [path, name] = *it;
        std::error_code ec;
        if (!name.durable && std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
            std::filesystem::remove_all(path, ec);
    }
    ::sync();
}

}  // namespace file_faults

}  // namespace file_io
