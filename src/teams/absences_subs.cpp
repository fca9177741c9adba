// Team Maint., Absences and Subs: for a night of the schedule, a team's
// player marked absent with a substitute (any player on file not playing for
// another team that night, nor already a substitute) or without one, when
// the league's absent value counts for him; an absence taken back; and the
// absent value itself. Every change is one change through the door.
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/clock_index.h"
#include "data/file_names.h"
#include "data/reports/player_text.h"
#include "data/season/absences.h"
#include "data/season/night_settings.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "teams/season_dialogs.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"

namespace {

constexpr int kHelp = help::kAbsencesAndSubs;

// A clock number with no member on file still gets a readable name, so an absence whose player is
// gone can be listed and taken back.
std::string name_of(const ClockIndex& players, std::int32_t clock) {
    const member_rec* p = players.find(clock);
    return p ? reports::player_name(*p) : "player #" + std::to_string(clock);
}

std::string absence_entry(const ClockIndex& players, const season::Absence& a) {
    std::string out = "Team " + std::to_string(a.team) + "  " + name_of(players, a.absent) + ": ";
    out += a.sub == 0 ? std::string("absent, no substitute") : "sub " + name_of(players, a.sub);
    return out;
}

// The file is replaced from the full list, so callers pass every absence of the season, not just
// the one night's. False means the plan or the commit did not go through.
bool commit_absences(const std::vector<season::Absence>& absences, const std::string& what) {
    door::Plan plan(what);
    return PlanSeasonFile(plan, kAbsencesFileName, season::absences_text(absences)) && CommitAndTell(plan);
}

// The teams playing on the night.
std::unordered_set<int> teams_playing(const season::Night& night) {
    std::unordered_set<int> out;
    for (const season::Pairing& m : night.matches) {
        out.insert(m.first);
        out.insert(m.second);
    }
    return out;
}

// Asks for the player, then for a substitute, and commits only at the end: leaving any of the
// questions returns with nothing changed.
void mark_absent(const season::SeasonRead& season, const std::vector<teams::TeamLine>& lines,
                 const season::Night& night) {
    const ClockIndex players(league.members);
    const std::unordered_set<int> playing = teams_playing(night);
    const std::vector<const season::Absence*> tonight = season::absences_on(season.data.absences, night.date);
    const auto is_absent = [&](std::int32_t clock) {
        return std::any_of(tonight.begin(), tonight.end(), [&](const season::Absence* a) { return a->absent == clock; });
    };
    std::vector<const teams::TeamLine*> choices;
    std::vector<std::string> entries;
    for (const teams::TeamLine& line : lines) {
        // A player is offered only if his team plays that night and he is not yet marked, which
        // keeps him from being marked absent twice for one night.
        if (!playing.count(line.teamnum) || is_absent(line.clocknum)) continue;
        // choices and entries grow together, so the line picked from entries is the index into
        // choices. The pointers stay good because lines is not changed here.
        choices.push_back(&line);
        entries.push_back("Team " + std::to_string(line.teamnum) + "  " + name_of(players, line.clocknum));
    }
    if (entries.empty()) return Error("No player of that night's teams is left to mark absent", 30, 1);
    const int n = PickLine(entries, " Which Player Is Absent ", 0, kHelp);
    if (n < 0) return;
    const teams::TeamLine& who = *choices[static_cast<std::size_t>(n)];
    // The last field is the substitute's clock number; 0 stands for none and is kept when the
    // answer below is No.
    season::Absence absence{night.date, who.teamnum, who.clocknum, 0};

    // A negative answer leaves the dialog, while 0 goes on without a substitute.
    const int answer = YesNoBox(11, 5, " Name A Substitute ", 1);
    if (answer < 0) return;
    if (answer == 1) {
        // Anyone on file who plays for no team that night and substitutes
        // for nobody else.
        std::unordered_set<std::int32_t> taken;
        // Absent players count as taken too, since their own team lines are among these. So
        // neither the player just picked nor another absent one can be offered as a substitute.
        for (const teams::TeamLine& line : lines)
            if (playing.count(line.teamnum)) taken.insert(line.clocknum);
        for (const season::Absence* a : tonight)
            if (a->sub != 0) taken.insert(a->sub);
        std::vector<std::int32_t> subs;
        std::vector<std::string> names;
        for (const member_rec& m : league.members) {
            if (taken.count(m.clocknum)) continue;
            subs.push_back(m.clocknum);
            names.push_back(reports::player_name(m));
        }
        if (names.empty()) return Error("Every player on file plays for a team that night", 30, 1);
        const int s = PickLine(names, " Who Substitutes ", 0, kHelp);
        if (s < 0) return;
        absence.sub = subs[static_cast<std::size_t>(s)];
    }
    // The list is copied because the season read is const; the caller reads the season again
    // before showing the menu.
    std::vector<season::Absence> absences = season.data.absences;
    absences.push_back(absence);
    std::string what = "Absent " + season::card_text(night.date) + ": " + name_of(players, absence.absent) +
                       " (team " + std::to_string(absence.team) + "), ";
    what += absence.sub == 0 ? std::string("no substitute") : "sub " + name_of(players, absence.sub);
    commit_absences(absences, what);
}

void take_back(const season::SeasonRead& season, const season::Absence& absence) {
    const ClockIndex players(league.members);
    if (YesNoBox(11, 5, " Remove This Absence ", 0) != 1) return;
    std::vector<season::Absence> absences = season.data.absences;
    // The absence must come from this season's own list: find compares by value, and erasing at
    // end() would be undefined. Erasing from the copy leaves the caller's reference good for the
    // message below.
    absences.erase(std::find(absences.begin(), absences.end(), absence));
    commit_absences(absences, "Absence taken back: " + season::card_text(absence.date) + " " +
                                  name_of(players, absence.absent));
}

// Reads a number out of an edited field, skipping blanks and other characters; a minus sign
// anywhere makes it negative. "-5 " gives -5 and "1 2" gives 12. With no digit at all the result
// is 1000, which both callers' range checks refuse, so an emptied field is not taken for 0.
int number_of(const char* text) {
    int v = 0;
    bool any = false, negative = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '-') negative = true;
        if (*p < '0' || *p > '9') continue;
        // Digits past 999 stop counting, so v can't overflow: "123456" stays at 1234.
        if (v < 1000) v = v * 10 + (*p - '0');
        any = true;
    }
    if (!any) return 1000;
    return negative ? -v : v;
}

