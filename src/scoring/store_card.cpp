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
#include "data/archive_step.h"
#include "data/points.h"
#include "data/record_codec.h"
#include "data/score_line.h"

#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <vector>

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

namespace {

// The time a card's line carries: the clock's, read as the line is made, or a
// phone card's own (CardOrigin).
text::LocalTime CardTime(const CardOrigin* origin) { return origin ? origin->when : kit::terminal().now(); }

// A score file as it stands, for the journal: absent, or a plain file. Empty
// optional: neither (a link, a directory, unreadable), and the card goes the
// usual way, whose messages tell what is wrong.
struct ScoreFileEnd {
    std::uint64_t size = 0;
    int last = -1;   // its last byte (-1: empty or absent)
};
std::optional<ScoreFileEnd> EndOfScoreFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? std::optional<ScoreFileEnd>(ScoreFileEnd{}) : std::nullopt;
    struct stat st {};
    unsigned char last = 0;
    std::optional<ScoreFileEnd> end;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        end = ScoreFileEnd{static_cast<std::uint64_t>(st.st_size), -1};
        if (end->size > 0) {
            if (::pread(fd, &last, 1, st.st_size - 1) == 1) end->last = last;
            else end.reset();
        }
    }
    ::close(fd);
    return end;
}

// The lines an archive step works on go whole into the journal: up to this
// many bytes (a league keeps twenty cards or so, 1.5 KB); a longer active
// file goes the usual way.
constexpr std::uint64_t kJournalledActive = 64 * 1024;

// The card, its archive step and the player's record as one change of the
// log's journal, synced once. Empty when the journal did not take it (the
// files as they were): the card then goes the usual way, with `asked` the
// answer to the league question if it was asked.
std::optional<int> StoreCardQuickly(LoggedChange& change, std::size_t player, const course_rec& course,
                                    const int (&strokes)[9], const CardSums& sums, std::optional<bool>& asked,
                                    const CardOrigin* origin) {
    member_rec& m = league.members.at(player);
    const std::string& dir = settings.datafilepath;
    const std::string active_name = ScoreFileName("", m.clocknum), archive_name = ArchiveFileName("", m.clocknum);
    if (!change.can_be_quick() || !change.record_in_place()) return std::nullopt;
    const auto active = EndOfScoreFile(dir + active_name);
    // One that cannot be written goes the usual way, which says so before
    // the league question, as it always has.
    if (!active || ::access((active->size == 0 ? dir : dir + active_name).c_str(), W_OK) != 0) return std::nullopt;
    member_rec after = m;
    const bool archive_step = after.num_of_entrys + 1 > settings.num_keep_scores;
    std::optional<std::string> lines;
    std::optional<ScoreFileEnd> archive;
    if (archive_step) {
        // The lines are in the change's image of the file, read just now.
        const changelog::Image* kept = change.kept(active_name);
        if (active->size > kJournalledActive || !kept || kept->bytes.size() != active->size) return std::nullopt;
        lines = kept->bytes;
        archive = EndOfScoreFile(dir + archive_name);
        if (!archive) return std::nullopt;
    }
    asked = AskLeagueCard();
    UpdateMemberRecord(after, sums.totscore, sums.partot, sums.pointtot, *asked);

    std::vector<changelog::Write> writes;
    std::string line = active->last == -1 || active->last == '\n' ? std::string() : std::string("\r\n");
    line += FormatScoreLine(strokes, course, CardTime(origin));
    writes.push_back({active_name, active->size, line, active->size + line.size(), false});
    // The images were taken for the step the count foretold (KeepCardFiles).
    if (!archive_step && after.num_of_entrys > settings.num_keep_scores) return std::nullopt;
    if (archive_step && after.num_of_entrys > settings.num_keep_scores) {
        const auto step = ArchiveStepBytes(*lines + line, archive->last);
        if (!step) return std::nullopt;
        writes.push_back({archive_name, archive->size, step->moved, archive->size + step->moved.size(), false});
        writes.push_back({active_name, 0, step->rest, step->rest.size(), true});
    }
    writes.push_back(MemberRecordWrite(player, after));
    if (change.quick(writes) != changelog::Quick::Made) return std::nullopt;
    m = after;
    return 1;
}

}  // namespace

int StoreCard(std::size_t player, const course_rec& course, const int (&strokes)[9],
              const CardSums& sums, const CardOrigin* origin) {
    member_rec& m = league.members.at(player);
    const member_rec before = m;
    // A phone card (origin) names itself in the log; the grid's card as always.
    LoggedChange change(origin ? origin->description
                               : "Card for " + PlayerName(m) + " on " + std::string(field_text(course.course_name)) +
                                     ", " + std::to_string(sums.totscore) + " strokes");
    KeepCardFiles(change, player);
    std::optional<bool> asked;
    if (const auto stored = StoreCardQuickly(change, player, course, strokes, sums, asked, origin)) return *stored;
    const bool logged = change.begin();
    int stored = 0;
    file_io::OutFile file = OpenScoreFile(settings.datafilepath, m.clocknum);
    if (!file.ok()) {
        if (!LinkRefused(ScoreFileName(settings.datafilepath, m.clocknum))) Error(kCannotStore, 20, 1);
    } else {
        const bool league_card = asked ? *asked : AskLeagueCard();
        // The record follows the line: a count or an average that took in a
        // card the file does not hold would never agree with the file again.
        if (AppendScoreRec(file, strokes, course, CardTime(origin))) {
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
