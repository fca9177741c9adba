#include "roster/change_members.h"
#include "ui/league.h"

#include <cstdio>
#include <string>

#include "sys/file_io.h"
#include "data/master_files.h"
#include "data/player_delete.h"
#include "ui/master_file_writes.h"
#include "ui/pick_lists.h"
#include "data/score_file.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/settings.h"
#include "data/file_names.h"
#include "ui/logged_change.h"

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

bool DeleteBothScoreFiles(std::int32_t clocknum) {
    if (!BeginPlayerDelete(settings.datafilepath, clocknum)) return false;
    FinishPlayerDelete(settings.datafilepath, clocknum);
    return true;
}

void DelMember() {
    PickedPlayer picked;
    if (!pick_player(picked)) return;
    char caption[80];
    std::snprintf(caption, sizeof caption, "%s %s", "Going to delete: ", picked.entry());
    if (confirm(caption, {11, 5, 14, 25}, " Store Changes ", 1) != 1) return;

    // A member file that could not be read is not rewritten: his cards stay.
    if (MemberFileKept()) {
        WriteMemberFile();
        return;
    }
    const auto at = static_cast<std::ptrdiff_t>(picked.index);
    const member_rec& gone = league.members[static_cast<std::size_t>(at)];
    const std::int32_t clocknum = gone.clocknum;
    LoggedChange change("Deleted " + PlayerText(gone) + " and the score files");
    change.whole(ScoreFileName("", clocknum));
    change.whole(ArchiveFileName("", clocknum));
    change.whole(kMemberFileName);
    change.begin();
    // His files go aside under a record of the deletion; the member file
    // rewritten without him is the point where the deletion has happened,
    // and only then are they deleted (data/player_delete.h).
    if (!BeginPlayerDelete(settings.datafilepath, clocknum)) {
        change.drop();
        Error("Cannot delete score files... player not deleted", 20, 1);
        return;
    }
    league.members.erase(league.members.begin() + at);
    char done[80];
    std::snprintf(done, sizeof done, "%s %s", picked.entry(), " - has been deleted");
    Error(done, 20, 1);
    // When the rewrite fails he stays out of the list (the next rewrite takes
    // him out of the file) and his files stay aside under the record: the next
    // start finishes the deletion or, should the file still list him, gives
    // them back.
    if (WriteMemberFile()) FinishPlayerDelete(settings.datafilepath, clocknum);
}

void ChangeMember() {
    PickedPlayer picked;
    if (!pick_player(picked)) return;
    member_rec& player = league.members[static_cast<std::size_t>(picked.index)];
    char caption[80];
    std::snprintf(caption, sizeof caption, "%s is currently a%s member", picked.entry(),
                  player.status == 0 ? " non" : "");
    if (confirm(caption, {10, 15, 13, 35}, " Change Status ", 0) != 1) return;

    LoggedChange change("Status of " + PlayerName(player) + (player.status == 0 ? ": league member" : ": not a league member"));
    const auto index = static_cast<std::size_t>(picked.index);
    change.member_record(index);
    // One record: through the log's journal, one sync, when it can be had.
    member_rec after = player;
    ToggleLeagueStatus(after);
    if (change.can_be_quick() && change.record_in_place() &&
        change.quick({MemberRecordWrite(index, after)}) == changelog::Quick::Made) {
        player = after;
        return;
    }
    const bool logged = change.begin();
    const member_rec before = player;
    ToggleLeagueStatus(player);
    // A status change is one record, written where it stands: no window
    // naming every player.
    WriteMemberRecord(static_cast<std::size_t>(picked.index), before, logged);
}
