// A record of a master file written in place under its own small journal:
// how an earlier version of the program stored a card or a status change.
// Nothing writes that journal now (every change goes through the change door,
// data/change_door.h); what one left beside the file is finished once by the
// recovery (data/recovery.h).
//
// The journal (FRLRECRD.JNL beside the file), every line ending in CR LF:
//   FRL record update
//   <file's name>
//   <offset> <file's size>
//   <old bytes, hex>
//   <new bytes, hex>
//   END
// A journal not written whole is discarded: the record was never touched.
// A whole one is replayed: the new bytes are written where the file, at the
// recorded size, holds the old bytes or the new ones (the same bytes again
// do no harm), and the journal removed; a file changed since is left alone.
#pragma once

#include <string>

// Finishes what a crash left in `journal` (see above). True when nothing is
// left to finish (also when there is no journal); false when a file could not
// be read or written, the journal then kept for next time.
bool FinishRecordUpdate(const std::string& journal);
