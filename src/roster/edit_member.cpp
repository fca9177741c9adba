/*
 * Lets the user correct a picked player and stores the result as one change across the files that
 * hold his I.D. or name. EditMember turns his record into text fields, runs the form on them,
 * builds a new record from what was typed, checks it and hands it to store. The text fields
 * outlive a refused attempt, so the form comes back as typed. store plans all its file changes
 * before it commits, and replaces league.members only after the commit has succeeded.
 * RetagTeamLines works on text alone and touches no file.
 */
#include "roster/edit_member.h"
#include "roster/player_form.h"

#include <cstdio>
#include <cstring>

#include "data/file_names.h"
#include "data/lists.h"
#include "data/team_file.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "sys/file_io.h"
#include "text/entered_text.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/commit_change.h"
#include "data/rotation/history_file.h"
#include "data/lists.h"
#include "data/score_file.h"
#include "ui/master_file_writes.h"
#include "ui/pick_lists.h"
#include "ui/settings.h"

namespace {

constexpr int kIdPlaces = 9;

// The form's texts, as the Add Player form holds them: blank-filled fields.
struct PlayerTexts {
    // Each array is one longer than its field, for the closing zero. The form is given pointers to
    // these arrays, so the object has to live as long as the form is in use.
    char id[kIdPlaces + 1] = {};
    char first[15] = {};
    char last[15] = {};
    char league[2] = {};
    char points[3] = {};
};

// Text shorter than the field is padded, "7" in 2 places becoming "7 ", and longer text is cut.
// The closing zero goes to field[width], so the array needs width + 1 characters.
void fill(char* field, std::size_t width, std::string_view text) {
    std::memset(field, ' ', width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
    field[width] = '\0';
}

PlayerTexts texts_of(const member_rec& m) {
    PlayerTexts t;
    char id[16];
    std::snprintf(id, sizeof id, "%d", m.clocknum);
    fill(t.id, kIdPlaces, id);
    fill(t.first, 14, field_text(m.first_name));
    fill(t.last, 14, field_text(m.last_name));
    // Only status 1 shows as Y; corrected turns the letter back into 1 or 0.
    t.league[0] = m.status == 1 ? 'Y' : 'N';
    char points[8];
    std::snprintf(points, sizeof points, "%d", m.points);
    fill(t.points, 2, points);
    return t;
}

// The Add Player form's rows, labels and pictures.
void define_form(PlayerTexts& t) { DefinePlayerForm({t.id, t.first, t.last, t.league, t.points}, help::kEditPlayer); }

// The player as corrected: what was typed over what he was.
member_rec corrected(const member_rec& was, PlayerTexts t) {
    // Starting from a copy keeps whatever the form does not show. The texts come by value, so
    // packing the names here leaves the form's own fields as typed for another round.
    member_rec m = was;
    StrPack(t.first);
    StrPack(t.last);
    set_field_text(m.first_name, t.first);
    set_field_text(m.last_name, t.last);
    m.clocknum = EnteredNumber(t.id);
    m.points = static_cast<std::int16_t>(EnteredNumber(t.points));
    m.status = (t.league[0] == 'Y' || t.league[0] == 'y') ? 1 : 0;
    return m;
}

// Every check is made and every message shown, as the Add Player form does.
bool passes_checks(const member_rec& m, std::size_t self) {
    bool ok = true;
    const int other = FindMemberByClock(league.members, m.clocknum);
    // Finding the player himself under his unchanged number is no clash; only another player's
    // place in the list is.
    if (other >= 0 && static_cast<std::size_t>(other) != self) {
        Error("This Player Number has already been assigned", 20, 1);
        ok = false;
    }
    if (m.clocknum == 0 || m.last_name[0] == '\0') {
        Error("Not enough information entered", 20, 1);
        ok = false;
    }
    // `ok` in the condition skips this search when a check above has failed and ends it at the
    // first match, so the duplicate message appears at most once.
    for (std::size_t i = 0; ok && i < league.members.size(); ++i) {
        if (i != self && CompareMemberNames(league.members[i], m) == 0) {
            Error("This is a duplicate record", 20, 1);
            ok = false;
        }
    }
    return ok;
}

// Stores the correction as one change: with a new I.D. his score files and
// his handicap record take their new names and every file that names him by
// I.D. (the teams, the pairing history) follows; his record goes where his name now sorts. False
// (told) when it could not be made: every file and the list as they were.
bool store(std::size_t at, const member_rec& now) {
    // A copy, not a reference: the old I.D. and names are needed throughout, while the list itself
    // is replaced at the end.
    const member_rec was = league.members[at];
    const std::string& dir = settings.datafilepath;
    const bool new_id = now.clocknum != was.clocknum;
    // The form's check looked only at players in the list. Score files can exist under a number no
    // player has, and the renaming below would write over them.
    if (new_id && (file_io::exists(ScoreFileName(dir, now.clocknum)) || file_io::exists(ArchiveFileName(dir, now.clocknum)))) {
        Error("Score files of that I.D. are on file already", 20, 1);
        return false;
    }
    std::string what = "Edited " + PlayerText(was);
    if (new_id) what += ", I.D. now " + std::to_string(now.clocknum);
    if (PlayerName(was) != PlayerName(now)) what += ", now " + PlayerName(now);
    door::Plan plan(what);
    const door::Places places = LeaguePlaces();
    bool planned = true;
    if (new_id) {
        // A rename is planned as the old file's bytes written under the new name, then the old
        // name removed.
        const std::pair<std::string, std::string> moves[] = {
            {ScoreFileName("", was.clocknum), ScoreFileName("", now.clocknum)},
            {ArchiveFileName("", was.clocknum), ArchiveFileName("", now.clocknum)},
            {HandicapFileName("", was.clocknum), HandicapFileName("", now.clocknum)}};
        for (const auto& [from, to] : moves) {
            // A player need not have all three files; one that does not exist is passed over and
            // is no failure.
            if (!file_io::exists(dir + from)) continue;
            const auto bytes = file_io::read_bounded(dir + from, kMaxScoreFileBytes);
            // Once a step has failed, `planned` stays false and the later files add nothing more
            // to the plan.
            planned = planned && bytes && door::replace_whole(plan, places, to, *bytes) &&
                      door::remove(plan, places, from);
        }
        if (!planned) {
            Error("Cannot rename score files... player not changed", 20, 1);
            return false;
        }
        // The pairing history names him by I.D. too.
        const std::string pairs = dir + kPairingHistoryName;
        if (const auto text = file_io::exists(pairs) ? file_io::read_file(pairs) : std::nullopt) {
            const std::string renumbered = rotation::renumber_player(*text, was.clocknum, now.clocknum);
            // Plain assignment is enough here, as a failure so far has already returned. A history
            // that does not mention him comes back the same and is left out of the plan.
            if (renumbered != *text) planned = door::replace_whole(plan, places, kPairingHistoryName, renumbered);
        }
    }
    // The team file names players by I.D.: his lines follow him.
    const std::string teams = dir + kTeamFileName;
    // Done even when the I.D. stays, because the team lines carry his names as well.
    if (const auto text = file_io::exists(teams) ? file_io::read_file(teams) : std::nullopt) {
        const std::string retagged = RetagTeamLines(*text, was.clocknum, now);
        if (retagged != *text) planned = planned && door::replace_whole(plan, places, kTeamFileName, retagged);
    }
    std::vector<member_rec> without = league.members;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(at));
    // The place is looked up in the list without him, so it counts as if he were already taken
    // out: of A, B, C, D, a B that now sorts after C goes to place 2 of A, C, D. The insertion
    // after the commit uses the same shortened list.
    const std::size_t to = FindMemberPlace(without, now).index;
    if (!planned || !PlanMemberMove(plan, at, to, now)) {
        if (!planned) Error(kMemberFileError, 20, 1);
        return false;
    }
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        // The file the commit stopped at picks the message: one of his four old or new score file
        // names gives the score file text, anything else the member file text.
        const bool score_file = r.file == ScoreFileName("", was.clocknum) || r.file == ArchiveFileName("", was.clocknum) ||
                                r.file == ScoreFileName("", now.clocknum) || r.file == ArchiveFileName("", now.clocknum);
        SayNotMade(r, score_file ? "Cannot rename score files... player not changed" : kMemberFileError);
        return false;
    }
    without.insert(without.begin() + static_cast<std::ptrdiff_t>(to), now);
    // Reached only after the commit, so a failure leaves the list in memory matching the files.
    league.members = std::move(without);
    MemberFileWritten();
    return true;
}

}  // namespace


