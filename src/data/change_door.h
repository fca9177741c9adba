// The one door every change to the league's files goes through.
//
// A process that writes the league's files (the program, fairlog-import
// --apply, fairlog-log undo, and any writer added later) opens the league with
// League::open: it takes the data directory's lock and runs the one recovery
// (data/recovery.h) before anything else is read. Every change is then
// planned first, as pure data work: what it is (one line, as the change log
// lists it), what each file it touches holds before it (the before-images Undo
// puts back) and what it writes. Then it is committed in one step: the plan
// goes into one synced record of the change log's journal
// (data/change_journal.h), the writes follow without syncs of their own, and a
// checkpoint (at the league's closing, or when a journal is full) makes them
// durable. Handlers ask their questions, plan, commit, and show the message
// the result calls for.
//
//   door::Plan plan("Handicap rules saved");
//   if (!door::replace_whole(plan, places, kHandicapRulesName, bytes)) ...;   // unreadable: say so
//   const door::Result r = league.commit(plan, when);                        // CommitChange in the program
//   if (!r.made()) ...;                                                       // nothing was changed
//
// Every name in a plan is one of the league's files (IsLeagueFileName in
// data/file_names.h): a plan can never make the program write anywhere else.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/change_journal.h"
#include "data/change_log.h"

namespace door {

using changelog::Entry;
using changelog::Image;
using changelog::Places;
using changelog::Write;

// A change worked out before anything is touched.
struct Plan {
    Plan() = default;
    explicit Plan(std::string what) : description(std::move(what)) {}
    std::string description;
    std::uint32_t undoes = 0;    // an undo: the change it takes back
    std::vector<Image> images;   // what each file held before (for Undo)
    std::vector<Write> writes;   // what the change writes, in order
    // Whether the plan changes anything at all.
    bool empty() const { return writes.empty(); }
};

// ---- planning helpers --------------------------------------------------------
// Each keeps the file's image (read now, unless the plan holds one already:
// a file's image is what it held before the change) and adds the write.
// False when the file could not be read for its image, or is not one of the
// league's files: the plan is then unfit to commit.

// `name` gets `bytes` as its whole new content (created when absent). The
// member and course files, whose records are spliced in place already, get
// only the bytes that differ when those are much fewer (nothing when none).
bool replace_whole(Plan& plan, const Places& places, const std::string& name, std::string_view bytes);
// `bytes` added at the end of `name` (created when absent).
bool append(Plan& plan, const Places& places, const std::string& name, std::string_view bytes);
// `name` deleted (nothing when it is not there).
bool remove(Plan& plan, const Places& places, const std::string& name);

// A file of fixed-size records (the member or course file) that holds, as the
// caller knows without reading it, `file_size` bytes with `old_bytes` at
// `offset` followed by `tail` (everything after them): `new_bytes` take the
// place of `old_bytes`. The same length: those bytes are written where they
// stand (the image keeps the old ones). Another length: the rest of the file
// moves (the write carries `new_bytes` and `tail`, the image only `old_bytes`
// and the new length), so a player added near the end of a file of 32,767
// writes, and keeps in the log, a few records.
void splice(Plan& plan, const std::string& name, std::uint64_t file_size, std::uint64_t offset,
            std::string_view old_bytes, std::string_view new_bytes, std::string_view tail);

// What undoing `target` writes, as a plan of its own ("Undo of: ..."): every
// file put back from its image, with the files as they stand now as the
// undo's own images (so that the undo can be undone). Empty, with `why`, when
// a file is not as the change left it (its image cannot be put back over it)
// or cannot be read.
std::optional<Plan> plan_undo(const Places& places, const Entry& target, std::string* why = nullptr);

// ---- committing ----------------------------------------------------------------
enum class Outcome {
    Made,      // the record is synced and every write made
    Refused,   // nothing was written: the log could not take the change
               // (no room, a disk error before the record was whole, a
               // league that could not be recovered)
    Failed,    // a write could not be made: every file was put back as it was
               // and the change is void
    Broken,    // a write failed and a file could not be put back, or the
               // record was written but could be neither synced nor cleared:
               // the change stands in the journal and is finished at the next
               // opening; no further change (nor checkpoint) is made in this run
};
struct Result {
    Outcome outcome = Outcome::Refused;
    std::uint32_t number = 0;   // the change's number in the log (Made)
    int err = 0;                // errno of the failure, when known
    std::string file;           // the league file that failed, when known
    bool made() const { return outcome == Outcome::Made; }
};

// ---- the open league -------------------------------------------------------------
enum class Opening {
    Ready,         // locked and recovered
    InUse,         // another process holds the directory: nothing was read or written
    NoLock,        // the directory cannot be locked (no lock possible on it)
    NoDirectory,   // there is no such directory
    LogIsLink,     // FRLLOG is a link: nothing was read or written through it
    Unrecovered,   // what a crash left could not all be finished: changes are refused
};

class League {
public:
    // Takes the lock on places.dir and runs the recovery; `notes` gets a
    // line for each thing the user should know of (a file kept aside, a
    // stale journal set aside). Null unless the result is Ready or
    // Unrecovered (then every commit is refused).
    static std::unique_ptr<League> open(const Places& places, Opening& how, std::vector<std::string>& notes);
    ~League();
    League(const League&) = delete;
    League& operator=(const League&) = delete;

    const Places& places() const { return places_; }
    // Commits `plan`, stamped `when` (as changelog::stamp writes it). An
    // empty plan is Made with number 0 and writes nothing.
    Result commit(Plan& plan, const std::string& when);
    // Takes `target` back through commit (see plan_undo).
    Result undo(const Entry& target, const std::string& when, std::string* why = nullptr);
    // Makes every write so far durable. True when nothing is left to make so;
    // false, writing nothing, once broken.
    bool checkpoint();
    // The log's entries, and one whole entry, read on from what this league
    // has read of the log before (each journal file read once).
    std::vector<changelog::Listed> list_entries() { return changelog::list_entries(places_, &journal_.memo()); }
    std::optional<Entry> read_entry(std::uint32_t number) {
        return changelog::read_entry(places_, number, &journal_.memo());
    }
    // Whether commits are refused (recovery failed, or a change could not be
    // put back), and why.
    bool broken() const { return broken_; }
    int broken_err() const { return broken_err_; }
    // For the benchmarks' baseline: changes' records without their images
    // (not listed, not undoable). On by default.
    void keep_images(bool on) { keep_images_ = on; }

private:
    explicit League(Places places);
    Places places_;
    changelog::Journal journal_;
    std::uint32_t next_ = 1;
    bool broken_ = false;
    int broken_err_ = 0;
    bool keep_images_ = true;
};

}  // namespace door
