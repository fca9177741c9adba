// One record of a master file changed where it stands, under a small journal,
// so that a card or a status change costs the same in a league of 100 players
// as in one of 32,767: the file keeps its layout byte for byte (what a whole
// rewrite would have written), and only the changed 50 bytes are written.
//
// The journal (FRLRECRD.JNL beside the file) is written whole and synced
// before the record is touched, and removed once the record is on disk; its
// text, readable by a person after a crash:
//   FRL record update
//   <file's name>
//   <offset> <file's size>
//   <old bytes, hex>
//   <new bytes, hex>
//   END
// every line ending in CR LF. A crash before the journal is whole leaves the
// file as it was and a journal that is not whole (discarded); a crash after it
// leaves a journal that the next update, or the start-up, replays: the record
// is written again (the same bytes, so twice does no harm) and the journal
// removed. The file is touched only where it holds the old or the new bytes at
// the recorded size: a file changed since is left alone.
#pragma once

#include <string>
#include <string_view>

enum class RecordUpdate {
    Written,    // the new bytes are on disk
    Mismatch,   // the file is not as expected (another size, other bytes there):
                // nothing was written; the caller rewrites the whole file
    Failed,     // a file could not be read or written: the old bytes stand
};

// Writes `new_bytes` over `old_bytes` at `offset` of the file at `path`, which
// must be `file_size` bytes long, journalled in `journal`. A journal left by
// an earlier update is finished first. An empty `journal`: the caller's own
// record of the change (the change log's entry, which holds the old bytes and
// puts them back should the change be cut short) is the journal, and the
// record is only written and synced.
RecordUpdate UpdateRecordInPlace(const std::string& path, long long offset, std::string_view old_bytes,
                                 std::string_view new_bytes, long long file_size, const std::string& journal);

// Finishes what a crash left in `journal` (see above). True when nothing is
// left to finish (also when there is no journal); false when a file could not
// be read or written, the journal then kept for next time.
bool FinishRecordUpdate(const std::string& journal);
