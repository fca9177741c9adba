// A player's score files in the data directory: the active file "1234.DAT"
// with the latest scores, the archive "1234B.DAT" with the older ones, both
// text, one card per line, oldest first, CR LF line ends. FRLBACK.TMP, one
// name for all players, records an archive step while it is under way.
//
// A line: the nine strokes, the course name, a colon, the rating, the nine
// pars, the time and the date of entry:
//   5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989
//
// Storing a card (score entry):
//   file_io::OutFile f = OpenScoreFile(m.clocknum);
//   if (!f.ok()) { Error("Cannot open data file to store data", 20, 1); ... }
//   ... ask whether it is a league card ...
//   AppendScoreRec(f, strokes, course);          // line written, synced, closed
//   if (m.num_of_entrys > settings.num_keep_scores) ArchiveOldestScore(m.clocknum);
//
// Reading a file back (histories):
//   ScoreReader in(ScoreFileName(m.clocknum));
//   if (!in.ok()) { ...message... }
//   score_rec rec;
//   while (ReadScoreRec(in, rec)) { ...print rec... }   // stops at the end or at damage
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/file_io.h"
#include "data/records.h"
#include "kit/terminal.h"

// ---- names -------------------------------------------------------------------
// "<dir>1234.DAT", "<dir>1234B.DAT", "<dir>FRLBACK.TMP": the clock number in plain
// decimal. Without `dir`, settings.datafilepath.
std::string ScoreFileName(const std::string& dir, std::int32_t clocknum);
std::string ArchiveFileName(const std::string& dir, std::int32_t clocknum);
std::string BackupFileName(const std::string& dir);
std::string ScoreFileName(std::int32_t clocknum);
std::string ArchiveFileName(std::int32_t clocknum);
std::string BackupFileName();

// ---- writing -------------------------------------------------------------------
// The line for a card, CR LF included: strokes of holes 1-9, the course's name
// and rating (one decimal, "36.0"), its pars for holes 1-9 and the time
// (HH:MM:SS) and date (MM-DD-YYYY) of entry.
std::string FormatScoreLine(const int scores[9], const course_rec& course, const kit::LocalTime& when);
// The player's active score file, open for appending (created when absent);
// check ok(). Nothing has been written yet.
file_io::OutFile OpenScoreFile(std::int32_t clocknum);
// Writes the card's line at the end of the opened file, syncs and closes it.
// 1 when the line is stored; 0 when it could not be written, the file then cut
// back to what it held. A file whose last line lacks its line end gets one
// first, so the card always starts a line of its own.
int AppendScoreRec(file_io::OutFile& file, const int scores[9], const course_rec& course,
                   const kit::LocalTime& when);
// The same with the time and date read from the clock just before writing.
int AppendScoreRec(file_io::OutFile& file, const int scores[9], const course_rec& course);

// ---- the archive step -----------------------------------------------------------
enum class ArchiveResult {
    Moved,    // the oldest line is now at the end of the archive file, and only there
    NoLine,   // the active file holds no line: nothing moved
    Failed,   // a file could not be read or written: the line is still in the active file
};
// Moves the first line of `active` to the end of `archive`. `temp` (in the same
// directory as both) records the step while it is under way, so that a crash at
// any instant leaves every line in one of the two files, at most the moving one
// in both, and the next start-up can tell which and put it right.
//
// Why a record: a player may well have two identical lines one after the other
// (two cards entered in one second, data brought in twice). Once the first has
// moved, the archive ends with the very line the next step moves, so "the
// archive already ends with it" cannot tell a step cut short after its append
// from one that never got there; guessing the first way loses a card. What
// settles it is where the archive ended before the append, and only `temp`
// can hold that. The step:
//   0. a record left in `temp` by an earlier step is finished first
//      (FinishArchiveStep); the step goes no further when that fails;
//   1. the active file is read; its first line is the one to move;
//   2. `temp` gets the record, written in one piece and synced with its
//      directory entry: the two files' names, the archive's size, the line as
//      it stands, the bytes the archive is to get and the lines that stay;
//   3. those bytes are appended to the archive and synced;
//   4. the active file is replaced whole by the lines that stay (written beside
//      it as "<active>.tmp", renamed over it), so a crash leaves its old
//      version or its new one, never a part;
//   5. `temp` is deleted.
// A failure in 2-4 puts everything back (archive cut back, record deleted);
// when even that fails, the record is left for the next step or start-up to
// finish. A line longer than any buffer moves whole; a last line without its
// line end gets one in the archive, and an archive whose last line lost its
// end gets one before the line.
ArchiveResult ArchiveOldestLine(const std::string& active, const std::string& archive,
                                const std::string& temp);
// Finishes an archive step that a crash (or a failure while putting things
// back) left recorded in `temp`: the archive is made to hold the moving line
// once, at the size recorded (a part of it there is completed), and the active
// file is replaced by the lines that stay; then `temp` is deleted. A record
// that is only half written, or that does not fit the files as they stand
// (the step never got far, or the files were changed since), is deleted with
// nothing else touched. True when `temp` is gone (or was never there); false
// when a file could not be read or written: the record is kept for next time.
bool FinishArchiveStep(const std::string& temp);
// The same for FRLBACK.TMP in the data directory, at start-up (the data
// directory is locked first, so a record there is always one a crash left).
bool RecoverArchiveStep();
// For readers that must count every card once while a step may be under way:
// true when `temp` records an archive step of the active file `active` whose
// line already stands whole at the end of the archive while the active file
// still begins with it, so that one card is in both files until the step is
// finished. Two identical cards in a row are never taken for this.
bool MovingLineInBoth(const std::string& temp, const std::string& active);
// The player's archive step in the data directory. 1 when a line moved;
// otherwise "Cannot archive old data... file error" has been shown for 2 s and 0
// is returned.
int ArchiveOldestScore(std::int32_t clocknum);

// Deletes the player's active and archive files; a missing file or one that
// cannot be deleted is passed over.
void DeleteScoreFiles(std::int32_t clocknum);

// ---- reading --------------------------------------------------------------------
// A score file open for reading (at most kMaxScoreFileBytes of it are read).
class ScoreReader {
public:
    explicit ScoreReader(const std::string& path);
    // Reads from bytes already in memory (tests, harnesses).
    static ScoreReader from_bytes(std::string bytes);
    // False when the file is missing or could not be read.
    bool ok() const { return ok_; }
    // True once a record could not be scanned: reading has stopped there.
    bool damaged() const { return damaged_; }
    // The next line, without its line end; false at the end of the file.
    bool next_line(std::string& line);
    // The last line that holds anything but blanks; false when there is none.
    bool last_line(std::string& line);

private:
    ScoreReader() = default;
    friend bool ReadScoreRec(ScoreReader& in, score_rec& rec);
    std::string bytes_;
    std::size_t pos_ = 0;
    bool ok_ = false;
    bool damaged_ = false;
};
constexpr std::size_t kMaxScoreFileBytes = std::size_t{16} << 20;

// Scans the next card of the file, read as a stream of fields (line ends count
// as blanks). True with `rec` filled; false at the end of the file or, for good,
// at a card that does not scan in full (damaged() tells which). `rec` is
// changed only when true.
bool ReadScoreRec(ScoreReader& in, score_rec& rec);
// Scans one line already in memory. True when the whole card scanned; false
// leaves `rec` unchanged.
bool ReadScoreRec(std::string_view line, score_rec& rec);
