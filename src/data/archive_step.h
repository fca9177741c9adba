// The archive step: when a player has more cards than the league keeps, the
// oldest line of his active score file moves to the end of his archive file,
// with FRLBACK.TMP recording the step while it is under way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
// The step's bytes, for a change that makes it through the change log's
// journal (data/change_journal.h) instead of `temp`: for an active file holding
// `content`, and an archive whose last byte is `archive_last` (-1: empty or
// none), what the archive gets at its end and the lines that stay. Empty when
// the active file holds no line.
struct StepBytes {
    std::string moved;
    std::string rest;
};
std::optional<StepBytes> ArchiveStepBytes(std::string_view content, int archive_last);
// Finishes an archive step that a crash (or a failure while putting things
// back) left recorded in `temp`: the archive is made to hold the moving line
// once, at the size recorded (a part of it there is completed), and the active
// file is replaced by the lines that stay; then `temp` is deleted. A record
// that is only half written, or that does not fit the files as they stand
// (the step never got far, or the files were changed since), is deleted with
// nothing else touched. True when `temp` is gone (or was never there); false
// when a file could not be read or written: the record is kept for next time.
bool FinishArchiveStep(const std::string& temp);
// Whether `bytes` begin as this program's record does (or are the start of
// one, cut short while being written).
bool IsStepRecordStart(std::string_view bytes);
// A `temp` that is not this program's record (a PC copy of the program renames
// a player's active score file to FRLBACK.TMP while it works) is never
// deleted: it is renamed to kForeignBackupName (".1", ".2" ... after it when
// taken) in the same directory. The name it was given, or nothing when `temp`
// is this program's or absent (or could not be renamed).
std::optional<std::string> KeepForeignBackup(const std::string& temp);
// For readers that must count every card once while a step may be under way:
// true when `temp` records an archive step of the active file `active` whose
// line already stands whole at the end of the archive while the active file
// still begins with it, so that one card is in both files until the step is
// finished. Two identical cards in a row are never taken for this.
bool MovingLineInBoth(const std::string& temp, const std::string& active);
