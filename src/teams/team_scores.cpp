#include "teams/team_scores.h"

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "data/clock_index.h"
#include "data/records.h"
#include "sys/file_io.h"
#include "ui/league.h"
#include "ui/master_file_writes.h"
#include "data/score_file.h"
#include "kit/kit.h"
#include "kit/printer.h"
#include "data/reports/team_sheet.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/print_sequence.h"
#include "ui/score_steps.h"
#include "ui/settings.h"
#include "data/team_file.h"
#include "data/file_names.h"

namespace {

// The card a team file line prints: the latest card of the player's active
// score file, or none when the player is not on the member list or the file
// cannot be opened or holds no card.
reports::TeamCard team_card(const teams::TeamLine& line, const ClockIndex& players) {
    reports::TeamCard card;
    card.line = line;
    // Score files are named by clock number: a player deleted since the teams
    // were built is not looked for, whatever file may carry his old number.
    if (players.find(line.clocknum) == nullptr) return card;
    ScoreReader in(ScoreFileName(settings.datafilepath, line.clocknum));
    if (in.ok()) card.latest = reports::latest_card(in);
    return card;
}

// The names come from the member list where the player is still on it: a line
// cannot tell where a last name with blanks ends and the first name begins.
// Last name first, as every list shows him.
std::string missing_card(const teams::TeamLine& line, const ClockIndex& players) {
    std::string first = line.first_name, last = line.last_name;
    if (const member_rec* player = players.find(line.clocknum)) {
        first = field_text(player->first_name);
        last = field_text(player->last_name);
    }
    return "Cannot find score data file for: " + last + ", " + first;
}

// Each message stands 2 s, but all of them together no longer than a
// rewrite's diagnostic window does: a league of thousands without cards is
// not minutes of waiting.
constexpr unsigned kMissingCardMs = 2000;

void tell_missing(const std::vector<std::string>& messages) {
    const unsigned pause = DiagPauseMs(kMissingCardMs, messages.size());
    for (const std::string& message : messages) {
        const int below = whandle();
        Error(message.c_str(), 0, 0);
        if (pause > 0) delay(pause);
        if (whandle() != below) wclosewin(whandle());
    }
}

}  // namespace

void TeamScores() {
    const std::string path = settings.datafilepath + kTeamFileName;
    if (!FileExists(path.c_str())) {
        Error("Could not find the team data file", 20, 1);
        return;
    }
    PrintSequence print(kPrinterError2s);
    if (!print.ready()) return;
    int err = 0;
    const std::optional<std::string> text = file_io::read_bounded(path, teams::kMaxTeamFileBytes, &err);
    if (!text && err == EFBIG) Error(teams::kTooLargeMessage, 20, 1);
    if (!text) {
        Error("Could not open team definition file", 20, 1);
        return;
    }
    const std::vector<teams::TeamLine> lines = teams::read_team_file(*text);

    if (!print.prompt()) return;
    print.close_prompt();
    kit_present();

    // The heading carries the time printing began, before any message below.
    const text::LocalTime now = kit::terminal().now();
    // One index for the whole report: each team line is one look-up, not a
    // walk of the member list.
    const ClockIndex players(league.members);
    std::vector<reports::TeamCard> cards;
    std::vector<std::string> missing;
    cards.reserve(lines.size());
    for (const teams::TeamLine& line : lines) {
        cards.push_back(team_card(line, players));
        if (!reports::team_card_prints(players, cards.back()) &&
            !ScoreFileTooLarge(ScoreFileName(settings.datafilepath, line.clocknum)))
            missing.push_back(missing_card(line, players));
    }
    tell_missing(missing);
    const std::string bytes =
        reports::team_sheet_text(league, players, cards, settings.points_eq, settings.headerstr, now);
    print.send(bytes, "Team Scores Report");
}
