#include "scoring/store_card.h"
#include "ui/league.h"

#include "sys/file_io.h"
#include "data/file_names.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "data/score_file.h"
#include "kit/kit.h"
#include "ui/dialogs.h"
#include "ui/settings.h"
#include "ui/score_steps.h"
#include "ui/help_categories.h"
#include "ui/logged_change.h"
#include "data/file_names.h"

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

// What a card may touch: the score file (only appended to, unless the archive
// step may follow and take its first line), the archive file and the step's
// journal, and the player's one record.
void KeepCardFiles(LoggedChange& change, std::size_t player) {
    const member_rec& m = league.members[player];
    if (m.num_of_entrys + 1 > settings.num_keep_scores) {
        change.whole(ScoreFileName("", m.clocknum));
        change.grown(ArchiveFileName("", m.clocknum));
        change.whole(kArchiveJournalName);
    } else {
        change.grown(ScoreFileName("", m.clocknum));
    }
    change.member_record(player);
}

}  // namespace

int StoreCard(std::size_t player, const course_rec& course, const int (&strokes)[9],
              const CardSums& sums) {
    member_rec& m = league.members.at(player);
    const member_rec before = m;
    LoggedChange change("Card for " + PlayerName(m) + " on " + std::string(field_text(course.course_name)) + ", " +
                        std::to_string(sums.totscore) + " strokes");
    KeepCardFiles(change, player);
    const bool logged = change.begin();
    int stored = 0;
    file_io::OutFile file = OpenScoreFile(settings.datafilepath, m.clocknum);
    if (!file.ok()) {
        if (!LinkRefused(ScoreFileName(settings.datafilepath, m.clocknum))) Error(kCannotStore, 20, 1);
    } else {
        const bool league_card = AskLeagueCard();
        // The record follows the line: a count or an average that took in a
        // card the file does not hold would never agree with the file again.
        if (AppendScoreRec(file, strokes, course, kit::terminal().now())) {
            UpdateMemberRecord(m, sums.totscore, sums.partot, sums.pointtot, league_card);
            stored = 1;
        } else {
            Error(kCannotStore, 20, 1);
        }
    }
    // Made whether or not the card went in: once the count is past the number
    // to keep, each visit moves the oldest line out to the archive file.
    if (m.num_of_entrys > settings.num_keep_scores) ArchiveOldestScore(m.clocknum);
    // One card changes one player: his record alone is written, in place.
    WriteMemberRecord(player, before, logged);
    return stored;
}
