// An import's change: worked out as one door::Plan (data/change_door.h) and
// handed over in one place.
//
// The plan: a master file that changes is replaced whole; a score file gets
// its new cards at its end (append) or, when the archive step moved lines out
// of it, its whole new content (replace_whole). Score files come first, in
// member-list order, the master files last, so a reader in between sees at
// worst cards without the new lists, never a list naming files not there yet.
//
// The hand-over, CommitImport, commits the plan through the change door as
// one change of the league's log: Undo takes the whole import back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/change_door.h"
#include "import/card_import.h"

namespace importer {

// What an import writes.
struct ImportChange {
    std::vector<FileChange> score_files;
    std::optional<std::string> member_file;   // FRLMEMBR.DAT's new bytes, when it changes
    std::optional<std::string> course_file;   // FRLCORSE.DAT's
};

// The plan for `change`, described as `description`. False with `error` set
// when a file could not be read for its before-image.
bool PlanImport(const changelog::Places& places, const std::string& description, const ImportChange& change,
                door::Plan& plan, std::string& error);

// Commits `plan` in the open `league`, stamped `when`. False with `error`
// set when it was not made (the files then as they were, or, when one could
// not be put back, finished at the next opening, as it says).
bool CommitImport(door::League& league, door::Plan& plan, const std::string& when, std::string& error);

}  // namespace importer
