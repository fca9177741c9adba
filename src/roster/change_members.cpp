#include "roster/change_members.h"
#include "ui/league.h"

#include <cstdio>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "ui/pick_lists.h"
#include "data/score_file.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/settings.h"
#include "data/file_names.h"
#include "ui/commit_change.h"

namespace {

struct Box {
    int srow, scol, erow, ecol;
};

// The player picked from the member pick list, and his entry as the list
// showed it (kept: the messages after a deletion still name him).
struct PickedPlayer {
    int index = -1;
    char text[kMemberSlot] = {};

    const char* entry() const { return text; }
};

// Shows the pick list; false when there is no one to pick or the user left it.
// The entries are made as they are shown: the dialog marks none of them.
bool pick_player(PickedPlayer& picked) {
    if (league.nummembers() == 0) {
        Error("No members found on file", 20, 1);
        return false;
    }
    const int height = league.nummembers() < 12 ? league.nummembers() + 1 : 12;
    msvbounds(11, height + 9);
    mshbounds(12, 47);
    wpickkeycol(kMemberMarkArea);
    picked.index = wpickfn(10, 12, height + 10, 47, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr,
                           attrs.bars.attr, league.nummembers(), MemberPickEntry, AddTitle);
    msvbounds(5, 23);
    mshbounds(0, 79);
    if (picked.index < 0 || picked.index >= league.nummembers()) return false;
    MemberPickText(league.members[static_cast<std::size_t>(picked.index)], picked.text);
    return true;
}

// The caption stands in the message window while a two-item menu in its own
// window asks; Esc does nothing there, the user must answer. 1 Yes, 0 No.
int confirm(const char* caption, Box box, const char* title, int first) {
    const int before = whandle();
    Error(caption, 0, 0);
    const int caption_window = whandle() != before ? whandle() : 0;
    int answer = 0;
    const int window = OpenWindow(box.srow, box.scol, box.erow, box.ecol, BOX_DOUBLE,
                                  attrs.borders.attr, attrs.windows.attr, 1);
    if (window != 0) {
        wtitle(title, TLEFT, attrs.windows.attr);
        const bool esc = wgetesc();
        wsetesc(false);
        wmenubegc();
        wmenuitem(0, 1, "       Yes        ", 'Y', 1, 0, nullptr, 0);
        wmenuitem(1, 1, "       No         ", 'N', 0, 0, nullptr, 0);
        wmenuend(first, M_VERT, 0, 0, attrs.windows.attr, attrs.Qsel.attr, attrs.nosel.attr,
                 attrs.bars.attr);
        answer = wmenuget() == 1 ? 1 : 0;
        wclosewin(window);
        wsetesc(esc);
    }
    if (caption_window) wclosewin(caption_window);
    return answer;
}

}  // namespace

void ToggleLeagueStatus(member_rec& rec) {
    rec.status = rec.status == 0 ? 1 : 0;
    if (rec.status == 1 && rec.points < 2) rec.points = 2;
}

void DelMember() {
    PickedPlayer picked;
    if (!pick_player(picked)) return;
    char caption[80];
    std::snprintf(caption, sizeof caption, "%s %s", "Going to delete: ", picked.entry());
    if (confirm(caption, {11, 5, 14, 25}, " Store Changes ", 1) != 1) return;

    // A member file that could not be read is not rewritten: his cards stay.
    if (MemberFileKept()) {
        door::Plan refused;
        PlanMemberFile(refused, SettingsDiagWindow());
        return;
    }
    const auto at = static_cast<std::size_t>(picked.index);
    const member_rec gone = league.members[at];
    // His score files, his handicap record and his member record go in one
    // change: a failure of any of them leaves him, and every file, as he was.
    door::Plan plan("Deleted " + PlayerText(gone) + " and the score files");
    const door::Places places = LeaguePlaces();
    if (!door::remove(plan, places, ScoreFileName("", gone.clocknum)) ||
        !door::remove(plan, places, ArchiveFileName("", gone.clocknum)) ||
        !door::remove(plan, places, HandicapFileName("", gone.clocknum))) {
        Error("Cannot delete score files... player not deleted", 20, 1);
        return;
    }
    if (!PlanMemberErase(plan, at)) return;
    std::vector<member_rec> without = league.members;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(at));
    ShowMemberDiagnostics(without, SettingsDiagWindow());
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        SayNotMade(r, r.file == kMemberFileName ? kMemberFileError : "Cannot delete score files... player not deleted");
        return;
    }
    league.members = std::move(without);
    MemberFileWritten();
    char done[80];
    std::snprintf(done, sizeof done, "%s %s", picked.entry(), " - has been deleted");
    Error(done, 20, 1);
}

void ChangeMember() {
    PickedPlayer picked;
    if (!pick_player(picked)) return;
    member_rec& player = league.members[static_cast<std::size_t>(picked.index)];
    char caption[80];
    std::snprintf(caption, sizeof caption, "%s is currently a%s member", picked.entry(),
                  player.status == 0 ? " non" : "");
    if (confirm(caption, {10, 15, 13, 35}, " Change Status ", 0) != 1) return;

    // One record, written where it stands: no window naming every player.
    member_rec after = player;
    ToggleLeagueStatus(after);
    door::Plan plan("Status of " + PlayerName(player) +
                    (player.status == 0 ? ": league member" : ": not a league member"));
    if (!PlanMemberRecord(plan, static_cast<std::size_t>(picked.index), after)) return;
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        SayNotMade(r, kMemberFileError);
        return;
    }
    player = after;
    MemberFileWritten();
}
