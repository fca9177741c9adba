// The change log's journal: a small change (a score card, a status change)
// made durable with one sync of a file that never changes size.
//
// The journal is FRLLOG/JOURNAL.WAL, 1 MiB of zeros when made, filled front
// to back with records. A quick change is one record holding its log entry
// (the before-images Undo puts back, data/change_log.h) and its writes (the
// bytes each file gets); the record is written and synced (fdatasync: the
// file's size stays, so only its bytes go to the disk), and only then are the
// writes made, without syncs of their own. A crash before the record is whole
// leaves the files untouched and a record that does not check (ignored); a
// crash after it leaves writes that the next start-up makes again from the
// record (every write names its bytes, offset and the file's size after, so
// making it twice does no harm).
//
// A checkpoint makes the writes durable (every file written since the last
// one synced, and the directory) and then appends a checkpoint record: the
// records before it are never made again. Every change that is not quick
// checkpoints first (changelog::open_entry does), so a write made outside the
// journal is never undone by a replay of an older record. A full journal is
// checkpointed and kept in the log folder under the numbers of its entries
// ("<first>-<last>.WAL"), and a new one is made: the log lists the entries of
// every journal file as it lists its own files.
//
// Records: "FRLJ", its kind, the entry's number, the lengths of the entry and
// of the writes, a check sum over all of it, then the entry (encode_entry) and
// the writes, each "write <name> <offset> <size> <whole> <length>\n<bytes>\n".
// A void record takes back a change record whose writes could not all be
// made (its files were put back from its images first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/change_log.h"

namespace changelog {

inline constexpr const char* kJournalName = "JOURNAL.WAL";
// The file a whole new content is written into before it is swapped in by
// name; it then holds what the file held before (change_journal.cpp).
inline constexpr const char* kSpareName = "SPARE.DAT";
inline constexpr std::size_t kJournalBytes = std::size_t{1} << 20;

// What a quick change writes to one league file: `bytes` at `offset`, the
// file `size` bytes long after; `whole`: the bytes are the file's whole new
// content, written beside it and renamed over it (a reader never sees half);
// `remove`: the file is deleted (offset, size and bytes unused).
struct Write {
    std::string name;
    std::uint64_t offset = 0;
    std::string bytes;
    std::uint64_t size = 0;
    bool whole = false;
    bool remove = false;
    bool operator==(const Write&) const = default;
};

// ---- records (pure) ----------------------------------------------------------------
enum class RecordKind : std::uint8_t { Change = 1, Checkpoint = 2, Void = 3 };
struct Record {
    RecordKind kind = RecordKind::Change;
    std::uint32_t number = 0;   // the entry's (Change, Void); the newest so far (Checkpoint)
    std::string entry;          // encode_entry's bytes (Change)
    std::vector<Write> writes;  // (Change)
    bool operator==(const Record&) const = default;
};
std::string encode_record(const Record& record);
// The record that begins at `at`, when a whole one that checks stands there.
struct Found {
    Record record;
    std::size_t length = 0;     // its bytes, header included
    std::size_t entry_at = 0;   // where its entry begins, from `at`
};
std::optional<Found> decode_record(std::string_view bytes, std::size_t at);

// Every change record of a journal's bytes that is in effect (no void record
// took it back), in order: what the log lists of the file.
struct Held {
    std::uint32_t number = 0;
    std::uint64_t at = 0;       // where its entry's bytes are in the file
    std::uint64_t length = 0;
};
std::vector<Held> held_entries(std::string_view journal);

// ---- the journal -----------------------------------------------------------------
enum class Quick {
    Made,       // the record is synced and the writes are made
    NotTaken,   // nothing was written (no journal, too big, a disk error
                // before the record was whole): the caller changes the slow way
    Failed,     // a write could not be made: the files were put back and the
                // change is void
};
// The change with `entry` (its images already taken; its number is given
// here) and `writes`, made as above.
Quick make_quick(const Places& places, Entry& entry, const std::vector<Write>& writes);
// Makes every journalled write durable (see above). True when nothing is left
// to make durable. A journal this process did not write, holding records
// after its last checkpoint, is one a crash left: they are made again first,
// wherever it is read (the program's start-up, fairlog-log, fairlog-import).
bool checkpoint(const Places& places);
// Start-up, once the directory is locked: the writes of every record after
// the last checkpoint made again, then a checkpoint. True when the league's
// files are as the journal says.
bool replay_journal(const Places& places);

// For readers that must count every card once while the program is storing
// one: true when the live journal's newest change moves the first line of
// `active` (its bytes now) to the end of `archive` (its bytes now), and the line
// already stands in the archive while the active file still holds it.
bool journal_line_in_both(const std::string& dir, std::string_view active_name, std::string_view active,
                          std::string_view archive_name, std::string_view archive);

}  // namespace changelog
