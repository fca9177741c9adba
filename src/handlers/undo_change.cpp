// Options, Undo: takes back the latest change not yet undone, after showing
// what it was and asking (the bar on No: an Enter too many undoes nothing).
#include <string>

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

bool confirmed(const std::string& description) {
    const int below = whandle();
    Error(fitted("Undo: " + description).c_str(), 0, 0);
    const int caption = whandle() != below ? whandle() : 0;
    whelpushc(help::kUndo);
    const int answer = YesNoBox(11, 5, " Undo This Change ", 0);
    whelpclr();
    if (caption != 0) wclosewin(caption);
    return answer == 1;
}

}  // namespace

void UndoChange() {
    // Putting an older change back would throw away, unseen, a change the
    // log never got.
    if (ChangeWentUnlogged()) return say("Cannot undo: a change could not be logged");
    const changelog::Places places = LeaguePlaces();
    const changelog::UndoPlan plan = changelog::next_undo(changelog::list_entries(places));
    if (plan.status != changelog::UndoStatus::Ready) return say(refusal(plan.status));
    const auto target = changelog::read_entry(places, plan.target.number);
    if (!target) return say(refusal(changelog::UndoStatus::Damaged));
    if (!confirmed(target->description)) return;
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