// Works on a copy of the settings and changes only the fields of the rule picked, so the others
// carry over as they were.
void absent_value(const season::NightSettings& now) {
    const std::vector<std::string> rules = {"0 relative points", "A fixed number of relative points",
                                            "His average relative points over his last cards"};
    const int first = now.absent == season::AbsentRule::Zero ? 0 : now.absent == season::AbsentRule::Fixed ? 1 : 2;
    const int n = PickLine(rules, " The Absent Value ", first, kHelp);
    if (n < 0) return;
    season::NightSettings s = now;
    if (n == 0) s.absent = season::AbsentRule::Zero;
    if (n == 1) {
        // Three characters and the terminator: room for "-99", the lowest value accepted. Shorter
        // numbers are padded on the right, so 0 is edited as "0  ".
        char text[4];
        std::snprintf(text, sizeof text, "%-3d", now.fixed);
        if (EditString(12, 20, " Relative points (0 to -99) ", text, "9%%") != 0) return;
        const int v = number_of(text);
        if (v > 0 || v < -99) return Error("The fixed absent value is 0 to -99", 30, 1);
        s.absent = season::AbsentRule::Fixed;
        s.fixed = v;
    }
    if (n == 2) {
        // Two characters and the terminator, enough for the limit of 20; 5 is edited as " 5".
        char text[3];
        std::snprintf(text, sizeof text, "%2d", now.average_cards);
        if (EditString(12, 20, " Over how many cards (1 to 20) ", text, "%%") != 0) return;
        const int v = number_of(text);
        if (v < 1 || v > 20) return Error("The average is over 1 to 20 cards", 30, 1);
        s.absent = season::AbsentRule::Average;
        s.average_cards = v;
    }
    // Picking what is already set ends here, so no empty change is committed.
    if (s == now) return;
    door::Plan plan("Absent value: " + season::absent_rule_text(s));
    if (PlanSeasonFile(plan, kNightSettingsName, season::night_settings_text(s))) CommitAndTell(plan);
}

}  // namespace

// Picks a night once, then shows its menu until the user leaves. The actions return nothing:
// whether they commit, fail or are left, the next pass reads the files again and shows what they
// hold.
void AbsencesAndSubs() {
    season::SeasonRead season;
    std::vector<teams::TeamLine> lines;
    if (!ReadSeasonWithSchedule(season, lines)) return;
    std::vector<const season::Night*> nights;
    std::vector<std::string> entries;
    for (const season::Night& night : season.data.schedule.nights)
        if (night.state == season::NightState::Play) {
            nights.push_back(&night);
            entries.push_back(NightEntry(night));
        }
    if (nights.empty()) return Error("No night of the schedule is to be played", 30, 1);
    const int picked = PickLine(entries, " Absences and Subs: Pick The Night ", NightToStartOn(nights), kHelp);
    if (picked < 0) return;
    // The date is copied out because the loop reads into the same season object, after which the
    // pointers in nights can't be relied on.
    const season::Date date = nights[static_cast<std::size_t>(picked)]->date;

    int bar = 0;
    for (;;) {
        // Read afresh each time: what was just changed (or undone) is what shows.
        if (!ReadSeasonWithSchedule(season, lines)) return;
        const season::Night* night = season.data.schedule.on(date);
        // The fresh read may no longer have this night, or have it in another state, and then
        // there is nothing to mark.
        if (night == nullptr || night->state != season::NightState::Play) return;
        const ClockIndex players(league.members);
        std::vector<std::string> menu = {"Mark a player absent",
                                         "Absent value: " + season::absent_rule_text(season.data.settings)};
        const std::vector<const season::Absence*> tonight = season::absences_on(season.data.absences, date);
        for (const season::Absence* a : tonight) menu.push_back(absence_entry(players, *a));
        const std::string title = " Absences " + season::card_text(date) + " ";
        // The menu may have shrunk since the last pass: with one absence the bar can be at 2, and
        // once that is taken back only entries 0 and 1 remain, so it moves to 1.
        const int n = PickLine(menu, title.c_str(), std::min<int>(bar, static_cast<int>(menu.size()) - 1), kHelp);
        if (n < 0) return;
        bar = n;
        if (n == 0) {
            mark_absent(season, lines, *night);
        } else if (n == 1) {
            absent_value(season.data.settings);
        } else {
            take_back(season, *tonight[static_cast<std::size_t>(n - 2)]);
        }
    }
}
