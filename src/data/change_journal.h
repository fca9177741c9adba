// The change log's journal: the one record every change of the league's files
// is made through (data/change_door.h makes the changes; this is the file).
//
// The journal is FRLLOG/JOURNAL.WAL, made as zeros (1 MiB, or more for a
// change that needs it) and filled front to back with records. A change record
// holds the change's log entry (the before-images Undo puts back,
// data/change_log.h) and its writes (the bytes each file gets). It is written
// and synced (fdatasync: the file's size stays, so only its bytes go to the
// disk), and only then are the writes made, without syncs of their own. A
// crash before the record is whole leaves the files untouched and a record
// that does not check (cleared when the journal is next read); a crash after it
// leaves writes that the next opening of the league makes again from the
// record: every write names its bytes, its offset and the file's size after,
// or the file's whole content, or the file's deletion, so making it twice, or
// making it after some of it or of later writes reached the disk, gives the
// same files.
//
// A checkpoint makes the writes durable (every file written since the last
// one synced, then its directory) and appends a checkpoint record: the records
// before it are never made again. A full journal is checkpointed and kept in
// the log folder under the numbers of its entries ("<first>-<last>.WAL"), and
// a new one is made: the log lists the entries of every journal file as it
// lists its own files.
//
// Records: "FRLJ", its kind, three zero bytes, the entry's number, the lengths
// of the entry and of the writes, four zero bytes, a check sum over all of it,
// then the entry (encode_entry) and the writes, each
// "write <name> <offset> <size> <how> <length>\n<bytes>\n" (how: 0 bytes in
// place, 1 the whole content, 2 deleted). A void record takes back a change
// record whose writes could not all be made (its files were put back first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/change_log.h"
#include "sys/file_io.h"

namespace changelog {

inline constexpr const char* kJournalName = "JOURNAL.WAL";
// The files a whole new content is written into before it is swapped in by
// name; each then holds what the file held before (change_journal.cpp):
// SPARE.DAT, SPARE1.DAT ... up to kSpares of them.
inline constexpr const char* kSpareName = "SPARE.DAT";
inline constexpr std::size_t kSpares = 64;
// The name of spare `n` (0: kSpareName).
std::string spare_name(std::size_t n);
inline constexpr std::size_t kJournalBytes = std::size_t{1} << 20;
// The largest journal read back: a change bigger than this is refused.
inline constexpr std::size_t kMaxJournalBytes = std::size_t{256} << 20;

// What a change writes to one league file: `bytes` at `offset`, the file
// `size` bytes long after; `whole`: the bytes are the file's whole new
// content, written beside it and swapped in by name (a reader never sees
// half); `remove`: the file is deleted (offset, size and bytes unused).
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

// ---- reading the journal files once ---------------------------------------------
// What the log's journal files were found to hold, kept by the process that
// has the league open (the live Journal below), so that each is read once: a
// journal only grows (records are appended after its last one; a kept one
// never changes), so a later reading reads only what was added since. A file
// is known by its device and inode and its first record's header, so a new
// file under an old name is read anew. Readings without one read every file
// whole, as a process that does not hold the league must.
struct JournalMemo {
    struct Seen {
        std::uint64_t head = 0;      // check sum of its first record's header
        std::uint64_t read_to = 0;   // where its last whole record ends
        std::vector<Held> held;
        std::map<std::uint32_t, Listed> listed;   // entries already decoded for a listing
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Seen> files;
};
// The entries the journal file `path` holds (as held_entries), read on from
// what `memo` knows of it; with `seen`, what the memo keeps of the file (null
// without a memo). Empty when the file cannot be read.
std::optional<std::vector<Held>> journal_entries(const std::string& path, JournalMemo* memo,
                                                 JournalMemo::Seen** seen = nullptr);

// ---- the writes ------------------------------------------------------------------
// One write made to the league's files, unsynced (counted as the league
// file's own operations). A whole content goes over the log's spare file at
// `spare` (a path; empty: none) and takes the file's name by a swap where it
// can, else through a new file renamed in. An in-place write on
// a file that has another name as well is made by a whole new content
// instead, so the other name keeps what it had. False, with *err, when it
// could not be made. `replaying`: made again from a record after a crash,
// over files later writes may have left shorter (see file_io::write_in_place).
// `*changed`: whether a failed write may have changed its file (an in-place
// write that failed before its first byte did not).
bool apply_write(const Places& places, const Write& w, int* err = nullptr, bool replaying = false,
                 bool* changed = nullptr, const std::string& spare = {});
// Whether a change record's writes keep to the sizes its own images say the
// files had (every in-place write at most at the end of its file as the
// record found it or left it, no size past that and its bytes): a record a
// crafted or damaged journal holds must not make a hole of a terabyte.
bool writes_keep_to_sizes(const Entry& entry, const std::vector<Write>& writes);

// ---- the live journal --------------------------------------------------------------
// The journal as the process that holds the league's lock knows it: only
// that process writes it, so what it learnt reading the file stays true.
class Journal {
public:
    explicit Journal(Places places) : places_(std::move(places)) {}
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Reads FRLLOG/JOURNAL.WAL (a torn tail cleared), made when absent and
    // `make` is set. False when there is none to be had; *err says why.
    bool load(bool make, int* err = nullptr);
    bool loaded() const { return file_.ok(); }
    // A record in the middle does not check while later ones do (the file
    // damaged, not cut short): what follows it cannot be trusted, and the
    // journal must be set aside once what comes before is made.
    bool damaged() const { return damaged_; }
    // The change records after the last checkpoint, in order: what a crash
    // may have left unmade.
    const std::vector<Record>& since_checkpoint() const { return since_; }
    // The newest number the journal has seen (0: none).
    std::uint32_t last() const { return last_; }