std::string RetagTeamLines(const std::string& text, std::int32_t from, const member_rec& now) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A line is taken with its newline, so copied lines keep their endings; a last line
        // without one runs to the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line(text.data() + pos, end - pos);
        const auto parsed = teams::parse_team_line(line);
        // Lines that do not parse as team lines are copied as they stand. His own are made anew
        // with the team number they had.
        if (parsed && parsed->clocknum == from)
            out += teams::team_line_text(parsed->teamnum, now);
        else
            out += line;
        pos = end;
    }
    return out;
}

void EditMember() {
    const int n = PickPlayerFromRoster();
    if (n < 0) return;
    const auto at = static_cast<std::size_t>(n);
    const int window = OpenWindow(11, 15, 18, 55, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Edit Player ", TLEFT, attrs.windows.attr);
    PlayerTexts texts = texts_of(league.members[at]);
    for (;;) {
        define_form(texts);
        if (winpread() != 0) break;   // Esc: the player stays as he was
        // Built afresh from the stored player each round, never from a refused attempt, which
        // works because a failed store leaves the list alone.
        const member_rec now = corrected(league.members[at], texts);
        if (!passes_checks(now, at)) continue;   // the form again, as typed, to correct
        // Success ends the loop at once: his record may have moved to a new place, so `at` may no
        // longer be his.
        if (store(at, now)) break;
    }
    wclosewin(window);
}
