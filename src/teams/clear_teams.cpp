#include "teams/clear_teams.h"

#include <string>

#include "data/file_io.h"
#include "kit/kit.h"
#include "shell/dialogs.h"
#include "shell/handlers.h"
#include "shell/settings.h"
#include "teams/team_file.h"

void ClearTeams() {
    // The warning stays on screen while the question is asked.
    const int below = whandle();
    Error("You are about to CLEAR all defined teams", 0, 0);
    const int warning = whandle() != below ? whandle() : 0;
    const int answer = YesNoBox(11, 5, " Continue Operation ? ", 1);
    if (warning != 0) wclosewin(warning);
    if (answer != 1) return;
    if (file_io::remove_file(settings.datafilepath + teams::kTeamFileName))
        Error("Team definition file successfully removed", 20, 1);
    else
        Error("Error removing definition file... Teams not cleared", 20, 1);
}
