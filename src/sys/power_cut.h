// What a power cut would leave of the files the program touches: the fault
// seam's second way to stop a test's program (file_io.h, file_faults). The
// hooks are called by file_io around every operation that changes the disk;
// they do nothing unless a test turned tracking on.
#pragma once

#include <string>

namespace file_io::power_cut_hooks {

// Before anything changes what `path` names or holds: its name and content
// as they stand are noted, once, as what the disk has.
void before_change(const std::string& path);
// Before the file `path` names loses that name for good (deleted, or renamed
// over): a name the disk still has on it keeps its content, whatever file
// later takes the same inode number.
void before_release(const std::string& path);
// After a successful fsync or fdatasync of `fd`: its content is on the disk.
void synced_fd(int fd);
// After a successful sync of the directory `dir`: every name in it is on the
// disk as it stands.
void synced_dir(const std::string& dir);
// After a successful sync of the whole file system: every name and every
// file's content is on the disk as it stands.
void synced_everything();

}  // namespace file_io::power_cut_hooks
