/*
 * Carries the league-night dialogs from reading the season's files to committing a change. Files
 * under settings.datafilepath are read into the caller's objects, nights become lines of a pick
 * list, and new file contents go into a door plan. The readers and the plan and commit steps tell
 * their own failure and return false, so a caller only has to stop. A plan is filled through
 * PlanSeasonFile first and handed to CommitAndTell after. The offer to redraw walks this whole
 * path by itself and relies on the new team file being in place already.
 */
#include "teams/season_dialogs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "data/file_names.h"
#include "data/season/night_cards.h"
#include "data/season/schedule.h"
#include "kit/kit.h"
#include "sys/file_io.h"
#include "ui/attributes.h"
#include "ui/commit_change.h"
#include "ui/dialogs.h"
#include "ui/settings.h"

namespace {

// The message window holds 54 characters.
void say(std::string text) {
    // A text of 60 characters keeps its first 51 and gets three dots, 54 in all.
    if (text.size() > 54) text = text.substr(0, 51) + "...";
    Error(text.c_str(), 30, 1);
}

// Leaves the directory out so that the reason after the name has room in the window; a path
// without a slash comes back whole.
std::string bare_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The title of the next pick list (its open callback takes no argument).
const char* pick_title = "";
// Runs while wpickstr opens its window and reads pick_title, which PickLine must therefore have
// set before that call.
void dress_pick() {
    wtitle(pick_title, TLEFT, attrs.borders.attr);
    OpenSound();
    wshadow(attrs.shadow.attr);
}

}  // namespace

bool ReadSeasonFiles(season::SeasonRead& out) {
    if (auto problem = season::read_season(settings.datafilepath, out)) {
        say(bare_name(problem->file) + ": " + problem->what);
        return false;
    }
    return true;
}

bool ReadTeamLines(std::vector<teams::TeamLine>& lines) {
    // Emptied first, so a missing or unreadable file leaves no lines from an earlier read.
    lines.clear();
    const std::string path = settings.datafilepath + kTeamFileName;
    // No file means no teams defined yet, which is a success with an empty list.
    if (!file_io::exists(path)) return true;
    int err = 0;
    const auto text = file_io::read_bounded(path, teams::kMaxTeamFileBytes, &err);
    if (!text) {
        say(err == EFBIG ? teams::kTooLargeMessage : "Could not open team definition file");
        return false;
    }
    lines = teams::read_team_file(*text);
    return true;
}

bool ReadSeasonWithSchedule(season::SeasonRead& season, std::vector<teams::TeamLine>& lines) {
    // The second file is read only when the first succeeded, so the user gets one message and not
    // two.
    if (!ReadSeasonFiles(season) || !ReadTeamLines(lines)) return false;
    if (!season.has_schedule || season.data.schedule.nights.empty()) {
        say("No schedule has been drawn (Schedule Weeks)");
        return false;
    }
    return true;
}

season::Date Today() { return season::day_of(kit::terminal().now()); }

int PickLine(const std::vector<std::string>& entries, const char* title, int first, int help) {
    if (entries.empty()) return -1;
    std::vector<char*> strs;
    // The pointers reach into entries, which must stay unchanged until wpickstr returns. The null
    // added after them ends the list.
    for (const std::string& e : entries) strs.push_back(const_cast<char*>(e.c_str()));
    strs.push_back(nullptr);
    std::size_t widest = std::strlen(title);
    for (const std::string& e : entries) widest = std::max(widest, e.size());
    // Wide enough for the longest entry or the title, up to 74 characters. A widest text of 40
    // gives width 42, left column 18 and right column 61; at the limit the window runs from column
    // 1 to 78 and still fits the 80.
    const int width = static_cast<int>(std::min<std::size_t>(widest, 74)) + 2;
    const int scol = std::max(1, (80 - width) / 2 - 1);
    const int rows = static_cast<int>(std::min<std::size_t>(entries.size(), 12));
    const int srow = 9;
    // The bar is brought to its starting entry by Down keys queued before the list opens: first =
    // 5 queues five. The count stops at the number of entries.
    for (int i = 0; i < first && i < static_cast<int>(entries.size()); ++i) kbput(key::Down);
    pick_title = title;
    if (help != 0) whelpushc(help);
    msvbounds(srow + 1, srow + rows);
    mshbounds(scol + 1, scol + width);
    const int n = wpickstr(srow, scol, srow + rows + 1, scol + width + 1, BOX_DOUBLE, attrs.borders.attr,
                           attrs.windows.attr, attrs.bars.attr, strs.data(), dress_pick);
    // Undoes the mouse limits set for the list, so the next dialog has the wider area again.
    msvbounds(5, 23);
    mshbounds(0, 79);
    if (help != 0) whelpclr();
    return n;
}

