#include "sys/file_io.h"

#include "sys/power_cut.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_io {

namespace {

constexpr int kKinds = 7;

struct Fault {
    int countdown = 0;   // 0: not armed; 1: the next one fails
    int err = 0;
};

struct FaultState {
    Fault by_kind[kKinds];
    Fault any;
    int always_err[kKinds] = {};
    int counts[kKinds] = {};
    int count_all = 0;
    file_faults::Observer observer;
};

FaultState& faults() {
    static FaultState state;
    return state;
}

int index_of(Op op) { return static_cast<int>(op); }

// Counts the operation, tells the observer, and decides whether it fails.
// Returns 0 to go ahead, or the errno it must fail with.
int checkpoint(Op op, const std::string& path) {
    FaultState& st = faults();
    const int k = index_of(op);
    ++st.counts[k];
    ++st.count_all;
    if (st.observer) st.observer(op, path);
    int fail = 0;
    if (st.by_kind[k].countdown > 0 && --st.by_kind[k].countdown == 0) fail = st.by_kind[k].err;
    if (st.any.countdown > 0 && --st.any.countdown == 0 && fail == 0) fail = st.any.err;
    if (fail == 0 && st.always_err[k] != 0) fail = st.always_err[k];
    return fail;
}

// Writes all of `bytes`, going on after short writes and interruptions.
int write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

void set_err(int* err, int value) {
    if (err) *err = value;
}

}  // namespace

// ---- fault injection ---------------------------------------------------------

namespace file_faults {

void fail_next(Op op, int err) { fail_nth(op, 1, err); }

void fail_nth(Op op, int n, int err) {
    faults().by_kind[index_of(op)] = Fault{n > 0 ? n : 1, err};
}

void fail_nth_any(int n, int err) { faults().any = Fault{n > 0 ? n : 1, err}; }

void fail_always(Op op, int err) { faults().always_err[index_of(op)] = err; }

void clear() {
    file_faults::Observer keep = std::move(faults().observer);
    faults() = FaultState{};
    faults().observer = std::move(keep);
}

int count(Op op) { return faults().counts[index_of(op)]; }

int count_all() { return faults().count_all; }

void on_operation(Observer observer) { faults().observer = std::move(observer); }


}  // namespace file_faults

// ---- names --------------------------------------------------------------------

std::string dir_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "./";
    return path.substr(0, slash + 1);
}

// ---- reading ------------------------------------------------------------------

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_symlink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::optional<FileEnd> file_end(const std::string& path, int* err) {
    if (const int e = checkpoint(Op::Read, path)) {
        set_err(err, e);
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        set_err(err, errno);
        if (errno == ENOENT) return FileEnd{};
        return std::nullopt;
    }
    struct stat st {};
    std::optional<FileEnd> end;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        end = FileEnd{static_cast<std::uint64_t>(st.st_size), -1};
        unsigned char last = 0;
        if (end->size > 0) {
            if (::pread(fd, &last, 1, st.st_size - 1) == 1) end->last = last;
            else end.reset();
        }
    }
    set_err(err, end ? 0 : S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    ::close(fd);
    return end;
}

bool can_write(const std::string& path, int* err) {
    // Asked as an opening for writing would be: a fault aimed at openings
    // (a read-only disk) answers here too.
    if (const int e = checkpoint(Op::Open, path)) {
        set_err(err, e);
        return false;
    }
    struct stat st {};
    const bool there = ::lstat(path.c_str(), &st) == 0;
    if (there && S_ISLNK(st.st_mode)) {
        set_err(err, ELOOP);
        return false;
    }
    const std::string which = there ? path : dir_of(path);
    if (::access(which.c_str(), W_OK) != 0) {
        set_err(err, errno);
        return false;
    }
    set_err(err, 0);
    return true;
}

bool make_dir(const std::string& path, int* err, bool exclusive) {
    if (const int e = checkpoint(Op::Open, path)) {
        set_err(err, e);
        errno = e;
        return false;
    }
    power_cut_hooks::before_change(path);
    if (::mkdir(path.c_str(), 0777) != 0 && (exclusive || errno != EEXIST)) {
        set_err(err, errno);
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        set_err(err, ENOTDIR);
        return false;
    }
    set_err(err, 0);
    return true;
}

