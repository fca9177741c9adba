#include "teams/clear_teams.h"

#include <string>

#include "sys/file_io.h"
#include "kit/kit.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/settings.h"
#include "data/team_file.h"
#include "data/file_names.h"
#include "ui/commit_change.h"

void ClearTeams() {
    // The warning stays on screen while the question is asked.
    const int below = whandle();
    Error("You are about to CLEAR all defined teams", 0, 0);
    const int warning = whandle() != below ? whandle() : 0;
    const int answer = YesNoBox(11, 5, " Continue Operation ? ", 1);
    if (warning != 0) wclosewin(warning);
    if (answer != 1) return;
    const std::string path = settings.datafilepath + kTeamFileName;
    door::Plan plan("Teams cleared");
    // No team file: nothing to remove, and the removal fails as it always has.
    if (file_io::exists(path) && door::remove(plan, LeaguePlaces(), kTeamFileName) && CommitChange(plan).made())
        Error("Team definition file successfully removed", 20, 1);
    else
        Error("Error removing definition file... Teams not cleared", 20, 1);
}
