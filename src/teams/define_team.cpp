#include "teams/define_team.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "sys/file_io.h"
#include "ui/master_file_writes.h"
#include "ui/pick_lists.h"
#include "data/records.h"
#include "ui/league.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "teams/season_dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/settings.h"
#include "data/file_names.h"
#include "ui/commit_change.h"

namespace teams {

void put_team_mark(char* entry, int team) {
    char digits[8] = "  ";
    if (team > 99)
        std::snprintf(digits, sizeof digits, "##");
    else if (team > 0)
        std::snprintf(digits, sizeof digits, "%2d", team);
    entry[0] = digits[0];
    entry[1] = digits[1];
    entry[2] = static_cast<char>(0xB3);
}

int first_new_team(const std::vector<TeamLine>& lines) {
    int highest = 0;
    for (const TeamLine& line : lines) highest = std::max(highest, line.teamnum);
    return std::min(highest + 1, kMaxTeamNumber);
}

}  // namespace teams

namespace {

using teams::put_team_mark;

// The member pick list, released on every way out of the dialog.
struct PickStrings {
    char** names = nullptr;
    ~PickStrings() { FreePickList(names); }
};

std::string team_file_path() { return settings.datafilepath + kTeamFileName; }

// The teams on file now: empty when there is no team file; nothing at all
// when there is one that cannot be read (the dialog must not start then, or
// writing back would lose those teams).
std::optional<std::vector<teams::TeamLine>> previous_teams(const std::string& path) {
    if (!FileExists(path.c_str())) return std::vector<teams::TeamLine>{};
    int err = 0;
    const std::optional<std::string> text = file_io::read_bounded(path, teams::kMaxTeamFileBytes, &err);
    if (!text && err == EFBIG) Error(teams::kTooLargeMessage, 20, 1);
    if (!text) return std::nullopt;
    return teams::read_team_file(*text);
}

// Whether a new version of the team file can be made in the data directory,
// found out before the user picks anyone rather than after.
bool can_write_team_file(const std::string& path) { return file_io::can_write(path) && file_io::can_write(file_io::dir_of(path)); }

// The team file deleted (a file that is not there is as good as deleted),
// or given `text`, as one change.
void store_teams(const std::string& text) {
    door::Plan plan("Teams defined");
    const door::Places places = LeaguePlaces();
    const bool planned = text.empty() ? door::remove(plan, places, kTeamFileName)
                                      : door::replace_whole(plan, places, kTeamFileName, text);
    const door::Result r = planned ? CommitChange(plan) : door::Result{door::Outcome::Failed, 0, 0, kTeamFileName};
    if (r.made()) return;
    SayNotMade(r, text.empty() ? "Error removing definition file... Teams not cleared" : "Error opening new team data file");
}

// The directions window beside the pick list, with the team being built on its
// last row.
int open_directions() {
    const int help = attrs.help.attr;
    const int window = OpenWindow(8, 38, 15, 76, BOX_DOUBLE, help, help, 1);
    if (window == 0) return 0;
    wtitle(" Team Member Selection Directions ", TLEFT, help);
    wprints(1, 1, help, "Select team members by pressing");
    wprints(2, 1, help, "<RETURN>. When all members have");
    wprints(3, 1, help, "selected press <ESC>.");
    whline(4, 0, 37, 1, help);
    return window;
}

void show_team_number(int directions, int teamnum) {
    if (directions == 0 || wactiv(directions) != 0) return;
    char text[40];
    std::snprintf(text, sizeof text, "%s%d", "Now building team #", teamnum);
    // The row is cleared first: a shorter number must not leave digits behind.
    wprints(5, 0, attrs.help.attr, std::string(37, ' ').c_str());
    wcenters(5, attrs.help.attr, text);
}

// The pick window, its bar brought back to the entry picked last. The Downs go
// into the key queue just before the list opens, so no question in between
// can read them.
int pick_entry(char** names, int count, int oldnamenum) {
    const int wbottom = std::min(count + 1, 14);
    for (int i = 0; i < oldnamenum; ++i) kbput(key::Down);
    msvbounds(9, wbottom + 6);
    mshbounds(2, 37);
    wpickkeycol(kMemberMarkArea);
    const int n = wpickstr(8, 2, wbottom + 7, 37, BOX_DOUBLE, attrs.borders.attr,
                           attrs.windows.attr, attrs.bars.attr, names, nullptr);
    msvbounds(5, 23);
    mshbounds(0, 79);
    return n;
}

// A player already on a team is taken off it only when the user says so; he
// is never moved to the current team directly.
void ask_to_remove(member_rec& player, char* entry) {
    const int below = whandle();
    Error("This person is already on a team", 0, 0);
    const int message = whandle() != below ? whandle() : 0;
    if (YesNoBox(11, 5, " Remove from Team ", 0) == 1) {
        player.other_info = 0;
        put_team_mark(entry, 0);
    }
    if (message != 0) wclosewin(message);
}

}  // namespace

void DefineTeam() {
    // Teams are built from the member list: from a member file that could
    // not be read, the list lacks players and the team file would lose them.
    if (MemberFileKept()) {
        Error("FRLMEMBR.DAT could not be read - teams not changed", 30, 1);
        return;
    }
    const int count = league.nummembers();
    if (count == 0) {
        Error("No Members found on file", 30, 1);
        return;
    }
    const std::string path = team_file_path();
    const auto previous = previous_teams(path);
    if (!previous) {
        Error("Error opening FRLTEAMS.DAT file", 20, 1);
        return;
    }
    if (!can_write_team_file(path)) {
        if (!LinkRefused(path)) Error("Error opening new team data file", 20, 1);
        return;
    }

    PickStrings pick;
    pick.names = BuildMemberPickList();
    if (!pick.names) return;
    for (member_rec& m : league.members) m.other_info = 0;
    teams::mark_teams(league.members, *previous);
    for (int i = 0; i < count; ++i) put_team_mark(pick.names[i], league.members[i].other_info);

    int teamnum = teams::first_new_team(*previous);
    bool sel_flg = false;
    int oldnamenum = 0;
    const int directions = open_directions();
    for (;;) {
        show_team_number(directions, teamnum);
        const int n = pick_entry(pick.names, count, oldnamenum);
        if (n >= 0 && n < count) {
            oldnamenum = n;
            member_rec& player = league.members[static_cast<std::size_t>(n)];
            if (player.other_info != 0) {
                ask_to_remove(player, pick.names[n]);
            } else {
                player.other_info = static_cast<std::int16_t>(teamnum);
                put_team_mark(pick.names[n], teamnum);
                sel_flg = true;
            }
            continue;
        }
        if (YesNoBox(11, 5, " Define Another Team ", 1) == 0) break;
        // A team counts only once a player has been put on it.
        if (sel_flg && teamnum < teams::kMaxTeamNumber) {
            ++teamnum;
            sel_flg = false;
        }
    }

    // From here the team file is rewritten or removed.
    if (teamnum < 2) {
        Error("Not enough teams selected", 20, 1);
        FreePickList(pick.names);
        pick.names = nullptr;
        if (directions != 0) wclosewin(directions);
        store_teams({});
        return;
    }
    FreePickList(pick.names);
    pick.names = nullptr;
    if (directions != 0) wclosewin(directions);
    // Until this is made the previous team file is on disk as it was.
    store_teams(teams::team_file_text(league.members, teamnum));
    // League nights: with a schedule drawn and the teams on file now not the
    // ones it was drawn for, ask whether its remaining weeks are drawn again
    // (teams/season_dialogs.h), as a change of its own.
    OfferRedrawAfterTeamsChanged();
}