std::optional<std::string> read_bounded(const std::string& path, std::size_t limit, int* err) {
    // One byte past the limit tells a file that fits from one that does not.
    const std::size_t probe = limit == static_cast<std::size_t>(-1) ? limit : limit + 1;
    auto bytes = read_file(path, probe, err);
    if (bytes && bytes->size() > limit) {
        set_err(err, EFBIG);
        errno = EFBIG;
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> read_file(const std::string& path, std::size_t limit, int* err) {
    if (const int e = checkpoint(Op::Read, path)) {
        set_err(err, e);
        errno = e;
        return std::nullopt;
    }
    // Only regular files are read: a directory, a pipe or a device in a data
    // file's place reads as a file that cannot be opened, and never blocks.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        set_err(err, errno);
        return std::nullopt;
    }
    std::string out;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        set_err(err, e);
        errno = e;
        return std::nullopt;
    }
    if (st.st_size > 0) {
        // Never more than a read's worth ahead of what is there: a sparse file
        // that claims terabytes must not make the reservation fail.
        constexpr unsigned long long kMaxReserve = 64ULL << 20;
        auto size = static_cast<unsigned long long>(st.st_size);
        if (size > limit) size = limit;
        if (size > kMaxReserve) size = kMaxReserve;
        out.reserve(static_cast<std::size_t>(size));
    }
    char buf[65536];
    while (out.size() < limit) {
        const std::size_t want = std::min(sizeof buf, limit - out.size());
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            set_err(err, e);
            errno = e;
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    set_err(err, 0);
    return out;
}

InFile::InFile(const std::string& path) {
    if (const int e = checkpoint(Op::Read, path)) {
        err_ = e;
        errno = e;
        return;
    }
    // Regular files only, and never blocking on the open (see read_file).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        err_ = errno;
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = err_;
        return;
    }
    fp_ = ::fdopen(fd, "rb");
    if (!fp_) {
        err_ = errno;
        ::close(fd);
    }
}

InFile::InFile(InFile&& other) noexcept
    : fp_(std::exchange(other.fp_, nullptr)), err_(other.err_) {}

InFile& InFile::operator=(InFile&& other) noexcept {
    if (this != &other) {
        close();
        fp_ = std::exchange(other.fp_, nullptr);
        err_ = other.err_;
    }
    return *this;
}

InFile::~InFile() { close(); }

int InFile::get() { return fp_ ? std::getc(fp_) : EOF; }

int InFile::peek() {
    if (!fp_) return EOF;
    const int c = std::getc(fp_);
    if (c != EOF) std::ungetc(c, fp_);
    return c;
}

void InFile::close() {
    if (fp_) std::fclose(fp_);
    fp_ = nullptr;
}

// ---- writing ------------------------------------------------------------------

OutFile OutFile::open(const std::string& path, Mode mode) {
    OutFile f;
    f.path_ = path;
    if (const int e = checkpoint(Op::Open, path)) {
        f.err_ = e;
        errno = e;
        return f;
    }
    // Read-write so that an append can look at the byte it follows; write-only
    // where reading is not allowed (a printer device). Never blocking on the
    // open (a pipe nobody reads fails instead of hanging), blocking writes after.
    // Never through a symbolic link (O_NOFOLLOW: ELOOP), and a new file only
    // where nothing stands (O_EXCL).
    const int how = mode == Mode::Truncate ? O_TRUNC
                    : mode == Mode::Append ? O_APPEND
                    : mode == Mode::Update ? 0
                                           : O_EXCL;
    const int base = (mode == Mode::Update ? 0 : O_CREAT) | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | how;
    power_cut_hooks::before_change(path);
    struct stat before {};
    const bool special = ::lstat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode) &&
                         !S_ISLNK(before.st_mode);
    int fd = special ? -1 : ::open(path.c_str(), base | O_RDWR, 0666);
    if (special || (fd < 0 && (errno == EACCES || errno == EPERM)))
        fd = ::open(path.c_str(), base | O_WRONLY, 0666);
    if (fd < 0) {
        f.err_ = errno;
        return f;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || (mode == Mode::Update && !S_ISREG(st.st_mode))) {
        f.err_ = S_ISDIR(st.st_mode) ? EISDIR : (mode == Mode::Update && !S_ISREG(st.st_mode)) ? EINVAL : errno;
        ::close(fd);
        errno = f.err_;
        return f;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    f.fd_ = fd;
    if (S_ISREG(st.st_mode)) {
        f.size_at_open_ = static_cast<long long>(st.st_size);
        unsigned char last = 0;
        if (f.size_at_open_ > 0 && ::pread(fd, &last, 1, static_cast<off_t>(f.size_at_open_ - 1)) == 1)
            f.last_byte_ = last;
    }
    return f;
}

