// Putting an import's new files in place so that a kill at any instant leaves
// the league's old files or its new ones, never some of each.
//
// Renaming one file over another is the only step the file system makes whole,
// and an import may change many files (a card for each of fifty players is
// fifty score files), so the files are first all written, then the change is
// recorded, then carried out:
//   1. every new file is written whole beside its target as "<target>.imp"
//      (master files by the program's SaveMembers/SaveCourses, score files by
//      file_io's atomic replace), each synced;
//   2. FRLIMPRT.TMP is written, in one piece and synced (file_io::replace_file):
//      each target's name with the size and checksum of the file it replaces
//      (or "none") and of its new version. From here on the import counts as
//      done;
//   3. each "<target>.imp" is renamed over its target, score files first in
//      the order the member list names their players, the master files last,
//      and the directory synced;
//   4. FRLIMPRT.TMP is deleted.
// A kill before 2 leaves the old files and some stray ".imp" files, which the
// next import deletes. A kill after 2 leaves a record that the next
// fairlog-import (of any table, with or without --apply, whenever it can take
// the directory's lock) finishes first: a target still as the record says it
// was gets its new version; one already new is left; one changed since by
// somebody else is left as it is, and its new version dropped, with a word
// (the record does not fit it any more, and writing over it would lose that
// change). The master files go last so that a program that reads the
// directory while step 3 is cut short (the record not yet finished) sees at
// worst cards without the new lists, never a new list naming files that are
// not there yet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/change_log.h"

namespace importer {

// One file of the import: its name in the data directory and how its new
// version is written to a path (true when it is there, whole and synced).
struct NewFile {
    std::string name;        // "FRLMEMBR.DAT", "12.DAT", "12B.DAT"
    std::string bytes;       // the new version's bytes, as `write` writes them
    std::function<bool(const std::string& path, int* err)> write;
};

inline constexpr const char* kImportRecordName = "FRLIMPRT.TMP";

// Through the change log: the import is one change of the league's log, its
// entry (the before-image of every file it touches) written before step 1 and
// marked done after step 4, so that Undo takes the whole import back. The
// record names the entry ("log N"): a record whose entry is gone was put back
// by Fairlog's start-up (which rolls back a change left pending), and is then
// dropped with its new files rather than finished; one whose entry is pending
// is finished and the entry marked done. An import the log cannot take goes
// ahead unlogged, as every change of the program does.
//
// Steps 1 to 4 for `files` in `datadir` (ending in '/'), in the order given,
// logged as `description` at `when` in the log of `places`. False with
// `error` set when a step before 2 failed: everything written so far has been
// deleted, the log entry dropped, and the old files stand. A failure after 2
// is reported too; the record is then left for the next run to finish.
bool CommitFiles(const std::string& datadir, const std::vector<NewFile>& files, std::string& error,
                 const changelog::Places& places, const std::string& description, const std::string& when);

// Finishes what a cut-short CommitFiles left (see above), or deletes its stray
// ".imp" files when it left no record. `notes` gets one line per file that
// was finished or left alone. False when the record could not be carried out
// (it is kept for next time); `error` says why.
bool FinishCommit(const std::string& datadir, std::vector<std::string>& notes, std::string& error,
                  const changelog::Places& places);

}  // namespace importer
