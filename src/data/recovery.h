// The one recovery: what a crash, a kill or a power cut left in a data
// directory is settled here, the same way in every process, before anything
// else is read. The change door (data/change_door.h) runs it when it opens a
// league, under the directory's lock. It is idempotent: run twice, the second
// run finds nothing to do.
//
// In order:
//   1. temporaries of whole-file rewrites (data/leftovers.h) and of the log
//      folder are deleted; a FRLBACK.TMP that is a PC copy's renamed score
//      file is kept aside (a note says where);
//   2. the change journal's records after its last checkpoint are made again
//      (data/change_journal.h), unless the files show the journal is not the
//      one they were made from (an older copy put back): then it is set aside,
//      with a note, and nothing of it is made;
//   3. what an earlier version of the program left, each finished or put back
//      once: a record written in place (FRLRECRD.JNL, data/record_update.h),
//      an import (FRLIMPRT.TMP, data/import_record.h), a change pending in an
//      entry file of its own (.PEN, rolled back from its images), a deletion
//      (FRLDEL.TMP, data/player_delete.h) and an archive step (FRLBACK.TMP,
//      data/archive_step.h);
//   4. a checkpoint: the files as they now stand are durable.
#pragma once

#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/change_log.h"

namespace door {

// Recovers the league at `places` into `journal` (loaded by it). `notes` gets
// a line for each thing the user should be told. False, with *err, when
// something could not be finished: what is left stays for the next opening.
bool recover(const changelog::Places& places, changelog::Journal& journal, std::vector<std::string>& notes,
             int* err = nullptr);

}  // namespace door
