// An import as an earlier version of fairlog-import made it: every new file
// written beside its target as "<target>.imp", then the record FRLIMPRT.TMP
// naming each target with the size and check sum of the file it replaces and
// of its new version (and the change log's entry, "log N"), then the renames.
// Nothing writes that record now (an import is one change through the change
// door, data/change_door.h); what one left is finished once by the recovery
// (data/recovery.h): from the record on, the import counted as done.
#pragma once

#include <string>
#include <vector>

#include "data/change_log.h"

// Finishes what a cut-short import left in `datadir`, or deletes its stray
// ".imp" files when it left no record: a target still as the record says it
// was gets its new version, one already new is left, one changed since is
// left as it is (its new version dropped, with a line in `notes`); the
// change log's entry the record names is then marked done. False when the
// record could not be carried out (it is kept for next time); `error` says why.
bool FinishImportRecord(const std::string& datadir, std::vector<std::string>& notes, std::string& error,
                        const changelog::Places& places);
