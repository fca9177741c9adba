// Team Maint., Schedule Weeks: the season's nights drawn as a round robin of
// the teams on file, a night rained out (played a week later, or cancelled),
// and the match points. Every change is one change through the door.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/season/night_settings.h"
#include "data/season/schedule.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "teams/season_dialogs.h"
#include "text/entered_text.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"

namespace {

constexpr int kHelp = help::kScheduleWeeks;

void say(const char* text) { Error(text, 30, 1); }

// Takes the digits of a field and skips every other character, so padding does no harm: " 7" and
// "7 " both give 7. A field without a digit gives -1, which a caller can tell from a typed 0.
int number_of(const char* text) {
    int v = 0;
    bool any = false;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') continue;
        // No digit is added once v has reached 100000, so the result stays at or below 999999 and
        // a long text cannot overflow the int.
        if (v < 100000) v = v * 10 + (*p - '0');
        any = true;
    }
    return any ? v : -1;
}

// The form of a new schedule; false on Esc.
struct NewSchedule {
    char date[9] = {};      // MMDDYYYY, the picture's dashes not stored
    char weeks[3] = {};
    // Nine letters and the terminating zero: "Wednesday", the longest day name, just fits.
    char weekday[10] = {};
};

// Edits f in place, so a form that was refused opens again with what was typed, on the field
// first_field names. A window that cannot be opened counts as Esc.
bool read_form(NewSchedule& f, int first_field) {
    const int window = OpenWindow(10, 14, 15, 64, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (window == 0) return false;
    wtitle(" Schedule Weeks ", TLEFT, attrs.borders.attr);
    winpbeg(attrs.field.attr, attrs.bars.attr);
    wprints(0, 1, attrs.windows.attr, "First night (MM-DD-YYYY):");
    winpdef(0, 28, f.date, "##'-'##'-'####", 0, 2, nullptr, kHelp);
    wprints(1, 1, attrs.windows.attr, "Number of weeks (1-40)  :");
    winpdef(1, 28, f.weeks, "%%", '9', 2, nullptr, kHelp);
    wprints(2, 1, attrs.windows.attr, "Night of the week       :");
    winpdef(2, 28, f.weekday, "AAAAAAAAA", 0, 2, nullptr, kHelp);
    winpfield(first_field);
    const int stat = winpread();
    hidecur();
    wclosewin(window);
    return stat == 0;
}

// The number of teams is checked before the form opens, so nothing is typed in vain. The form then
// comes back until date, weeks and weekday all hold, or Esc ends it with nothing written.
void draw_new(const std::vector<int>& teams) {
    if (teams.size() < static_cast<std::size_t>(season::kMinTeams)) return say("Define at least two teams first");
    if (teams.size() > static_cast<std::size_t>(season::kMaxTeams)) {
        const std::string text = "A schedule takes 2 to 16 teams; " + std::to_string(teams.size()) + " are defined";
        return say(text.c_str());
    }
    const season::Date today = Today();
    NewSchedule f;
    // Digits only, since the picture supplies the dashes: 5 May 2026 is stored as "05052026",
    // eight characters and the terminating zero.
    std::snprintf(f.date, sizeof f.date, "%02d%02d%04d", today.month, today.day, today.year);
    std::snprintf(f.weeks, sizeof f.weeks, "%2d", 12);
    std::snprintf(f.weekday, sizeof f.weekday, "%-9s", season::weekday_name(season::weekday(today)));
    int field = 0;
    for (;;) {
        if (!read_form(f, field)) return;
        // The dashes go back in before the date is parsed: "05052026" becomes "05-05-2026".
        const std::string typed = std::string(f.date, 2) + "-" + std::string(f.date + 2, 2) + "-" + std::string(f.date + 4, 4);
        const auto first = season::from_card(typed);
        const int weeks = number_of(f.weeks);
        const auto weekday = season::weekday_named(f.weekday);
        // The checks run in the order of the fields and stop at the first fault. Each sets field,
        // so the next read_form opens where the correction is due.
        if (!first) {
            say("Not a date: type the first night as MM-DD-YYYY");
            field = 0;
        } else if (weeks < 1 || weeks > season::kMaxWeeks) {
            say("The number of weeks is 1 to 40");
            field = 1;
        } else if (!weekday) {
            say("Not a day of the week (Monday, Tue, ...)");
            field = 2;
        } else {
            const season::Schedule s = season::draw_schedule(*first, weeks, *weekday, teams);
            door::Plan plan("Schedule drawn: " + std::to_string(weeks) + " weeks from " +
                            season::card_text(s.nights.front().date) + " for " + std::to_string(teams.size()) +
                            " teams");
            // PlanSeasonFile has already told its failure, so the dialog just ends here without a
            // second message.
            if (!PlanSeasonFile(plan, kScheduleFileName, season::schedule_text(s))) return;
            // CommitAndTell speaks only on failure; the message of success has to come from here.
            if (CommitAndTell(plan)) {
                const std::string done = "Schedule drawn: " + std::to_string(weeks) + " weeks, " +
                                         std::to_string(teams.size()) + " teams";
                Error(done.c_str(), 20, 1);
            }
            return;
        }
    }
}

// The match points: a win's and a tie's.
void match_points(const season::NightSettings& now) {
    // Two characters and the terminating zero, as the "%%" pictures need, so a typed value is 99
    // at most.
    char win[3], tie[3];
    std::snprintf(win, sizeof win, "%2d", now.win);
    std::snprintf(tie, sizeof tie, "%2d", now.tie);
    const int window = OpenWindow(11, 22, 14, 56, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Match Points ", TLEFT, attrs.borders.attr);
    winpbeg(attrs.field.attr, attrs.bars.attr);
    wprints(0, 1, attrs.windows.attr, "Match points for a win:");
    winpdef(0, 26, win, "%%", '9', 1, nullptr, kHelp);
    wprints(1, 1, attrs.windows.attr, "Match points for a tie:");
    winpdef(1, 26, tie, "%%", '9', 1, nullptr, kHelp);
    const int stat = winpread();
    hidecur();
    wclosewin(window);
    if (stat != 0) return;
    // Starting from a copy of the current settings keeps the ones this window does not show, since
    // the whole settings file is written back.
    season::NightSettings s = now;
    // An emptied field comes back from number_of as -1 and is raised to 0, so a blank means no
    // points.
    s.win = std::max(0, number_of(win));
    s.tie = std::max(0, number_of(tie));
    // Values left as they were end here, so no change without content goes through the door.
    if (s == now) return;
    door::Plan plan("Match points: " + std::to_string(s.win) + " a win, " + std::to_string(s.tie) + " a tie");
    if (PlanSeasonFile(plan, kNightSettingsName, season::night_settings_text(s))) CommitAndTell(plan);
}

// A night rained out: played a week later or cancelled.
void rain_out(const season::Schedule& schedule, std::size_t index) {
    const season::Night& night = schedule.nights[index];
    // Only a night still in the Play state can be rained out; one already moved away or cancelled
    // is refused before the menu opens.
    if (night.state != season::NightState::Play) return say("That night is not to be played");
    const int window = OpenWindow(12, 22, 15, 56, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Rained Out ", TLEFT, attrs.borders.attr);
    wmenubegc();
    wmenuitem(0, 1, " Move: play it a week later    ", 'M', 1, 0, nullptr, kHelp);
    wmenuitem(1, 1, " Cancel: no play, no results   ", 'C', 2, 0, nullptr, kHelp);
    wmenuend(1, M_VERT, 0, 0, attrs.windows.attr, attrs.Qsel.attr, attrs.nosel.attr, attrs.bars.attr);
    const int chosen = wmenuget();
    wclosewin(window);
    // 1 and 2 are the tags given to the two menu items above; Esc or any other answer leaves the
    // schedule alone.
    if (chosen != 1 && chosen != 2) return;
    // The change is made on a copy. night refers into the schedule passed in, so its date and week
    // below are still the ones from before the move, which is what the message must name.
    season::Schedule changed = schedule;
    const std::string when = season::card_text(night.date);
    std::string what;
    if (chosen == 1) {
        season::move_night(changed, index);
        what = "Rained out " + when + ": week " + std::to_string(night.week) + " and later moved a week";
    } else {
        season::cancel_night(changed, index);
        what = "Rained out " + when + ": week " + std::to_string(night.week) + " cancelled";
    }
    door::Plan plan(what);
    if (PlanSeasonFile(plan, kScheduleFileName, season::schedule_text(changed))) CommitAndTell(plan);
}

// The team file has a line for each player, so the same team number comes up several times;
// season::team_numbers makes of them the list whose size counts as the number of teams.
std::vector<int> teams_on_file(const std::vector<teams::TeamLine>& lines) {
    std::vector<int> numbers;
    for (const teams::TeamLine& line : lines) numbers.push_back(line.teamnum);
    return season::team_numbers(numbers);
}

}  // namespace

void ScheduleWeeks() {
    // -1 means the bar has not been placed yet. After the first pick it holds the last index, so
    // the list reopens on the same line.
    int bar = -1;
    for (;;) {
        // The files are read again on each pass, so the list shows what match_points or rain_out
        // has just committed. The references and night pointers below point into this pass's
        // season and must not outlive it.
        season::SeasonRead season;
        std::vector<teams::TeamLine> lines;
        if (!ReadSeasonFiles(season) || !ReadTeamLines(lines)) return;
        if (!season.has_schedule) return draw_new(teams_on_file(lines));
        const season::Schedule& schedule = season.data.schedule;
        const season::NightSettings& s = season.data.settings;
        // Two fixed entries stand ahead of the nights, so night i is entry i + 2. The starting bar
        // and the index given to rain_out both rely on that 2; another fixed entry means changing
        // them together.
        std::vector<std::string> entries = {
            "Draw a new schedule",
            "Match points: " + std::to_string(s.win) + " a win, " + std::to_string(s.tie) + " a tie",
        };
        std::vector<const season::Night*> nights;
        for (const season::Night& night : schedule.nights) {
            entries.push_back(NightEntry(night));
            nights.push_back(&night);
        }
        // With the coming night at index 3 of the schedule, the bar starts on entry 5.
        if (bar < 0) bar = 2 + NightToStartOn(nights);
        const int n = PickLine(entries, " Schedule Weeks: <RETURN> on a night rained out ", bar, kHelp);
        if (n < 0) return;
        bar = n;
        if (n == 0) {
            // Whatever the answer, the handler ends here instead of going back to the list.
            if (YesNoBox(11, 5, " Replace The Schedule ", 0) == 1) draw_new(teams_on_file(lines));
            return;
        }
        if (n == 1) {
            match_points(s);
            continue;
        }
        // Entry 2 is night 0. A refused or abandoned choice changes nothing, and the loop shows
        // the list again.
        rain_out(schedule, static_cast<std::size_t>(n - 2));
    }
}
