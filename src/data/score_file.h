// A player's score files in the data directory (data/file_names.h names them):
// the active file with the latest cards, the archive with the older ones, both
// text, one card per line (data/score_line.h), oldest first, CR LF line ends.
//
// Reading a file back (histories):
//   ScoreReader in(ScoreFileName(dir, m.clocknum));
//   if (!in.ok()) ...tell the user...
//   score_rec rec;
//   while (ReadScoreRec(in, rec)) { ...print rec... }   // stops at the end or at damage
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/records.h"
#include "sys/file_io.h"
#include "text/local_time.h"
#include "data/file_names.h"

// ---- writing -------------------------------------------------------------------
// What a card's line adds to the end of a score file whose last byte is
// `last` (-1: empty or absent): a line end first when its last line lacks
// one, so the card always starts a line of its own, then the line. The change
// door writes it (scoring/store_card.cpp).
std::string ScoreLineAppend(int last, std::string_view line);

// ---- reading --------------------------------------------------------------------
// A score file open for reading (at most kMaxScoreFileBytes of it are read).
class ScoreReader {
public:
    explicit ScoreReader(const std::string& path);
    // Reads from bytes already in memory (tests, harnesses).
    static ScoreReader from_bytes(std::string bytes);
    // False when the file is missing or could not be read.
    bool ok() const { return ok_; }
    // True when it was not read because it holds more than kMaxScoreFileBytes.
    bool too_large() const { return too_large_; }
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
    bool too_large_ = false;
};
constexpr std::size_t kMaxScoreFileBytes = std::size_t{16} << 20;

// Scans the next card of the file, read as a stream of fields (line ends count
// as blanks). True with `rec` filled; false at the end of the file or, for good,
// at a card that does not scan in full (damaged() tells which). `rec` is
// changed only when true.
bool ReadScoreRec(ScoreReader& in, score_rec& rec);