std::string NightEntry(const season::Night& night) {
    std::string out = "Week " + std::to_string(night.week);
    // A blank after a one-digit week keeps the dates of weeks 9 and 10 in the same column.
    if (night.week < 10) out += ' ';
    out += "  " + std::string(season::weekday_name(season::weekday(night.date))).substr(0, 3) + " " +
           season::card_text(night.date) + "  ";
    // A rained-out night ends after its state word, without matches. Another state than Play puts
    // its word and a colon ahead of the matches.
    if (night.state != season::NightState::Play) {
        out += season::state_word(night.state);
        if (night.state == season::NightState::RainedOut) return out;
        out += ": ";
    }
    for (std::size_t i = 0; i < night.matches.size(); ++i) {
        if (i > 0) out += ' ';
        out += std::to_string(night.matches[i].first) + "-" + std::to_string(night.matches[i].second);
    }
    // Team number 0 stands for no bye.
    if (night.bye != 0) out += " bye " + std::to_string(night.bye);
    return out;
}

// Takes the first night that is not past, so the list must be in date order; a night dated today
// counts as coming. An empty list gives 0.
int NightToStartOn(const std::vector<const season::Night*>& nights) {
    const season::Date today = Today();
    for (std::size_t i = 0; i < nights.size(); ++i)
        if (!(nights[i]->date < today)) return static_cast<int>(i);
    return nights.empty() ? 0 : static_cast<int>(nights.size()) - 1;
}

season::CardsByPlayer LoadNightCards(const season::SeasonRead& season, const std::vector<teams::TeamLine>& lines) {
    // The window handle before and after the notice tells whether it really opened; 0 means there
    // is nothing to close later.
    const int below = whandle();
    Error("Reading the cards of the league nights", 0, 0);
    const int notice = whandle() != below ? whandle() : 0;
    // Puts the notice on the screen before the reading starts.
    kit_present();
    const season::Schedule& schedule = season.data.schedule;
    const season::Date start = schedule.nights.empty() ? Today() : schedule.nights.front().date;
    season::CardsByPlayer cards =
        season::load_night_cards(settings.datafilepath, season::night_players(lines, season.data.absences), start,
                                 season::cards_needed_before(season.data.settings));
    if (notice != 0) wclosewin(notice);
    return cards;
}

bool CommitAndTell(door::Plan& plan) {
    const door::Result result = CommitChange(plan);
    if (result.made()) return true;
    say(CommitMessage(result));
    return false;
}

// Only adds to the plan; the file changes when the plan is committed. On false the caller must
// drop the plan.
bool PlanSeasonFile(door::Plan& plan, const char* name, const std::string& bytes) {
    if (door::replace_whole(plan, LeaguePlaces(), name, bytes)) return true;
    say(std::string(name) + " cannot be read; nothing was changed");
    return false;
}

void OfferRedrawAfterTeamsChanged() {
    season::SeasonRead season;
    std::vector<teams::TeamLine> lines;
    if (!ReadSeasonFiles(season) || !season.has_schedule || !ReadTeamLines(lines)) return;
    std::vector<int> numbers;
    for (const teams::TeamLine& line : lines) numbers.push_back(line.teamnum);
    const std::vector<int> teams = season::team_numbers(numbers);
    // Only the team numbers are compared, so players changing places within the same teams raise
    // no question.
    if (teams == season.data.schedule.teams) return;
    const season::Date today = Today();
    // Counts nights strictly after today, leaving out rained-out ones; with none left there is
    // nothing to ask.
    int remaining = 0;
    for (const season::Night& night : season.data.schedule.nights)
        if (today < night.date && night.state != season::NightState::RainedOut) ++remaining;
    if (remaining == 0) return;
    if (teams.size() < static_cast<std::size_t>(season::kMinTeams) ||
        teams.size() > static_cast<std::size_t>(season::kMaxTeams)) {
        say("The schedule's remaining weeks need 2 to 16 teams");
        return;
    }
    const int below = whandle();
    // The message stays open behind the question and is closed once it is answered, on Yes and No
    // alike.
    Error(("The teams changed: " + std::to_string(remaining) + " weeks of the schedule remain").c_str(), 0, 0);
    const int message = whandle() != below ? whandle() : 0;
    const int answer = YesNoBox(11, 5, " Draw Remaining Weeks Again ", 1);
    if (message != 0) wclosewin(message);
    if (answer != 1) return;
    // A copy is redrawn, with today as the dividing line, and then written whole as one change.
    season::Schedule schedule = season.data.schedule;
    season::redraw_after(schedule, today, teams);
    door::Plan plan("Remaining " + std::to_string(remaining) + " weeks drawn again for " +
                    std::to_string(teams.size()) + " teams");
    if (!PlanSeasonFile(plan, kScheduleFileName, season::schedule_text(schedule))) return;
    if (CommitAndTell(plan)) say("The remaining weeks are drawn again");
}

season::StrokesReceived NightStrokesReceived() { return {}; }
