#include "scoring/store_card.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "data/card_change.h"
#include "data/file_names.h"
#include "data/handicap/card_addition.h"
#include "data/points.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "kit/kit.h"
#include "sys/file_io.h"
#include "ui/commit_change.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/master_file_writes.h"
#include "ui/score_steps.h"
#include "ui/settings.h"

namespace {

constexpr const char* kCannotStore = "Cannot open data file to store data";

// Only Yes or No can answer: a card must be one or the other.
bool AskLeagueCard() {
    const bool esc_was_on = wgetesc();
    wsetesc(false);
    whelpushc(help::kLeagueScoreQuestion);
    const int leaguescr = YesNoBox(14, 17, " Is This Score for League Records ", 1);
    whelpclr();
    wsetesc(esc_was_on);
    return leaguescr == 1;
}

// The card was not stored: the score file's own message where it is the
// score file that failed, else which file and why.
void SayNotStored(const door::Result& r, const std::string& active_name) {
    if (r.outcome != door::Outcome::Refused && r.file == active_name) return Error(kCannotStore, 20, 1);
    std::string why = r.err ? std::strerror(r.err) : "file error";
    const std::string what = r.outcome == door::Outcome::Refused ? std::string("the change log") : r.file;
    std::string text = "Card not stored: " + what + " - " + why;
    if (r.outcome == door::Outcome::Broken) text = "Card stored at the next start: " + what + " - " + why;
    Error(text.c_str(), 20, 1);
}

}  // namespace

int StoreCard(std::size_t player, const course_rec& course, const int (&strokes)[9], const CardSums& sums,
              const CardOrigin* origin) {
    member_rec& m = league.members.at(player);
    const std::string& dir = settings.datafilepath;
    const std::string active_name = ScoreFileName("", m.clocknum), archive_name = ArchiveFileName("", m.clocknum);
    const std::string active_path = dir + active_name;
    // What cannot take the card is said before the league question, as a
    // score file that cannot be opened always was.
    if (LinkRefused(active_path) || LinkRefused(dir + archive_name) || ScoreFileTooLarge(active_path) ||
        ScoreFileTooLarge(dir + archive_name))
        return 0;
    if (!file_io::file_end(active_path) || !file_io::can_write(active_path)) {
        Error(kCannotStore, 20, 1);
        return 0;
    }
    const bool league_card = AskLeagueCard();
    member_rec after = m;
    UpdateMemberRecord(after, sums.totscore, sums.partot, sums.pointtot, league_card);
    // The time the line carries (and its handicap entry): the clock's, read
    // as the line is made, or a phone card's own.
    const text::LocalTime when = origin ? origin->when : kit::terminal().now();
    const std::string line = FormatScoreLine(strokes, course, when);

    // The card, its archive step when the count has passed the number kept
    // (data/card_change.h), and the player's record: one change, one record
    // of the journal.
    // A phone card names itself in the log; the grid's card as always.
    door::Plan plan(origin ? origin->description
                           : "Card for " + PlayerName(m) + " on " + std::string(field_text(course.course_name)) + ", " +
                                 std::to_string(sums.totscore) + " strokes");
    if (PlanCard(plan, LeaguePlaces(), m.clocknum, line, after.num_of_entrys > settings.num_keep_scores) !=
        CardPlanning::Planned) {
        Error(kCannotStore, 20, 1);
        return 0;
    }
    if (!PlanMemberRecord(plan, player, after)) return 0;
    // Handicaps (data/handicap/card_addition.h): the card's entry in the
    // player's handicap record, in the card's own change; nothing when
    // handicaps have never been turned on.
    if (const auto hcp = handicap::card_addition(LeaguePlaces(), m, course, strokes, when)) {
        const bool planned = hcp->write.whole
                                 ? door::replace_whole(plan, LeaguePlaces(), hcp->write.name, hcp->write.bytes)
                                 : door::append(plan, LeaguePlaces(), hcp->write.name, hcp->write.bytes);
        if (!planned) {
            Error(kCannotStore, 20, 1);
            return 0;
        }
    }
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        SayNotStored(r, active_name);
        return 0;
    }
    m = after;
    MemberFileWritten();
    return 1;
}
