#include "ui/commit_change.h"

#include <cstring>

#include "ui/logged_change.h"

door::Result CommitChange(door::Plan& plan) {
    return door::commit(LeaguePlaces(), plan, LoggedChangeTime());
}

std::string CommitMessage(const door::Result& result) {
    const std::string why = result.err ? std::string(": ") + std::strerror(result.err) : std::string();
    switch (result.outcome) {
    case door::Outcome::Made: return {};
    case door::Outcome::Refused: return "The change log cannot take the change" + why + "; nothing was changed";
    case door::Outcome::Failed:
        return (result.file.empty() ? std::string("A file") : result.file) + " cannot be written" + why +
               "; nothing was changed";
    case door::Outcome::Broken:
        return (result.file.empty() ? std::string("A file") : result.file) + " cannot be written" + why +
               "; the change is finished at the next start";
    }
    return {};
}