OutFile::OutFile(OutFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      err_(other.err_),
      size_at_open_(other.size_at_open_),
      last_byte_(other.last_byte_),
      path_(std::move(other.path_)) {}

OutFile& OutFile::operator=(OutFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        err_ = other.err_;
        size_at_open_ = other.size_at_open_;
        last_byte_ = other.last_byte_;
        path_ = std::move(other.path_);
    }
    return *this;
}

OutFile::~OutFile() { close(); }

std::string OutFile::tail_at_open(std::size_t n) const {
    if (fd_ < 0 || size_at_open_ <= 0) return {};
    const long long want = std::min<long long>(static_cast<long long>(n), size_at_open_);
    std::string out(static_cast<std::size_t>(want), '\0');
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t r = ::pread(fd_, out.data() + got, out.size() - got,
                                  static_cast<off_t>(size_at_open_ - want) + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    out.resize(got);
    return out;
}

bool OutFile::write(std::string_view bytes) {
    if (fd_ < 0) return false;
    if (const int e = checkpoint(Op::Write, path_)) {
        err_ = e;
        errno = e;
        return false;
    }
    if (const int e = write_all(fd_, bytes)) {
        err_ = e;
        errno = e;
        return false;
    }
    return true;
}

std::optional<std::string> OutFile::read_at(long long offset, std::size_t n) {
    if (fd_ < 0) return std::nullopt;
    if (const int e = checkpoint(Op::Read, path_)) {
        err_ = errno = e;
        return std::nullopt;
    }
    std::string out(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd_, out.data() + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            err_ = errno;
            return std::nullopt;
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    if (got < n) return std::string{};
    return out;
}

bool OutFile::write_at(long long offset, std::string_view bytes) {
    if (fd_ < 0) return false;
    if (const int e = checkpoint(Op::Write, path_)) {
        err_ = errno = e;
        return false;
    }
    std::size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t w = ::pwrite(fd_, bytes.data() + put, bytes.size() - put,
                                   static_cast<off_t>(offset) + static_cast<off_t>(put));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            err_ = w < 0 ? errno : EIO;
            return false;
        }
        put += static_cast<std::size_t>(w);
    }
    return true;
}

bool OutFile::sync() {
    if (fd_ < 0) return false;
    if (const int e = checkpoint(Op::Flush, path_)) {
        err_ = e;
        errno = e;
        return false;
    }
    if (::fsync(fd_) != 0) {
        err_ = errno;
        return false;
    }
    power_cut_hooks::synced_fd(fd_);
    return true;
}

bool OutFile::sync_data() {
    if (fd_ < 0) return false;
    if (const int e = checkpoint(Op::Flush, path_)) {
        err_ = errno = e;
        return false;
    }
    if (::fdatasync(fd_) != 0) {
        err_ = errno;
        return false;
    }
    power_cut_hooks::synced_fd(fd_);
    return true;
}

bool OutFile::set_size(long long size) {
    if (fd_ < 0) return false;
    if (const int e = checkpoint(Op::Truncate, path_)) {
        err_ = errno = e;
        return false;
    }
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        err_ = errno;
        return false;
    }
    return true;
}

bool OutFile::rollback() {
    if (fd_ < 0) return false;
    if (const int e = checkpoint(Op::Truncate, path_)) {
        err_ = e;
        errno = e;
        return false;
    }
    if (::ftruncate(fd_, static_cast<off_t>(size_at_open_)) != 0) {
        err_ = errno;
        return false;
    }
    return true;
}

bool OutFile::close() {
    if (fd_ < 0) return true;
    const int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0 && errno != EINTR) {
        err_ = errno;
        return false;
    }
    return true;
}

bool rename_file(const std::string& from, const std::string& to, int* err) {
    if (const int e = checkpoint(Op::Rename, from)) {
        set_err(err, e);
        errno = e;
        return false;
    }
    power_cut_hooks::before_change(from);
    power_cut_hooks::before_change(to);
    power_cut_hooks::before_release(to);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        set_err(err, errno);
        return false;
    }
    set_err(err, 0);
    return true;
}