    // Appends a change record and syncs it, sealing a full journal and
    // making a bigger one first when it must. False (*err): not appended;
    // *may_stand when the record was written whole but neither synced nor
    // cleared, so that the next reading may find it and make it.
    bool append_change(std::uint32_t number, std::string entry, const std::vector<Write>& writes, int* err,
                       bool* may_stand = nullptr);
    // The change record `number` is void (its files were put back).
    bool append_void(std::uint32_t number);
    // Every write since the last checkpoint made durable, then a checkpoint
    // record. True when nothing is left to make durable.
    bool checkpoint(int* err = nullptr);
    // A name written since the last checkpoint (a write made outside a
    // record, by a recovery: synced at the next checkpoint with the rest).
    void note_written(const std::string& name) { dirty_.insert(name); }
    // The spares a change may swap its whole contents through, in order:
    // one that took a file's old content by a swap is not used again until
    // the next checkpoint has made the swap durable, so that after a power
    // cut no name can stand for a file that since held another's content.
    std::size_t spares_ready() const { return kSpares - spares_used_; }
    // The next ready spare's path, taken (empty: none ready).
    std::string take_spare();

    // `number` is taken for good (a change an earlier version left pending,
    // rolled back): the next checkpoint records it, so no later change is
    // ever given it.
    void reserve(std::uint32_t number);
    // The journal as it stands is set aside as FRLLOG/<first>-<last>.OLD (it
    // is not what the files were made from) and a new one begun. The name it
    // was given.
    std::optional<std::string> set_aside();

    // What this process has read of the log's journal files (for the log's
    // listings and limits).
    JournalMemo& memo() { return memo_; }

private:
    bool write_record(const std::string& bytes, int* err, bool* may_stand = nullptr);
    void note_written(std::size_t at, std::string_view bytes);
    bool seal(std::size_t room, int* err);
    Places places_;
    file_io::OutFile file_;
    std::size_t capacity_ = 0;
    std::size_t end_ = 0;               // where the next record goes
    std::uint32_t first_ = 0;           // numbers of the change records it holds
    std::uint32_t last_ = 0;
    std::set<std::string> dirty_;       // names written since the last checkpoint
    std::vector<Record> since_;         // change records since the last checkpoint
    bool reserved_ = false;             // a number to record at the next checkpoint
    bool damaged_ = false;
    std::size_t spares_used_ = 0;
    JournalMemo memo_;
    std::pair<std::uint64_t, std::uint64_t> id_{};   // the live journal's device and inode
};

// For readers that must count every card once while the program is storing
// one: true when the live journal's newest change moves the first line of
// `active` (its bytes now) to the end of `archive` (its bytes now), and the line
// already stands in the archive while the active file still holds it.
bool journal_line_in_both(const std::string& dir, std::string_view active_name, std::string_view active,
                          std::string_view archive_name, std::string_view archive);

}  // namespace changelog
