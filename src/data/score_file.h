// A player's score files in the data directory: the active file "1234.DAT"
// with the latest scores, the archive "1234B.DAT" with the older ones, both
// text, one card per line, oldest first, CR LF line ends. FRLBACK.TMP is the
// one temporary name an archive step uses, for all players.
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
    Failed,   // a file could not be read or written: every line is where it was
};
// Moves the first line of `active` to the end of `archive`, using `temp` for the
// active file's new version. Safe at every instant:
//   1. a leftover `temp` is deleted: it is only ever a copy of lines still in
//      the active file (step 4 writes it whole before it replaces anything);
//   2. the active file is read;
//   3. the line is appended to the archive and synced, unless the archive
//      already ends with it (a step cut short between 3 and 4 last time);
//   4. the active file's other lines go to `temp`, synced, renamed over the
//      active file.
// A crash between 3 and 4 leaves that one line in both files until the next
// step; a failure in 3 or 4 cuts the archive back, deletes `temp`, and leaves
// every line in the active file alone. A line longer than any buffer moves
// whole; a last line without its line end gets one in the archive.
ArchiveResult ArchiveOldestLine(const std::string& active, const std::string& archive,
                                const std::string& temp);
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
