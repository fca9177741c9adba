#include "sys/dir_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

constexpr const char* kLockFileName = ".fairlog.lock";

struct HeldLock {
    int fd = -1;          // the descriptor the lock lives on
    std::string dir;      // as the caller named it
    dev_t dev = 0;        // which directory that is, however it is named
    ino_t ino = 0;
};

HeldLock& held() {
    static HeldLock lock;
    return lock;
}

// The directory's name as open() wants it: "" is the current directory, and
// the trailing separator goes (except for the root).
std::string dir_name(const std::string& dir) {
    std::string name = dir.empty() ? std::string(".") : dir;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return name;
}

bool same_dir(const HeldLock& h, const std::string& dir) {
    struct stat st {};
    return h.fd >= 0 && ::stat(dir_name(dir).c_str(), &st) == 0 && st.st_dev == h.dev &&
           st.st_ino == h.ino;
}

bool would_block(int e) { return e == EWOULDBLOCK || e == EAGAIN; }

// A descriptor holding an exclusive lock on `dir`, or -1 with `busy` saying
// whether another process holds it. The lock is on the directory itself where
// the file system allows it; otherwise on a lock file inside it (never
// written to: only its lock counts).
int lock(const std::string& dir, bool& busy) {
    busy = false;
    const std::string name = dir_name(dir);
    const int dfd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that may be written and searched but not listed (mode 0733)
    // will not open for reading: its lock file serves instead.
    if (dfd < 0 && errno != EACCES) return -1;
    if (dfd >= 0) {
        if (::flock(dfd, LOCK_EX | LOCK_NB) == 0) return dfd;
        const int e = errno;
        ::close(dfd);
        if (would_block(e)) {
            busy = true;
            return -1;
        }
    }
    // A file system that cannot lock a directory (NFS emulates flock with
    // record locks, which want a file open for writing).
    const std::string file = name + "/" + kLockFileName;
    const int ffd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (ffd < 0) return -1;
    if (::flock(ffd, LOCK_EX | LOCK_NB) == 0) return ffd;
    busy = would_block(errno);
    ::close(ffd);
    return -1;
}

}  // namespace

DirLock dir_lock_acquire(const std::string& dir) {
    // Held already, by whatever name: kept (a second flock through a new
    // descriptor would find this process's own lock in the way).
    if (same_dir(held(), dir)) {
        held().dir = dir;
        return DirLock::Held;
    }
    bool busy = false;
    const int fd = lock(dir, busy);
    if (fd < 0) return busy ? DirLock::InUse : DirLock::NoLock;
    struct stat st {};
    ::stat(dir_name(dir).c_str(), &st);
    dir_lock_release();
    held() = HeldLock{fd, dir, st.st_dev, st.st_ino};
    return DirLock::Held;
}

void dir_lock_release() {
    HeldLock& h = held();
    if (h.fd >= 0) ::close(h.fd);   // closing the last descriptor lets the lock go
    h = HeldLock{};
}

const std::string& dir_lock_held() { return held().dir; }

bool dir_lock_no_directory(const std::string& dir) {
    struct stat st {};
    return ::stat(dir_name(dir).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool dir_lock_in_use(const std::string& dir) {
    bool busy = false;
    const int fd = lock(dir, busy);
    if (fd >= 0) ::close(fd);
    return busy;
}

bool dir_lock_switch(const std::string& newdir) {
    // The directory in use already, by whatever name: its lock stays (a second
    // flock through a new descriptor would find our own lock in the way).
    if (same_dir(held(), newdir)) {
        held().dir = newdir;
        return true;
    }
    switch (dir_lock_acquire(newdir)) {
    case DirLock::Held: return true;
    case DirLock::NoLock: dir_lock_release(); return true;
    case DirLock::InUse: break;
    }
    return false;
}

int dir_hold(const std::string& dir, bool& busy) {
    busy = false;
    const int fd = ::open(dir_name(dir).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    busy = would_block(errno);
    ::close(fd);
    return -1;
}

void dir_hold_release(int fd) {
    if (fd >= 0) ::close(fd);
}
