// One copy of the program per data directory. Each copy rewrites whole master
// files from its own memory, so two copies on one directory would silently undo
// each other's work. The copy that uses a directory holds an advisory lock on
// it (flock on the directory itself, so nothing is left on disk; a lock file
// ".fairlog.lock" in the directory where the file system cannot lock a
// directory) for as long as it uses it; the lock goes with the process, so a
// crash or a kill never leaves a directory locked.
//
// Start-up:    if (dir_lock_acquire(settings.datafilepath) == DirLock::InUse) ...end...
// Data path:   if (!dir_lock_switch(newpath)) ...keep the old path...
#pragma once

#include <string>

enum class DirLock {
    Held,     // this copy now holds the directory
    InUse,    // another copy holds it: nothing was changed
    NoLock,   // it could not be locked at all (no such directory, a file system
              // without locks, a read-only medium): nobody holds it, and
              // nobody could tell if somebody did
};

// The message a copy shows when its directory is in use.
inline constexpr const char* kDataInUseAtStart = "Another copy of Fairlog is using this data directory";
inline constexpr const char* kDataNotLockable = "Cannot lock the data directory - Fairlog cannot start";
inline constexpr const char* kDataInUseOnSwitch = "That directory is in use by another copy of Fairlog";

// Takes the lock on `dir` (a path ending in '/', or any directory name) and,
// when that worked, lets go of the lock held before (if any). InUse and NoLock
// leave the lock held before as it was.
DirLock dir_lock_acquire(const std::string& dir);
// Lets go of the lock this copy holds (nothing when it holds none).
void dir_lock_release();
// The directory this copy holds locked, as given to dir_lock_acquire ("" when none).
const std::string& dir_lock_held();
// True when `dir` names no directory at all (nothing there to keep safe).
bool dir_lock_no_directory(const std::string& dir);
// Whether another process holds `dir` locked now. Takes nothing.
bool dir_lock_in_use(const std::string& dir);

// ---- a lock on a directory of another kind ---------------------------------------
// An exclusive lock on `dir` itself (a site being written, say), apart from the
// league's: held while the returned descriptor stays open, and given up by
// dir_hold_release or the process's end. -1 when another process holds it
// (`busy`) or it cannot be locked.
int dir_hold(const std::string& dir, bool& busy);
void dir_hold_release(int fd);

// For the data-path dialog: true when the program may move to `newdir`: its
// lock is held there now, or none could be had there (nobody holds it), and the
// old directory's lock has been let go either way (the same directory again
// keeps it). False when another copy uses it (the caller says
// kDataInUseOnSwitch): the old directory's lock is still held.
bool dir_lock_switch(const std::string& newdir);
