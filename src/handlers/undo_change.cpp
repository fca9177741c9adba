// Options, Undo: takes back the latest change not yet undone, after showing
// what it was and asking (the bar on No: an Enter too many undoes nothing).
#include <optional>
#include <string>
#include <vector>

#include "data/change_log.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/logged_change.h"

namespace {

// The message window holds 54 characters.
std::string fitted(std::string text) {
    constexpr std::size_t kWidth = 52;
    if (text.size() > kWidth) text = text.substr(0, kWidth - 3) + "...";
    return text;
}

void say(const std::string& text) { Error(fitted(text).c_str(), 20, 1); }

const char* refusal(changelog::UndoStatus status) {
    switch (status) {
    case changelog::UndoStatus::Damaged: return "Cannot undo: the change log is damaged";
    case changelog::UndoStatus::Pending: return "Cannot undo: an interrupted change is in the log";
    case changelog::UndoStatus::Nothing: return "Nothing to undo";
    case changelog::UndoStatus::Ready: break;
    }
    return "";
}

bool confirmed(const std::string& caption_text, const char* title) {
    const int below = whandle();
    Error(fitted(caption_text).c_str(), 0, 0);
    const int caption = whandle() != below ? whandle() : 0;
    whelpushc(help::kUndo);
    const int answer = YesNoBox(11, 5, title, 0);
    whelpclr();
    if (caption != 0) wclosewin(caption);
    return answer == 1;
}

// The newest change in effect when it is itself an undo (the last thing done
// was an undo): taking that back brings its change back.
std::optional<changelog::Listed> last_undo(const std::vector<changelog::Listed>& entries) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->done || it->undone) continue;
        if (it->undoes == 0) return std::nullopt;
        if (changelog::undo_of(entries, it->number).status == changelog::UndoStatus::Ready) return *it;
        return std::nullopt;
    }
    return std::nullopt;
}

// What an undo's own description says it took back.
std::string undone_text(const std::string& description) {
    constexpr std::string_view kPrefix = "Undo of: ";
    return description.starts_with(kPrefix) ? description.substr(kPrefix.size()) : description;
}

}  // namespace

void UndoChange() {
    // Putting an older change back would throw away, unseen, a change the
    // log never got.
    if (ChangeWentUnlogged()) return say("Cannot undo: a change could not be logged");
    const changelog::Places places = LeaguePlaces();
    const std::vector<changelog::Listed> entries = changelog::list_entries(places);
    // Right after an undo, the user may want it back first: an undo made by
    // mistake is taken back like any change (the bar on No: Enter walks on).
    if (const auto undo_entry = last_undo(entries)) {
        const auto entry = changelog::read_entry(places, undo_entry->number);
        if (entry && confirmed("Redo: " + undone_text(entry->description), " Take Back The Undo ")) {
            switch (changelog::undo(places, *entry, LoggedChangeTime())) {
            case changelog::UndoResult::Done:
                ReloadAfterUndo(entry->images);
                return say("Redone: " + undone_text(entry->description));
            case changelog::UndoResult::Unlogged:
                return say("Cannot undo: the change log cannot be written");
            case changelog::UndoResult::Failed:
                ReloadAfterUndo(entry->images);
                return say("Cannot undo: a file could not be put back");
            }
        }
    }
    const changelog::UndoPlan plan = changelog::next_undo(entries);
    if (plan.status != changelog::UndoStatus::Ready) return say(refusal(plan.status));
    const auto target = changelog::read_entry(places, plan.target.number);
    if (!target) return say(refusal(changelog::UndoStatus::Damaged));
    if (!confirmed("Undo: " + target->description, " Undo This Change ")) return;
    switch (changelog::undo(places, *target, LoggedChangeTime())) {
    case changelog::UndoResult::Done:
        ReloadAfterUndo(target->images);
        return say("Undone: " + target->description);
    case changelog::UndoResult::Unlogged:
        return say("Cannot undo: the change log cannot be written");
    case changelog::UndoResult::Failed:
        ReloadAfterUndo(target->images);
        return say("Cannot undo: a file could not be put back");
    }
}
