#include "roster/add_member.h"
#include "roster/player_form.h"
#include "ui/league.h"
#include "text/entered_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "data/lists.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/settings.h"
#include "ui/help_categories.h"
#include "ui/commit_change.h"
#include "data/file_names.h"

namespace {

constexpr int kHelpAddPlayer = help::kAddPlayer;
constexpr int kIdPlaces = 9;

// The five texts of one pass of the form. The names are typed straight into
// the new record; the rest are converted once the form has been read.
struct PlayerEntry {
    member_rec rec;
    char id[kIdPlaces + 1] = {};
    char league[2] = {};
    char points[3] = {};
};

void prepare(PlayerEntry& e) {
    e = PlayerEntry{};
    const std::string id = ProposedId(league.members);
    std::snprintf(e.id, sizeof e.id, "%s", id.c_str());
    std::memset(e.rec.first_name, ' ', 14);
    std::memset(e.rec.last_name, ' ', 14);
    std::strcpy(e.league, "Y");
    std::strcpy(e.points, "  ");
}

// The form's fields, in order.
enum Field { kIdField, kFirstNameField, kLastNameField, kLeagueField, kPointsField };

void define_form(PlayerEntry& e, int first_field) {
    DefinePlayerForm({e.id, e.rec.first_name, e.rec.last_name, e.league, e.points}, kHelpAddPlayer);
    winpfield(first_field);
}

// The typed texts become the record's fields.
void convert(PlayerEntry& e) {
    StrPack(e.rec.first_name);
    StrPack(e.rec.last_name);
    e.rec.clocknum = EnteredNumber(e.id);
    // Two places hold at most 99.
    e.rec.points = static_cast<std::int16_t>(EnteredNumber(e.points));
    e.rec.avg = 0.0f;
    e.rec.num_of_entrys = 0;
    e.rec.other_info = 0;
    e.rec.status = (e.league[0] == 'Y' || e.league[0] == 'y') ? 1 : 0;
}

// Both checks are made and both messages shown, the I.D. first, so the user
// learns everything that was wrong with the form at once. The field at fault
// (the first one, when both are) is where the form comes back; -1 when the
// entry passes.
int field_at_fault(const member_rec& rec) {
    int fault = -1;
    if (FindMemberByClock(league.members, rec.clocknum) >= 0) {
        Error("This Player Number has already been assigned", 20, 1);
        fault = kIdField;
    }
    if (rec.clocknum == 0 || rec.last_name[0] == '\0') {
        Error("Not enough information entered", 20, 1);
        if (fault < 0) fault = rec.clocknum == 0 ? kIdField : kLastNameField;
    }
    return fault;
}

// An accepted player goes to the file at once, so a kill, Ctrl-C or hang-up
// before the form is left loses nobody the user saw accepted. One player
// more: no diagnostic window naming every player; that comes when the form is
// left. He is put in the list once he is in the file; false (told) when he
// could not be, and the form comes back as typed.
bool SaveAccepted(std::size_t at, const member_rec& rec) {
    door::Plan plan("Added " + PlayerText(rec));
    if (!PlanMemberInsert(plan, at, rec)) return false;
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        SayNotMade(r, kMemberFileError);
        return false;
    }
    league.members.insert(league.members.begin() + static_cast<std::ptrdiff_t>(at), rec);
    MemberFileWritten();
    return true;
}

}  // namespace

std::string ProposedId(int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%03d", count + 1);
    std::string id = text;
    if (id.size() < kIdPlaces) id.append(kIdPlaces - id.size(), ' ');
    return id;
}

std::string ProposedId(const std::vector<member_rec>& members) {
    // Clock numbers are at most nine digits; the count never comes near.
    const int count = static_cast<int>(std::min<std::size_t>(members.size(), 99'999'998));
    // The numbers from count + 1 on that are taken, one bit each: among
    // n + 1 numbers one is free, so no more need be looked at (a hash of
    // every player's number cost a millisecond a form at 32,767 players).
    std::vector<bool> taken(members.size() + 1, false);
    for (const member_rec& m : members) {
        const long long at = static_cast<long long>(m.clocknum) - count - 1;
        if (at >= 0 && at < static_cast<long long>(taken.size())) taken[static_cast<std::size_t>(at)] = true;
    }
    int id = count;
    for (std::size_t i = 0; i < taken.size() && taken[i] && id + 1 < 999'999'999; ++i) ++id;
    return ProposedId(id);
}

void AddMember() {
    const int window = OpenWindow(11, 15, 18, 55, BOX_DOUBLE, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Add Player ", TLEFT, attrs.windows.attr);
    PlayerEntry entry;
    int refused = -1;   // the field at fault in the entry refused last
    for (;;) {
        if (!RoomForOneMore(league.members)) {
            // Players added so far stay in the list for the next rewrite.
            Error("Cannot create new member record", 20, 1);
            wclosewin(window);
            return;
        }
        // A refused entry comes back as typed, on the field at fault; an
        // accepted one makes way for a fresh form.
        if (refused < 0) prepare(entry);
        define_form(entry, refused < 0 ? kIdField : refused);
        if (winpread() != 0) break;
        convert(entry);
        refused = field_at_fault(entry.rec);
        if (refused >= 0) continue;
        const InsertPlace place = FindMemberPlace(league.members, entry.rec);
        if (place.duplicate) {
            AddMemberToLeague(entry.rec);   // says so, and adds nothing
            refused = kLastNameField;       // the names are at fault
        } else if (!SaveAccepted(place.index, entry.rec)) {
            refused = kIdField;
        }
    }
    wclosewin(window);
    // Leaving the form is the user's way of saying "save": the diagnostic
    // window names every player, and the file is written when it is not the
    // list already (a player a failed write left out of it, say).
    SaveMemberFile("Roster saved", SettingsDiagWindow());
}