bool exchange_files(const std::string& a, const std::string& b, int* err) {
    // Told as an operation on `b`: the file whose content changes (the
    // spare's swap in the change journal).
    if (const int e = checkpoint(Op::Rename, b)) {
        set_err(err, e);
        errno = e;
        return false;
    }
    power_cut_hooks::before_change(a);
    power_cut_hooks::before_change(b);
    const bool ok = ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
    set_err(err, ok ? 0 : errno);
    return ok;
}

bool remove_file(const std::string& path, int* err) {
    if (const int e = checkpoint(Op::Remove, path)) {
        set_err(err, e);
        errno = e;
        return false;
    }
    power_cut_hooks::before_change(path);
    power_cut_hooks::before_release(path);
    if (::unlink(path.c_str()) != 0) {
        set_err(err, errno);
        return false;
    }
    set_err(err, 0);
    return true;
}

bool remove_dir(const std::string& path, int* err) {
    if (const int e = checkpoint(Op::Remove, path)) {
        set_err(err, e);
        errno = e;
        return false;
    }
    power_cut_hooks::before_change(path);
    if (::rmdir(path.c_str()) != 0 && errno != ENOENT) {
        set_err(err, errno);
        return false;
    }
    set_err(err, 0);
    return true;
}

bool sync_tree(const std::string& dir, int* err) {
    if (const int e = checkpoint(Op::Flush, dir)) {
        set_err(err, e);
        errno = e;
        return false;
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        set_err(err, errno);
        return false;
    }
    const int rc = ::syncfs(fd);
    const int e = rc == 0 ? 0 : errno;
    ::close(fd);
    if (rc == 0) power_cut_hooks::synced_everything();
    set_err(err, e);
    errno = e;
    return rc == 0;
}

bool sync_dir(const std::string& dir, int* err) {
    if (const int e = checkpoint(Op::Flush, dir)) {
        set_err(err, e);
        errno = e;
        return false;
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        set_err(err, errno);
        return false;
    }
    const int rc = ::fsync(fd);
    const int e = rc == 0 ? 0 : errno;
    ::close(fd);
    if (rc == 0) power_cut_hooks::synced_dir(dir);
    set_err(err, e);
    return rc == 0;
}

bool sync_file(const std::string& path, int* err) {
    if (const int e = checkpoint(Op::Flush, path)) {
        set_err(err, e);
        errno = e;
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        set_err(err, errno == ENOENT ? 0 : errno);
        return errno == ENOENT;
    }
    const int rc = ::fsync(fd);
    const int e = rc == 0 ? 0 : errno;
    if (rc == 0) power_cut_hooks::synced_fd(fd);
    ::close(fd);
    set_err(err, e);
    return rc == 0;
}

bool write_in_place(const std::string& path, long long offset, std::string_view bytes, long long size, int* err,
                    bool past_the_end, bool* changed) {
    if (changed) *changed = false;
    // Straight system calls: this is the whole of a journalled write, and the
    // few calls it takes are most of its cost.
    if (const int e = checkpoint(Op::Open, path)) {
        set_err(err, e);
        errno = e;
        return false;
    }
    power_cut_hooks::before_change(path);
    const bool was_there = exists(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        set_err(err, errno);
        return false;
    }
    if (changed && !was_there) *changed = true;   // made just now, empty
    struct stat st {};
    int e = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EINVAL : st.st_nlink > 1 ? EMLINK : 0;
    // No hole, before the bytes or after them: a write names only bytes it
    // holds and bytes the file has (a crafted offset must not make a
    // terabyte of sparse file).
    const long long end = offset + static_cast<long long>(bytes.size());
    if (e == 0 && (offset < 0 || size < 0 ||
                   (!past_the_end && (offset > static_cast<long long>(st.st_size) ||
                                      size > std::max(end, static_cast<long long>(st.st_size))))))
        e = ERANGE;
    if (e == 0) e = checkpoint(Op::Write, path);
    if (e == 0 && changed && !bytes.empty()) *changed = true;
    for (std::size_t put = 0; e == 0 && put < bytes.size();) {
        const ssize_t w = ::pwrite(fd, bytes.data() + put, bytes.size() - put,
                                   static_cast<off_t>(offset) + static_cast<off_t>(put));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) e = w < 0 ? errno : EIO;
        else put += static_cast<std::size_t>(w);
    }
    const long long reached = std::max(static_cast<long long>(st.st_size), offset + static_cast<long long>(bytes.size()));
    if (e == 0 && reached != size) {
        e = checkpoint(Op::Truncate, path);
        if (e == 0 && changed) *changed = true;
        if (e == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) e = errno;
    }
    ::close(fd);
    set_err(err, e);
    errno = e;
    return e == 0;
}

