// Options, New Season: the season that ends is kept whole, read-only, in
// SEASONS/<year>/ of the data directory (data/season/season_copy.h), and the
// new one begins with the players, courses, cards and settings as they are:
// the schedule, the absences and the kept results are cleared, and the teams
// too unless the user keeps them, in one change through the door (Undo puts
// them back; the season's copy stays, a record).
#include <cstring>
#include <string>

#include "data/file_names.h"
#include "data/season/season_copy.h"
#include "data/season/season_store.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "sys/file_io.h"
#include "teams/season_dialogs.h"
#include "ui/commit_change.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/settings.h"

namespace {

void say(std::string text) {
    if (text.size() > 54) text = text.substr(0, 51) + "...";
    Error(text.c_str(), 30, 1);
}

// A question with a line of explanation above it: 1 Yes, 0 No, -1 Esc.
int ask(const std::string& line, const char* title, int suggest) {
    const int below = whandle();
    Error(line.c_str(), 0, 0);
    const int message = whandle() != below ? whandle() : 0;
    whelpushc(help::kNewSeason);
    const int answer = YesNoBox(11, 5, title, suggest);
    whelpclr();
    if (message != 0) wclosewin(message);
    return answer;
}

}  // namespace

void NewSeason() {
    season::SeasonRead season;
    if (!ReadSeasonFiles(season)) return;
    // The season is named by the year its first night was in.
    const int year = season.has_schedule && !season.data.schedule.nights.empty()
                         ? season.data.schedule.nights.front().date.year
                         : Today().year;
    const std::string where = std::string(kSeasonsFolder) + "/" + std::to_string(year);
    if (ask("The season is kept in " + where + "; a new one begins", " Start A New Season ", 0) != 1) return;
    const int keep_teams = ask("Players, courses, cards and settings carry over", " Keep The Teams ", 1);
    if (keep_teams < 0) return;

    const int below = whandle();
    Error(("Copying the season into " + where).c_str(), 0, 0);
    const int notice = whandle() != below ? whandle() : 0;
    kit_present();
    const changelog::Places places = LeaguePlaces();
    const season::SeasonCopy copy = season::copy_season(places.dir, places.setup, year);
    if (notice != 0) wclosewin(notice);
    if (!copy.made) {
        const std::size_t slash = copy.file.rfind('/');
        return say("Cannot copy " + (slash == std::string::npos ? copy.file : copy.file.substr(slash + 1)) + ": " +
                   std::strerror(copy.err) + "; nothing was changed");
    }
    const std::string kept_in = std::string(kSeasonsFolder) + "/" + copy.name;

    door::Plan plan("New season: the last kept in " + kept_in + (keep_teams == 1 ? ", teams kept" : ", teams cleared"));
    for (const char* name : {kScheduleFileName, kAbsencesFileName, kResultsFileName})
        if (file_io::exists(places.dir + name) && !door::remove(plan, places, name))
            return say(std::string(name) + " cannot be read; the season is kept, nothing cleared");
    if (keep_teams == 0 && file_io::exists(places.dir + kTeamFileName) && !door::remove(plan, places, kTeamFileName))
        return say("FRLTEAMS.DAT cannot be read; the season is kept, nothing cleared");
    if (!plan.empty() && !CommitAndTell(plan)) return;
    say("New season begun; the last is in " + kept_in);
}
