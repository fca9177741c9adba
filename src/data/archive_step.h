// The archive step: when a player has more cards than the league keeps, the
// oldest line of his active score file moves to the end of his archive file,
// in the same change as the card that made it due (scoring/store_card.cpp).
//
// An earlier version of the program made the step on its own, recording it in
// FRLBACK.TMP while it was under way. Nothing writes that record now; what one
// left is finished once by the recovery (data/recovery.h), and readers that
// must count every card once still heed it (MovingLineInBoth). The record's
// text, every line ending in CR LF:
//   FRLBACK archive step
//   <active file's name>
//   <archive file's name>
//   <archive size before the step> <length of head> <length of moved> <length of rest>
//   <head><moved><rest>END
// `head` is the active file's first line as it stood, `moved` the bytes the
// archive gets (a line end first when its last line lacked one, then the line
// with its line end) and `rest` the active file's other lines.
//
// Why the record was needed: a player may well have two identical lines one
// after the other (two cards entered in one second, data brought in twice),
// so "the archive already ends with it" cannot tell a step cut short after its
// append from one that never got there; only the archive's size before the
// append settles it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The step's bytes: for an active file holding `content`, and an archive whose
// last byte is `archive_last` (-1: empty or none), what the archive gets at its
// end and the lines that stay. Empty when the active file holds no line.
struct StepBytes {
    std::string moved;
    std::string rest;
};
std::optional<StepBytes> ArchiveStepBytes(std::string_view content, int archive_last);
// Finishes an archive step an earlier version left recorded in `temp`: the
// archive is made to hold the moving line once, at the size recorded (a part of it there is completed), and the active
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