// ---- whole-file replacement -----------------------------------------------------

AtomicFile::AtomicFile(const std::string& target, const std::string& temp)
    : target_(target), temp_(temp.empty() ? target + ".tmp" : temp) {
    if (is_symlink(target_)) {
        // Renaming over it would put the league file where the link stood and
        // leave whatever it pointed at; refused, untouched, as a file that
        // cannot be written.
        err_ = ELOOP;
        return;
    }
    out_ = OutFile::open(temp_, OutFile::Mode::CreateNew);
    struct stat st {};
    if (!out_.ok() && out_.error() == EEXIST && ::lstat(temp_.c_str(), &st) == 0 &&
        (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && remove_file(temp_)) {
        // A temporary a crash left (or a link planted under its name: deleting
        // the link leaves whatever it points at alone) makes way.
        out_ = OutFile::open(temp_, OutFile::Mode::CreateNew);
    }
    // Still taken (anything else, or made again in between): it is left
    // alone and a name of our own is taken.
    static unsigned serial = 0;
    for (int tries = 0; !out_.ok() && out_.error() == EEXIST && tries < 100; ++tries) {
        temp_ = target_ + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp";
        out_ = OutFile::open(temp_, OutFile::Mode::CreateNew);
    }
    ok_ = created_ = out_.ok();
    if (!ok_) err_ = out_.error();
}

AtomicFile::~AtomicFile() {
    if (!done_) abort();
}

bool AtomicFile::write(std::string_view bytes) {
    if (!ok_) return false;
    if (!out_.write(bytes)) {
        ok_ = false;
        err_ = out_.error();
        return false;
    }
    return true;
}

bool AtomicFile::commit() {
    if (done_) return ok_;
    if (!ok_) {
        abort();
        return false;
    }
    bool good = out_.sync();
    if (good) good = out_.close();
    if (!good) err_ = out_.error();
    if (!put_in_place(good)) return false;
    int e = 0;
    durable_ = sync_dir(dir_of(target_), &e);
    if (!durable_) err_ = e;
    return true;
}

bool AtomicFile::put_in_place(bool good) {
    if (good) {
        int e = 0;
        good = rename_file(temp_, target_, &e);
        if (!good) err_ = e;
    }
    if (!good) {
        ok_ = false;
        abort();
        return false;
    }
    done_ = true;
    return true;
}

bool AtomicFile::commit_unsynced() {
    if (done_) return ok_;
    bool good = ok_ && out_.close();
    if (ok_ && !good) err_ = out_.error();
    // The two names swapped, then the old version deleted: renaming over a
    // file makes ext4 start writing the new one out there and then (to spare
    // programs that never sync), five times the cost of the swap; here the
    // caller's journal makes it durable.
    // (No target yet: the swap fails and the plain rename makes it. A link
    // in the target's place was refused when this object was made.)
    bool swapped = false;
    if (good) {
        int e = 0;
        swapped = exchange_files(temp_, target_, &e);
        if (!swapped && e != ENOENT) {
            err_ = e;
            good = false;
        }
    }
    if (swapped) {
        done_ = true;
        remove_file(temp_);   // a leftover under the temporary's name is cleared by the next one
        return true;
    }
    return put_in_place(good);
}

void AtomicFile::abort() {
    if (done_) return;
    done_ = true;
    out_.close();
    // Only a temporary this object created is removed: one it could not open
    // was never its own.
    if (created_) remove_file(temp_);
    ok_ = false;
}

bool replace_file(const std::string& target, std::string_view bytes, int* err) {
    AtomicFile f(target);
    const bool good = f.write(bytes) && f.commit();
    if (!good) f.abort();
    set_err(err, good ? 0 : f.error());
    return good;
}

}  // namespace file_io
