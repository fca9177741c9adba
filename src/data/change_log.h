// The league's change log: every change to the league's files, with what each
// file held before it, so that it can be taken back.
//
// The log is the folder FRLLOG/ of the data directory. Each change is one
// entry: its number, time, description and the before-image of every file it
// touches. Entries are records of the log's journal (data/change_journal.h),
// written by the change door (data/change_door.h) as each change is made: the
// live JOURNAL.WAL and the full journals kept beside it ("<first>-<last>.WAL").
// A log written by an earlier version of the program may also hold an entry
// file per change ("<number>-<size>.LOG" once done, ".PEN" while it was under
// way); those are listed, read and undone like the rest, and a pending one is
// rolled back once by the recovery (data/recovery.h).
//
// An undo is itself an entry: its images are the files as they stand, its
// `undoes` the entry it takes back. An entry counts as undone while a done
// undo of it is itself in effect, so undoing an undo brings the change back.
// The log keeps the last kMaxEntries entries or kMaxBytes, whichever is less,
// dropping the oldest.
//
// Images name the league's files only (IsLeagueFileName, data/file_names.h):
// a log entry can never make the program write anywhere else. Nothing here
// shows a message or reads the clock; callers give the time as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/local_time.h"

namespace changelog {

inline constexpr const char* kLogFolder = "FRLLOG";
inline constexpr std::size_t kMaxEntries = 500;
inline constexpr std::uint64_t kMaxBytes = std::uint64_t{64} << 20;
inline constexpr std::size_t kMaxDescription = 120;

// Where the league's files are: the data directory (ending in '/') and the
// set-up file's path.
struct Places {
    std::string dir;
    std::string setup;
    // The path an image's name stands for ("" for a name that is not one of
    // the league's files).
    std::string path_of(std::string_view name) const;
    std::string log_dir() const { return dir + kLogFolder + "/"; }
};

// Whether `name` is one of the league's files (IsLeagueFileName).
bool is_league_file(std::string_view name);

// What a file was before a change.
enum class ImageKind {
    Absent,   // there was no file
    Whole,    // its bytes, all of them
    Grown,    // its first `size` bytes are kept as they are; the change only appends
    Patch,    // `bytes` stood at `offset` in a file of `size` bytes; the rest is unchanged
    Inserted, // the change puts `bytes` in at `offset` of a file of `size` bytes,
              // moving the rest on (written by earlier versions; read and undone)
    Spliced,  // the file was `size` bytes; the change put `length` new bytes in
              // place of the `bytes` that stood at `offset`, moving the rest
              // (a player added to or taken out of the sorted member file):
              // undone by putting them back, so the log need not hold the file
};
struct Image {
    std::string name;
    ImageKind kind = ImageKind::Absent;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
    std::string bytes;
    std::uint64_t length = 0;   // Spliced only: how many bytes the change put in
    std::uint64_t check = 0;    // Spliced only: their check sum (journal_text::check_sum)
    bool operator==(const Image&) const = default;
};

struct Entry {
    std::uint32_t number = 0;
    std::string when;          // as the caller wrote it
    std::string description;   // one line
    std::uint32_t undoes = 0;  // the entry an undo takes back; 0 for a change
    std::vector<Image> images;
    std::uint64_t stored = 0;  // the size of its bytes once stored (not encoded)
    bool operator==(const Entry&) const = default;
};

// ---- pure --------------------------------------------------------------------
// An entry's bytes, with a check sum at the end; decode refuses anything else
// (damage, a torn copy, a name that is not a league file).
std::string encode_entry(const Entry& entry);
std::optional<Entry> decode_entry(std::string_view bytes);
// A description fit for one line: control characters become blanks, cut to
// kMaxDescription.
std::string one_line(std::string_view text);
// The time an entry is stamped with: "MM-DD-YYYY HH:MM:SS".
std::string stamp(const text::LocalTime& t);

// ---- the files as they stand ---------------------------------------------------
// The image of a league file now: Absent or Whole. Empty when it could not be read.
std::optional<Image> keep_whole(const Places& places, const std::string& name);
// A file the change will only append to: Absent or Grown. Empty when unreadable.
std::optional<Image> keep_grown(const Places& places, const std::string& name);
// One record of a file the change rewrites at its own size: a Patch holding the
// `expected.size()` bytes at `offset` when the file is `file_size` bytes long and
// holds `expected` there (so the rest of the file is what the program will write
// again); otherwise the whole file. Empty when unreadable.
std::optional<Image> keep_record(const Places& places, const std::string& name, std::uint64_t file_size,
                                 std::uint64_t offset, std::string_view expected);

// ---- the log ---------------------------------------------------------------------
// One entry as listed.
struct Listed {
    std::uint32_t number = 0;
    bool readable = false;     // the entry decodes
    bool done = false;         // the change was made (a journal's, or an entry file's .LOG)
    bool undone = false;       // taken back by an undo in effect
    std::string when;
    std::string description;
    std::uint32_t undoes = 0;
    std::uint64_t bytes = 0;   // size of the entry
};
// What the process that holds the league has read of the journal files
// (data/change_journal.h): each reading below given one reads only what was
// added since the last.
struct JournalMemo;

// Every entry, oldest first (no folder: none).
std::vector<Listed> list_entries(const Places& places, JournalMemo* memo = nullptr);
// The whole entry `number` (empty when missing or damaged).
std::optional<Entry> read_entry(const Places& places, std::uint32_t number, JournalMemo* memo = nullptr);
// The newest number the log's own files have seen (0: none): entry files,
// the full journals kept and those set aside (not the live journal).
std::uint32_t newest_number(const Places& places);
// Drops the oldest entries while there are more than `max_entries` or their
// entries hold more than `max_bytes`; the newest stays. A full journal kept
// goes once every entry it holds is past the limits (the live one stays).
void prune(const Places& places, std::size_t max_entries = kMaxEntries, std::uint64_t max_bytes = kMaxBytes,
           JournalMemo* memo = nullptr);
// Entry files an earlier version left pending, newest first.
std::vector<std::uint32_t> pending_entries(const Places& places);
// An entry file an earlier version left goes (rolled back), or becomes done.
bool drop_entry_file(const Places& places, std::uint32_t number);
bool mark_entry_file_done(const Places& places, std::uint32_t number);

// ---- undo ------------------------------------------------------------------------
enum class UndoStatus {
    Ready,      // `target` can be undone
    Nothing,    // no change left to undo
    Damaged,    // the entry to undo cannot be read
    Pending,    // an interrupted change could not be put back
};
struct UndoPlan {
    UndoStatus status = UndoStatus::Nothing;
    Listed target;
};
// What Undo takes back next: the latest change in effect that is not itself an
// undo (undos in effect after it have taken back everything after it, so the
// files are as it left them).
UndoPlan next_undo(const std::vector<Listed>& entries);
// What undoing entry `number` would take back: Ready only when it is the
// newest entry in effect (an undo among them: undoing it brings its change back).
UndoPlan undo_of(const std::vector<Listed>& entries, std::uint32_t number);

}  // namespace changelog
