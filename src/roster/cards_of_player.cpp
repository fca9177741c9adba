// Roster Maint., Cards Of A Player: a player's stored cards, newest first; a
// card's strokes changed, a card deleted, or a card added for a past night
// (its date a night of the schedule, or typed). Afterwards his record and
// both score files are what entering his cards, as corrected, in date order
// gives (data/card_corrections.h), written as one change through the door,
// so Undo takes it back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/card_corrections.h"
#include "data/file_names.h"
#include "data/reports/card_points.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "data/season/night_date.h"
#include "data/season/season_store.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "sys/file_io.h"
#include "teams/season_dialogs.h"
#include "ui/attributes.h"
#include "ui/commit_change.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/master_file_writes.h"
#include "ui/pick_lists.h"
#include "ui/score_steps.h"
#include "ui/settings.h"

namespace {

constexpr int kHelp = help::kCardsOfAPlayer;

// Cuts a message longer than 54 characters to its first 51 and three dots, so what is shown never
// exceeds 54. The text is taken by value, so the caller's string stays whole.
void say(std::string text) {
    if (text.size() > 54) text = text.substr(0, 51) + "...";
    Error(text.c_str(), 30, 1);
}

// "05-12-2026  North Nine                 39 strokes  15 points"
std::string card_entry(const std::string& line) {
    // The line ending comes off a copy, because the check is given the bare line while the caller
    // still needs the original for storing.
    score_rec card;
    std::string bare = line;
    while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.pop_back();
    // A line that fails the check still gets an entry. CardsOfAPlayer works out which line was
    // picked from the row alone, so rows and lines must stay one to one.
    if (!CheckScoreLine(bare, card).ok) return "(a line that is not a card)";
    // Strokes and points are worked out from the card under the present points setting, so the
    // list follows a change of that setting.
    const reports::CardTotals t = reports::card_totals(card, settings.points_eq);
    char text[100];
    // The course name is both padded and cut to 24 places, which keeps the columns in line. The
    // date must stay in front: callers take the first ten characters of an entry as the card's
    // date.
    std::snprintf(text, sizeof text, "%s  %-24.24s %3lld strokes %3lld points", card.play_date.c_str(),
                  card.course_name.c_str(), t.totscore, t.pointtot);
    return text;
}

// The nine strokes in a form of their own, opened with `strokes`; false on Esc.
bool read_strokes(int (&strokes)[9], const std::string& title) {
    const int window = OpenWindow(12, 14, 16, 66, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    // A window that does not open counts as Esc, so the callers store nothing.
    if (window == 0) return false;
    wtitle(title.c_str(), TLEFT, attrs.borders.attr);
    // One field, a digit under each hole, typed straight through.
    char field[10];
    // The field holds only the nine digits and a closing zero. The blanks between them belong to
    // the picture, so field[h] is hole h + 1 both here and when it is read back.
    for (int h = 0; h < 9; ++h) field[h] = static_cast<char>('0' + strokes[h] % 10);
    field[9] = '\0';
    std::string picture = "#";
    // Each further hole adds four fixed blanks and a digit, a step of 5 columns. The heading
    // starts in column 1 with its "1" nine places on, in column 10, where the field starts too;
    // hole 2 then falls in column 15 in both rows.
    for (int h = 1; h < 9; ++h) picture += "'    '#";
    winpbeg(attrs.field.attr, attrs.bars.attr);
    wprints(0, 1, attrs.windows.attr, "Hole     1    2    3    4    5    6    7    8    9");
    wprints(1, 1, attrs.windows.attr, "Strokes");
    winpdef(1, 10, field, picture.c_str(), 0, 1, nullptr, kHelp);
    const int stat = winpread();
    hidecur();
    wclosewin(window);
    // The window is closed before the result is looked at, so both ways out clear it. On Esc the
    // caller's strokes have not been touched.
    if (stat != 0) return false;
    // A place left without a digit, such as a blank, becomes 0 strokes.
    for (int h = 0; h < 9; ++h) strokes[h] = field[h] >= '0' && field[h] <= '9' ? field[h] - '0' : 0;
    return true;
}

// The date of a card added for a past night: one of the schedule's nights,
// or typed.
std::optional<season::Date> pick_date() {
    season::SeasonRead season;
    std::vector<season::Date> dates;
    std::vector<std::string> entries;
    if (ReadSeasonFiles(season) && season.has_schedule) {
        const season::Date today = Today();
        // Only nights of play up to and including today are offered. Dates and entries grow
        // together, so a row number is also the index of its date.
        for (const season::Night& n : season.data.schedule.nights)
            if (n.state == season::NightState::Play && !(today < n.date)) {
                dates.push_back(n.date);
                entries.push_back(NightEntry(n));
            }
    }
    entries.push_back("Another date (typed)");
    // The bar opens on the last night listed, just above the typed choice: with three nights there
    // are 4 entries and it starts at row 2. With no nights the typed choice is the only row, 1 - 1
    // = 0.
    const int n = PickLine(entries, " The Card's Night ", static_cast<int>(entries.size()) - (dates.empty() ? 1 : 2),
                           kHelp);
    if (n < 0) return std::nullopt;
    // Rows below the number of dates are nights; the one row after them falls through to typing.
    if (n < static_cast<int>(dates.size())) return dates[static_cast<std::size_t>(n)];
    const season::Date today = Today();
    char typed[9];
    // Eight digits and the closing zero fill the array: 12 May 2026 is "05122026". The dashes
    // exist only in the edit picture, so they are put back below before the text is read as a
    // date.
    std::snprintf(typed, sizeof typed, "%02d%02d%04d", today.month, today.day, today.year);
    if (EditString(12, 24, " The card's date (MM-DD-YYYY) ", typed, "##'-'##'-'####") != 0) return std::nullopt;
    const auto date = season::from_card(std::string(typed, 2) + "-" + std::string(typed + 2, 2) + "-" +
                                        std::string(typed + 4, 4));
    if (!date) say("Not a date: type it as MM-DD-YYYY");
    return date;
}

// Asks for the date, the course and the strokes in turn and returns the finished score line.
// Leaving any step returns nothing, and since nothing is written here, the caller has nothing to
// take back.
std::optional<std::string> new_card() {
    const auto date = pick_date();
    if (!date) return std::nullopt;
    if (league.courses.empty()) {
        say("No courses on file");
        return std::nullopt;
    }
    std::vector<std::string> courses;
    for (const course_rec& c : league.courses) courses.emplace_back(field_text(c.course_name));
    const int c = PickLine(courses, " The Card's Course ", 0, kHelp);
    if (c < 0) return std::nullopt;
    const course_rec& course = league.courses[static_cast<std::size_t>(c)];
    int strokes[9];
    // The form opens with par on each hole, so only the differing holes need typing. The pars are
    // counted from 1: hole 1 is pars[1] but strokes[0].
    for (int h = 0; h < 9; ++h) strokes[h] = course.pars[h + 1];
    if (!read_strokes(strokes, " The card of " + season::card_text(*date) + " ")) return std::nullopt;
    // Its time of entry is now's, on the night's date.
    text::LocalTime when = kit::terminal().now();
    when.year = date->year;
    when.month = date->month;
    when.day = date->day;
    return FormatScoreLine(strokes, course, when);
}

// The corrected cards written as one change: his record, both score files.
void store(std::size_t player, const std::vector<std::string>& before, const std::vector<std::string>& after,
           const std::string& what) {
    const member_rec& m = league.members[player];
    // `found` stays as it was read, since the candidates and their outcomes below are worked out
    // from it; only `start` takes the user's choice.
    const corrections::Start found = corrections::start_of(m, before, settings.points_eq);
    corrections::Start start = found;
    // When his record does not match what his stored cards give, going on needs an outright Yes.
    // Any other answer leaves before anything is planned.
    if (!found.exact &&
        YesNoBox(11, 5, " His Record Is Not His Cards' - Correct Anyway ", 0) != 1)
        return;
    // This list only decides whether to ask. The question itself then offers every candidate, not
    // just the differing ones.
    const std::vector<int> differing =
        corrections::differing_starts(found, after, settings.points_eq, settings.num_keep_scores);
    if (!differing.empty()) {
        // His files cannot tell where his points to shoot for began, and it
        // matters: each start the files allow, with where it leads.
        std::vector<std::string> entries;
        int first = 0;
        for (const int p : found.candidates) {
            member_rec r = found.record;
            r.points = static_cast<std::int16_t>(p);
            const auto result = corrections::with_cards(r, after, settings.points_eq, settings.num_keep_scores);
            // The row count before the entry is added is that entry's own row, so the bar opens on
            // the start found: with candidates 4, 5 and 6 and a record at 5, row 1.
            if (p == found.record.points) first = static_cast<int>(entries.size());
            entries.push_back("Began at " + std::to_string(p) + ": now " +
                              std::to_string(result ? result->record.points : p));
        }
        const int n = PickLine(entries, " His Points To Shoot For Before His First Card ", first, kHelp);
        if (n < 0) return;
        // One entry was added for each candidate, in order, so the row picked is the candidate's
        // index.
        start.record.points = static_cast<std::int16_t>(found.candidates[static_cast<std::size_t>(n)]);
    }
    // The record and both file texts come from this one calculation, so they agree with each
    // other. It runs before the plan is made, so a card that does not read stops everything early.
    const auto result = corrections::with_cards(start.record, after, settings.points_eq, settings.num_keep_scores);
    if (!result) return say("A card of his does not read; nothing was changed");

    door::Plan plan(what);
    const door::Places places = LeaguePlaces();
    const std::string active = ScoreFileName("", m.clocknum), archive = ArchiveFileName("", m.clocknum);
    // A file left with no cards is removed instead of being written empty; CardsOfAPlayer reads a
    // missing file as no cards. The first step that fails ends the planning, and the plan is then
    // dropped uncommitted.
    const bool planned =
        (result->active.empty() ? door::remove(plan, places, active)
                                : door::replace_whole(plan, places, active, result->active)) &&
        (result->archive.empty() ? door::remove(plan, places, archive)
                                 : door::replace_whole(plan, places, archive, result->archive));
    if (!planned) return say("His score files cannot be read; nothing was changed");
    if (!PlanMemberRecord(plan, player, result->record)) return;
    const door::Result r = CommitChange(plan);
    if (!r.made()) return say(CommitMessage(r));
    // The list in memory changes only once the files have. Moved above the commit, a failed write
    // would leave the program showing a record that is not on file.
    league.members[player] = result->record;
    MemberFileWritten();
}

}  // namespace

// Each turn of the loop reads the files again, so the list shows what the last change stored. A
// `continue` therefore means back to the list, and Esc in the list is the normal way out.
void CardsOfAPlayer() {
    const int picked = PickPlayerFromRoster();
    if (picked < 0) return;
    const std::size_t player = static_cast<std::size_t>(picked);
    const std::string& dir = settings.datafilepath;
    int bar = 0;
    for (;;) {
        const member_rec& m = league.members[player];
        const std::string active_path = ScoreFileName(dir, m.clocknum), archive_path = ArchiveFileName(dir, m.clocknum);
        if (LinkRefused(active_path) || LinkRefused(archive_path) || ScoreFileTooLarge(active_path) ||
            ScoreFileTooLarge(archive_path))
            return;
        // A missing file counts as empty text, so a player without cards can still be given one. A
        // file that is there but cannot be read gives no value and ends the handler; treated as
        // empty, its cards would be lost at the next store.
        const auto active = file_io::exists(active_path) ? file_io::read_bounded(active_path, kMaxScoreFileBytes)
                                                         : std::optional<std::string>(std::string());
        const auto archive = file_io::exists(archive_path) ? file_io::read_bounded(archive_path, kMaxScoreFileBytes)
                                                           : std::optional<std::string>(std::string());
        if (!active || !archive) return say("His score files cannot be read");
        const std::vector<std::string> lines = corrections::card_lines(*archive, *active);
        std::vector<std::string> entries = {"Add a card for a past night"};
        // Runs from the last line to the first, putting the last one on top. The index is
        // unsigned, so it is tested before it is lowered; with no lines the body never runs.
        for (std::size_t i = lines.size(); i-- > 0;) entries.push_back(card_entry(lines[i]));
        const std::string title = " Cards of " + PlayerName(m) + ", newest first ";
        // The bar returns to its last row, held within the list: after the bottom card of 5
        // entries is deleted, row 4 becomes row 3.
        const int n = PickLine(entries, title.c_str(), std::min<int>(bar, static_cast<int>(entries.size()) - 1), kHelp);
        if (n < 0) return;
        bar = n;
        std::vector<std::string> after = lines;
        if (n == 0) {
            const auto line = new_card();
            if (!line) continue;
            after.push_back(*line);
            store(player, lines, after, "Card of " + card_entry(*line).substr(0, 10) + " added for " + PlayerText(m));
            continue;
        }
        // Undoes the reversed order: with 5 cards, row 1 is index 4 and row 5 is index 0. Row 0,
        // the adding of a card, was dealt with above, so the index stays within the lines.
        const std::size_t index = lines.size() - static_cast<std::size_t>(n);
        const std::string date = card_entry(lines[index]).substr(0, 10);
        const int window = OpenWindow(12, 22, 15, 52, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
        if (window == 0) continue;
        wtitle((" The card of " + date + " ").c_str(), TLEFT, attrs.borders.attr);
        wmenubegc();
        wmenuitem(0, 1, " Change its strokes         ", 'C', 1, 0, nullptr, kHelp);
        wmenuitem(1, 1, " Delete it                  ", 'D', 2, 0, nullptr, kHelp);
        wmenuend(1, M_VERT, 0, 0, attrs.windows.attr, attrs.Qsel.attr, attrs.nosel.attr, attrs.bars.attr);
        const int chosen = wmenuget();
        wclosewin(window);
        // A result other than 1 or 2 matches neither branch, and the list comes up again.
        if (chosen == 1) {
            score_rec card;
            std::string bare = lines[index];
            while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.pop_back();
            // Lines that are not cards are listed too. Their strokes cannot be changed, but the
            // delete branch makes no such check, so they can be removed.
            if (!CheckScoreLine(bare, card).ok) {
                say("That line is not a card");
                continue;
            }
            int strokes[9];
            std::copy(std::begin(card.r_score), std::end(card.r_score), strokes);
            if (!read_strokes(strokes, " The card of " + date + " ")) continue;
            const auto line = corrections::with_strokes(lines[index], strokes);
            // Strokes accepted as they stood give the same line, and storing stops here so that no
            // empty change is recorded.
            if (!line || *line == lines[index]) continue;
            after[index] = *line;
            store(player, lines, after, "Card of " + date + " changed for " + PlayerText(m));
        } else if (chosen == 2) {
            if (YesNoBox(11, 5, " Delete This Card ", 0) != 1) continue;
            // Only the copy loses the card. `lines` keeps the cards as read, because store
            // compares his record with them first.
            after.erase(after.begin() + static_cast<std::ptrdiff_t>(index));
            store(player, lines, after, "Card of " + date + " deleted for " + PlayerText(m));
        }
    }
}
