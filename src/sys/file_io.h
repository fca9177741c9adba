// The one door to the disk for every file the program writes, and the few
// reads around them. Writes, syncs, renames and deletes all pass through here,
// so tests can make any one of them fail the way a full disk, a failing disk or
// a read-only directory would (see file_faults below), and so that whole-file
// rewrites are done one safe way everywhere (replace_file, AtomicFile).
//
// Nothing here shows a message: every call returns whether it worked and, on
// failure, the errno. Callers decide what the user is told.
//
// Typical uses:
//
//   // A whole file, rewritten so that a crash leaves the old one or the new one:
//   if (!file_io::replace_file(settings.setuppath, line)) Error(...);
//
//   // The same, written piece by piece (a progress window between pieces):
//   file_io::AtomicFile out(path);
//   if (!out.ok()) { ...; return; }              // could not even start
//   for (...) if (!out.write(bytes)) break;       // stops at the first failure
//   if (!out.commit()) { ...; }                   // old file untouched on failure
//
//   // Appending a line:
//   file_io::OutFile f = file_io::OutFile::open(path, file_io::OutFile::Mode::Append);
//   if (!f.ok() || !f.write(line) || !f.sync()) { f.rollback(); ... }
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace file_io {

// The kinds of operation that can be made to fail.
enum class Op {
    Open,     // opening a file for writing or appending (a temporary file too)
    Write,    // one OutFile::write / AtomicFile::write call
    Flush,    // fsync of a file (and of a directory after a rename)
    Rename,   // rename_file, and the rename inside AtomicFile::commit
    Remove,   // remove_file (and the deletion of a temporary file)
    Truncate, // OutFile::rollback, cutting a file back after a failed append
    Read,     // opening a file for reading (read_file, InFile)
};

// ---- fault injection, for tests ------------------------------------------
// Faults are armed by kind and counted from the moment they are armed. An armed
// operation fails before it touches the disk and leaves errno set to the chosen
// error. Counting and faults are per process (a forked child keeps its own).
namespace file_faults {

// The next operation of kind `op` fails with `err` (ENOSPC, EIO, EACCES, ...).
void fail_next(Op op, int err);
// The n-th operation of kind `op` from now (1 = the next one) fails with `err`.
void fail_nth(Op op, int n, int err);
// The n-th operation of any kind from now fails with `err`.
void fail_nth_any(int n, int err);
// Every operation of kind `op` from now on fails with `err` until clear():
// a disk that stays full.
void fail_always(Op op, int err);
// Disarms every fault and sets every count back to 0.
void clear();
// Operations of kind `op` (or of any kind) attempted since the last clear().
int count(Op op);
int count_all();
// Called before every operation with its kind and path (a crash test calls
// _exit in here to stop the program at that exact point). Empty to remove.
using Observer = std::function<void(Op, const std::string& path)>;
void on_operation(Observer observer);

// ---- power cuts ----
// A kill keeps the system's page cache: every write made before it is there
// for the next process, synced or not. A power cut does not. With tracking on,
// the seam notes, for every file and name the program touches from then on,
// what a power cut would leave: each name as its directory was last synced
// (a rename, a new file or a deletion whose directory was not synced since is
// undone) holding its file's content as last synced (fsync or fdatasync; a file
// new since and never synced is empty). What was there before tracking began
// counts as on the disk. power_cut() then puts every touched file and name
// back that way, with plain system calls, and the caller ends the process:
// the next process finds what a machine that lost its power would.
void track_power_cuts(bool on);
void power_cut();

}  // namespace file_faults

// ---- names -------------------------------------------------------------------
// The directory part of a path ("./" for a bare name); always ends in '/'.
std::string dir_of(const std::string& path);

// ---- reading -------------------------------------------------------------------
// True when `path` names a regular file (or a link to one).
bool exists(const std::string& path);
// True when `path` itself is a symbolic link (whatever it points at, if anything).
// The program never writes through one: a link planted under a data file's or a
// temporary file's name would carry league data out of the directory.
bool is_symlink(const std::string& path);
// The end of a regular file, for an append that must know what it follows:
// its size and last byte (-1: empty). Size 0 and -1 when there is no file.
// Empty when the name is something else (a link, a directory) or unreadable;
// *err says why.
struct FileEnd {
    std::uint64_t size = 0;
    int last = -1;
};
std::optional<FileEnd> file_end(const std::string& path, int* err = nullptr);
// Whether the program may write `path`: the file when it is there, else its
// directory (where it would be created). Counted as an Op::Open. *err says
// why not.
bool can_write(const std::string& path, int* err = nullptr);
// A directory made (Op::Open); true when it is there now (made, or there
// already as a directory and not a link). `exclusive`: only when this call
// made it (one already there fails with EEXIST), for a name of one's own.
bool make_dir(const std::string& path, int* err = nullptr, bool exclusive = false);
// The empty directory `path` removed (Op::Remove); true when it is gone
// (removed now, or not there).
bool remove_dir(const std::string& path, int* err = nullptr);

// The whole file, at most `limit` bytes of it (the rest is not read). Empty
// optional when it cannot be opened or read, or is not a regular file (a
// directory, a pipe); *err then holds the errno.
std::optional<std::string> read_file(const std::string& path,
                                     std::size_t limit = static_cast<std::size_t>(-1),
                                     int* err = nullptr);

// The whole file when it holds at most `limit` bytes. Empty optional when it
// cannot be read (as read_file) and also when it is larger: *err is EFBIG then,
// and nothing past the limit was read, so a huge or sparse file costs nothing.
std::optional<std::string> read_bounded(const std::string& path, std::size_t limit, int* err = nullptr);

// A file open for reading through stdio, for readers that scan as they go.
// Closed when destroyed.
class InFile {
public:
    InFile() = default;
    // Opens `path` for binary reading (Op::Read); check ok(). Only a regular
    // file opens.
    explicit InFile(const std::string& path);
    InFile(InFile&& other) noexcept;
    InFile& operator=(InFile&& other) noexcept;
    InFile(const InFile&) = delete;
    InFile& operator=(const InFile&) = delete;
    ~InFile();

    bool ok() const { return fp_ != nullptr; }
    int error() const { return err_; }
    // The stream itself (null when not open).
    std::FILE* stream() const { return fp_; }
    // Next byte, or EOF at the end or on a read error.
    int get();
    // Next byte without taking it.
    int peek();
    void close();

private:
    std::FILE* fp_ = nullptr;
    int err_ = 0;
};

// ---- writing -------------------------------------------------------------------
// A file open for writing. Moves, never copies; closed when destroyed. A
// directory is refused; a device or a pipe opens (a printer) but has no size,
// no last byte and no rollback.
class OutFile {
public:
    enum class Mode {
        Truncate,   // created when absent, emptied when present
        Append,     // created when absent, written at its end
        CreateNew,  // created, and only when nothing at all has that name
        Update,     // a regular file that is there, written where write_at says
    };
    // Every mode refuses a symbolic link in the file's place (ELOOP): nothing
    // is ever written through one.
    OutFile() = default;
    // Opens (Op::Open). Check ok() / error().
    static OutFile open(const std::string& path, Mode mode);
    OutFile(OutFile&& other) noexcept;
    OutFile& operator=(OutFile&& other) noexcept;
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;
    ~OutFile();

    bool ok() const { return fd_ >= 0; }
    // errno of the last failure (0 when none).
    int error() const { return err_; }
    const std::string& path() const { return path_; }
    // Size of the file when it was opened (where an append began).
    long long size_at_open() const { return size_at_open_; }
    // The byte just before the end when opened, or -1 when the file was empty.
    int last_byte_at_open() const { return last_byte_; }
    // Up to the last n bytes the file held when opened (what an append follows).
    std::string tail_at_open(std::size_t n) const;

    // Writes all of `bytes` (Op::Write). False on any failure, even partial.
    bool write(std::string_view bytes);
    // In-place work on an Update file: `n` bytes from `offset` (Op::Read; empty
    // when the file holds fewer), and all of `bytes` written at `offset`
    // (Op::Write), the file's size unchanged when they fit inside it.
    std::optional<std::string> read_at(long long offset, std::size_t n);
    bool write_at(long long offset, std::string_view bytes);
    // Forces what was written onto the disk (Op::Flush).
    bool sync();
    // The same for the bytes alone (fdatasync, Op::Flush): in a file whose
    // size stays the same, no metadata need reach the disk, which makes this
    // the cheapest durable write there is.
    bool sync_data();
    // Makes the file `size` bytes long (Op::Truncate).
    bool set_size(long long size);
    // Cuts the file back to its size at open (Op::Truncate), undoing a failed or
    // unwanted append; true when the file is as it was.
    bool rollback();
    // Closes; false when the system reports an error on close.
    bool close();

private:
    int fd_ = -1;
    int err_ = 0;
    long long size_at_open_ = 0;
    int last_byte_ = -1;
    std::string path_;
};

// Renames (Op::Rename), replacing `to` when it exists.
bool rename_file(const std::string& from, const std::string& to, int* err = nullptr);
// Swaps two names on one file system (Op::Rename): each names what the other
// did, in one step no reader can see half of. False when either is missing.
bool exchange_files(const std::string& a, const std::string& b, int* err = nullptr);
// Deletes a file (Op::Remove). False when it could not be deleted, also when
// there was none (then *err is ENOENT).
bool remove_file(const std::string& path, int* err = nullptr);
// Forces the directory's entries (renames, new files) onto the disk (Op::Flush).
bool sync_dir(const std::string& dir, int* err = nullptr);
// Forces everything written on the file system `dir` is on onto the disk in
// one step (syncfs; Op::Flush): a tree of thousands of new files made durable
// without a sync of each.
bool sync_tree(const std::string& dir, int* err = nullptr);
// Forces a regular file's bytes onto the disk, by its name (Op::Flush). A file
// that is not there needs nothing: true.
bool sync_file(const std::string& path, int* err = nullptr);
// `bytes` written at `offset` of `path` (created when absent, never through a
// link), which is then `size` bytes long: Op::Open, Op::Write and, when the
// size must change, Op::Truncate. Not synced: for writes a journal already
// holds (data/change_journal.h), which makes them durable. Refused, with
// nothing written: a file with another name linked to it (EMLINK: the write
// would change that one too), and, unless `past_the_end` allows it (a journal
// made again over files that later writes left shorter, whose own later writes
// fill what this leaves), a write that would leave a hole: an offset past the
// end, or a size past both the end and the bytes (ERANGE).
// `*changed` says whether the file may have changed when it fails (false: it
// failed before its first byte or size was touched).
bool write_in_place(const std::string& path, long long offset, std::string_view bytes, long long size,
                    int* err = nullptr, bool past_the_end = false, bool* changed = nullptr);

// ---- whole-file replacement ----------------------------------------------------
// A new version of `target`, built in a temporary file in the same directory
// and put in place by commit(): until commit succeeds the old file is untouched,
// after it the new one is complete and on disk. A crash at any instant leaves
// the old file or the new one, and at most a stray temporary file, which the
// next AtomicFile for the same target (or the start-up) clears away. The
// temporary is always a new file of its own, created exclusively and never
// through a link: target + ".tmp" (a file or a link left under that name is
// deleted first, never what a link points at), else, when the name cannot be
// had, target + ".<pid>-<n>.tmp". A target that is a symbolic link is refused
// (ELOOP) and left as it is. Destroying an AtomicFile that was not committed
// deletes its temporary file.
class AtomicFile {
public:
    // Starts a new version of `target` in `temp` (default: a free name as above).
    // The temporary file is created empty (Op::Open); check ok().
    explicit AtomicFile(const std::string& target, const std::string& temp = {});
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // True while every step so far has worked.
    bool ok() const { return ok_; }
    // errno of the first failure (0 when none).
    int error() const { return err_; }
    const std::string& target() const { return target_; }
    const std::string& temp() const { return temp_; }

    // Appends to the new version (Op::Write). False once anything has failed.
    bool write(std::string_view bytes);
    // Syncs the new version (Op::Flush), closes it, renames it over the target
    // (Op::Rename) and syncs the directory (Op::Flush). True when the new
    // version is the file now. On failure the temporary file is deleted and the
    // target is as it was. A failed directory sync is not reported: by then the
    // rename has made the new version the file, and saying otherwise would lie.
    bool commit();
    // After commit: whether the directory's sync worked too, so that the new
    // name is on the disk (a caller that will rely on the file after a power
    // cut must know).
    bool durable() const { return durable_; }
    // The same without either sync: the new version replaces the old at once
    // for every reader, whole, but reaches the disk whenever the system writes
    // it. Only for contents a synced journal holds.
    bool commit_unsynced();
    // Gives up: deletes the temporary file; the target is as it was.
    void abort();

private:
    // The temporary renamed over the target when `good`; on failure (or not
    // `good`) the temporary is deleted. True when the new version is the file.
    bool put_in_place(bool good);
    std::string target_;
    std::string temp_;
    OutFile out_;
    bool ok_ = false;
    bool created_ = false;
    bool done_ = false;
    bool durable_ = false;
    int err_ = 0;
};

// Writes `bytes` as the whole new content of `target` through an AtomicFile.
// True when the new content is in place; false leaves the old file as it was.
bool replace_file(const std::string& target, std::string_view bytes, int* err = nullptr);

}  // namespace file_io
