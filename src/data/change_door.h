// The one door every change to the league's files goes through.
//
// A change is planned first, as pure data work: what it is (one line, as the
// change log lists it), what each file it touches holds before it (the
// before-images Undo puts back) and what it writes. Then it is committed in one
// step: the plan goes into one synced record of the change log's journal, the
// writes follow, and a later checkpoint makes them durable. Handlers ask their
// questions, plan, commit, and show the message the result calls for.
//
//   door::Plan plan("Handicap rules saved");
//   if (!door::replace_whole(plan, places, kHandicapRulesName, bytes)) ...;   // unreadable: say so
//   switch (CommitChange(plan).outcome) { ... }                               // ui/commit_change.h
//
// Every name in a plan is one of the league's files (IsLeagueFileName in
// data/file_names.h): a plan can never make the program write anywhere else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/change_journal.h"
#include "data/change_log.h"

namespace door {

using changelog::Image;
using changelog::Places;
using changelog::Write;

// A change worked out before anything is touched.
struct Plan {
    Plan() = default;
    explicit Plan(std::string what) : description(std::move(what)) {}
    std::string description;
    std::vector<Image> images;   // what each file held before (for Undo)
    std::vector<Write> writes;   // what the change writes, in order
    // Whether the plan changes anything at all.
    bool empty() const { return writes.empty(); }
};

// ---- planning helpers --------------------------------------------------------
// Each keeps the file's image (read now) and adds the write. False when the
// file could not be read for its image: the plan is then unfit to commit.

// `name` gets `bytes` as its whole new content (created when absent).
bool replace_whole(Plan& plan, const Places& places, const std::string& name, std::string_view bytes);
// `bytes` added at the end of `name` (created when absent).
bool append(Plan& plan, const Places& places, const std::string& name, std::string_view bytes);
// `name` deleted (nothing when it is not there).
bool remove(Plan& plan, const Places& places, const std::string& name);

// ---- committing ----------------------------------------------------------------
enum class Outcome {
    Made,      // the record is synced and every write made
    Refused,   // nothing was written: the log could not take the change
               // (no room, a disk error before the record was whole)
    Failed,    // a write could not be made: every file was put back as it was
               // and the change is void
    Broken,    // a write failed and a file could not be put back: the change
               // stands in the journal and is finished at the next opening
};
struct Result {
    Outcome outcome = Outcome::Refused;
    std::uint32_t number = 0;   // the change's number in the log (Made)
    int err = 0;                // errno of the failure, when known
    std::string file;           // the league file that failed, when known
    bool made() const { return outcome == Outcome::Made; }
};

// Commits `plan` in the league at `places`, stamped `when` (as changelog::stamp
// writes it). The caller holds the data directory's lock.
Result commit(const Places& places, Plan& plan, const std::string& when);

}  // namespace door
