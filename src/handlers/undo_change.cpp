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
#include "ui/commit_change.h"

namespace {

// A long description is shown whole: the message window grows to hold it.
void say(const std::string& text) { Error(text.c_str(), 20, 1); }

const char* refusal(changelog::UndoStatus status) {
    switch (status) {
    case changelog::UndoStatus::Damaged: return "Cannot undo: the change log is damaged";
    case changelog::UndoStatus::Pending: return "Cannot undo: an interrupted change is in the log";
    case changelog::UndoStatus::Nothing: return "Nothing to undo";
    case changelog::UndoStatus::Ready: break;
    }
    return "";
}

// 1 Yes, 0 No, -1 Esc.
int answer_to(const std::string& caption_text, const char* title) {
    const int below = whandle();
    Error(caption_text.c_str(), 0, 0);
    const int caption = whandle() != below ? whandle() : 0;
    whelpushc(help::kUndo);
    const int answer = YesNoBox(11, 5, title, 0);
    whelpclr();
    if (caption != 0) wclosewin(caption);
    return answer;
}

// The change taken back through the door, and the user told how it went.
void take_back(const changelog::Entry& target, const std::string& done_text) {
    door::League* open = OpenedLeague();
    std::string why;
    const door::Result r = open ? open->undo(target, ChangeTime(), &why) : door::Result{};
    switch (r.outcome) {
    case door::Outcome::Made:
        ReloadAfterUndo(target.images);
        return say(done_text);
    case door::Outcome::Refused:
        if (!why.empty()) return say("Cannot undo: " + why);
        return say("Cannot undo: the change log cannot be written");
    case door::Outcome::Failed:
    case door::Outcome::Broken:
        ReloadAfterUndo(target.images, true);
        return say("Cannot undo: a file could not be put back");
    }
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
    const changelog::Places places = LeaguePlaces();
    // The open league reads the log on from where it last read it.
    door::League* open = OpenedLeague();
    const auto read_entry = [&](std::uint32_t number) {
        return open ? open->read_entry(number) : changelog::read_entry(places, number);
    };
    const std::vector<changelog::Listed> entries = open ? open->list_entries() : changelog::list_entries(places);
    // Right after an undo, the user may want it back first: an undo made by
    // mistake is taken back like any change (the bar on No: Enter walks on to
    // the change before; Esc leaves).
    if (const auto undo_entry = last_undo(entries)) {
        const auto entry = read_entry(undo_entry->number);
        if (entry) {
            const int answer = answer_to("Redo: " + undone_text(entry->description), " Take Back The Undo ");
            if (answer < 0) return;
            if (answer == 1) return take_back(*entry, "Redone: " + undone_text(entry->description));
        }
    }
    const changelog::UndoPlan plan = changelog::next_undo(entries);
    if (plan.status != changelog::UndoStatus::Ready) return say(refusal(plan.status));
    const auto target = read_entry(plan.target.number);
    if (!target) return say(refusal(changelog::UndoStatus::Damaged));
    if (answer_to("Undo: " + target->description, " Undo This Change ") != 1) return;
    take_back(*target, "Undone: " + target->description);
}
