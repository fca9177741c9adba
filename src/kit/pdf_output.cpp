/*
 * Writes a file under a temporary name and renames it once its bytes are synced. The order of
 * calls is constructor, writes, then either replace or place_new, which closes fd_ and so ends the
 * object's use. File operations are relative to dir_fd_, so they stay in the directory first
 * opened even if its path comes to mean another. A non-empty temp_name_ marks a hidden file still
 * to be removed, which discard does after a failure or from the destructor.
 */
#include "kit/pdf_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace pdf {

namespace {

// Names tried for a new file before giving up ("... 9999.pdf").
constexpr int kMaxNumbered = 9999;
// Hidden names tried before the directory counts as not taking files.
constexpr int kTempTries = 100;

// The atomic increment gives files made by different threads different names; the process id does
// the same between processes.
std::atomic<unsigned> g_temp_serial{0};

std::string TempName(int attempt) {
    return ".fairlog-" + std::to_string(::getpid()) + "-" + std::to_string(g_temp_serial++) + "-" +
           std::to_string(attempt) + ".pdf.tmp";
}

}  // namespace

PendingFile::PendingFile(const std::string& dir) {
    dir_fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd_ < 0) return;
    for (int attempt = 0; attempt < kTempTries; ++attempt) {
        std::string name = TempName(attempt);
        fd_ = ::openat(dir_fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temp_name_ = std::move(name);
            return;
        }
        // Only a taken name is worth another attempt; other errors, such as a missing permission,
        // would not be cured by a new name.
        if (errno != EEXIST) break;
    }
}

PendingFile::~PendingFile() {
    discard();
    if (dir_fd_ >= 0) ::close(dir_fd_);
}

// May run repeatedly: both members are reset, so a later call neither closes nor unlinks again.
void PendingFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_name_.empty()) ::unlinkat(dir_fd_, temp_name_.c_str(), 0);
    temp_name_.clear();
}

bool PendingFile::write(std::string_view bytes) {
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            discard();
            return false;
        }
        // A write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool PendingFile::sync_and_close() {
    if (fd_ < 0) return false;
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    // Reset even when close failed: Linux has released the descriptor by then, and a second close
    // could hit one opened elsewhere in the process.
    fd_ = -1;
    if (synced && closed) return true;
    discard();
    return false;
}

bool PendingFile::replace(const std::string& name) {
    if (!sync_and_close()) return false;
    if (::renameat(dir_fd_, temp_name_.c_str(), dir_fd_, name.c_str()) != 0) {
        discard();
        return false;
    }
    // The hidden name no longer exists, so the destructor must find nothing to unlink.
    temp_name_.clear();
    ::fsync(dir_fd_);
    return true;
}

bool PendingFile::place_new(const std::function<std::string(int)>& name_for, std::string* placed) {
    if (!sync_and_close()) return false;
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const std::string name = name_for(n);
        int rc = ::renameat2(dir_fd_, temp_name_.c_str(), dir_fd_, name.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename: a hard link is
            // made only where no name is, and the hidden name then goes.
            rc = ::linkat(dir_fd_, temp_name_.c_str(), dir_fd_, name.c_str(), 0);
            if (rc == 0) ::unlinkat(dir_fd_, temp_name_.c_str(), 0);
        }
        if (rc == 0) {
            temp_name_.clear();
            ::fsync(dir_fd_);
            if (placed) *placed = name;
            return true;
        }
        // errno comes from whichever call ran last, the rename or the link. EEXIST moves on to n +
        // 1; another error ends the search and the hidden file is removed.
        if (errno != EEXIST) break;
    }
    discard();
    return false;
}

}  // namespace pdf
