// The league's change log: every change to the league's files is written down
// first, with what it is about to change, so that it can be taken back.
//
// The log is a folder of the data directory, FRLLOG/. Each change is one entry,
// one file holding its number, time, description and the before-image of every
// file it will touch, named "<number>-<size>.PEN" while the change is pending
// and "<number>-<size>.LOG" once it is done. The order, and why it is crash-safe:
//   1. open_entry writes the .PEN whole beside itself, syncs it and renames it
//      into place, with the folder synced: from then on the entry is there;
//   2. the change is made;
//   3. mark_done renames the .PEN to .LOG; the entry is done.
// A .PEN is a change a crash came in the middle of. Once the directory is
// locked, roll_back_pending puts every file of a pending entry back from its
// images and deletes the entry, so a change that touches several files (a
// deletion with both score files, a card with its archive step) is never left
// half made, and the log always matches the files. Losing the last rename (a
// power cut before the folder reached the disk) only rolls a made change back:
// the league is before it, and the log agrees.
//
// Small changes (a card, a status change) do not get a file each: their
// entries are records of the log's journal (data/change_journal.h), listed,
// read and undone here like the others; open_entry checkpoints the journal
// first, so the order of changes on disk is the order of their numbers.
//
// An undo is itself an entry: its images are the files as they stand, its
// `undoes` the entry it takes back. Taking back entry E: open the undo's entry,
// restore E's images, mark the undo done. An entry counts as undone while a
// done undo of it is itself in effect, so undoing an undo brings the change
// back. The log keeps the last kMaxEntries entries or kMaxBytes, whichever is
// less, dropping the oldest.
//
// Images name the league's files only (a bare name of the data directory, or
// FRLSETUP.DAT for the set-up file wherever it lives): a log entry can never
// make the program write anywhere else. Nothing here shows a message or reads
// the clock; callers give the time as text.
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

// Whether `name` is one of the league's files: the master files, the team
// file, the set-up file, the archive step's journal, the pairing history, a
// player's score files.
bool is_league_file(std::string_view name);

// What a file was before a change.
enum class ImageKind {
    Absent,   // there was no file
    Whole,    // its bytes, all of them
    Grown,    // its first `size` bytes are kept as they are; the change only appends
    Patch,    // `bytes` stood at `offset` in a file of `size` bytes; the rest is unchanged
    Inserted, // the change puts `bytes` in at `offset` of a file of `size` bytes,
              // moving the rest on (a player added to the sorted member file):
              // undone by taking them out again, so the log need not hold the file
};
struct Image {
    std::string name;
    ImageKind kind = ImageKind::Absent;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
    std::string bytes;
    bool operator==(const Image&) const = default;
};

struct Entry {
    std::uint32_t number = 0;
    std::string when;          // as the caller wrote it
    std::string description;   // one line
    std::uint32_t undoes = 0;  // the entry an undo takes back; 0 for a change
    std::vector<Image> images;
    std::uint64_t stored = 0;  // the size of its file, once open_entry has written it (not encoded)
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
// A file the change puts `inserted` into at `offset`, when it now holds
// exactly `expected` (so that taking them out again gives it back): an
// Inserted image; otherwise the whole file. Empty when unreadable.
std::optional<Image> keep_inserted(const Places& places, const std::string& name, std::string_view expected,
                                   std::uint64_t offset, std::string_view inserted);
// Puts one image back. True when the file is as the image says.
bool restore_image(const Places& places, const Image& image);

// ---- the log ---------------------------------------------------------------------
// One entry as listed.
struct Listed {
    std::uint32_t number = 0;
    bool readable = false;     // the entry decodes
    bool done = false;         // the change was made (.LOG, not .PEN)
    bool undone = false;       // taken back by an undo in effect
    std::string when;
    std::string description;
    std::uint32_t undoes = 0;
    std::uint64_t bytes = 0;   // size of the entry
};
// Every entry, oldest first (no folder: none).
std::vector<Listed> list_entries(const Places& places);
// The whole entry `number` (empty when missing or damaged).
std::optional<Entry> read_entry(const Places& places, std::uint32_t number);

// Writes the entry durably as pending and gives it its number (one past every
// number in the folder), the oldest entries first dropped while the log with
// it would be over its limits (the newest always stays). False when the log
// could not take it: nothing was left behind, and the change is not logged.
bool open_entry(const Places& places, Entry& entry);
// The change is made: the entry open_entry wrote becomes done.
bool mark_done(const Places& places, const Entry& entry);
// The change was not made after all (nothing changed): the entry goes.
bool drop_entry(const Places& places, std::uint32_t number);
// The newest number an entry of the log's own files has (0: none): the
// entries' files and the full journals kept (not the live journal).
std::uint32_t newest_number(const Places& places);
// Drops the oldest entries while there are more than `max_entries` or their
// entries hold more than `max_bytes`; the newest stays.
void prune(const Places& places, std::size_t max_entries = kMaxEntries, std::uint64_t max_bytes = kMaxBytes);

// Start-up: every pending entry rolled back from its images and deleted.
enum class Recovery {
    Clean,        // nothing was pending
    RolledBack,   // pending changes were put back
    Failed,       // one could not be put back (unreadable, or a file would not
                  // take its image): it stays pending, and undo refuses
};
Recovery roll_back_pending(const Places& places);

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

enum class UndoResult {
    Done,
    Unlogged,   // the undo's own entry could not be written: nothing was changed
    Failed,     // an image could not be put back: the undo's entry is rolled back
                // (or left pending for the next start-up)
};
// Takes back `target` as one new entry ("Undo of: ..."), written before any
// file is touched.
UndoResult undo(const Places& places, const Entry& target, const std::string& when);

}  // namespace changelog
