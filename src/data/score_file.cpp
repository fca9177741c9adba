/*
 * Appends cards to a player's score file and reads them back. Writing sends one formatted line
 * through append_lines, which syncs before it closes and rolls back a failed write. Reading loads
 * the file into memory once; next_line, last_line and ReadScoreRec then move the same position
 * forward, so what one has taken the others no longer see.
 */
#include "data/score_file.h"

#include <cerrno>

#include "data/file_names.h"
#include "data/score_line.h"

file_io::OutFile OpenScoreFile(const std::string& dir, std::int32_t clocknum) {
    return file_io::OutFile::open(ScoreFileName(dir, clocknum), file_io::OutFile::Mode::Append);
}

namespace {

// Appends whole lines to an open file, starting a fresh line when the file's
// last one lacks its end, syncs and closes it; on failure cuts it back.
bool append_lines(file_io::OutFile& file, std::string_view lines) {
    if (!file.ok()) return false;
    std::string bytes;
    const int last = file.last_byte_at_open();
    // The missing line end goes out in the same write as the card, so a rollback removes both.
    if (last != -1 && last != '\n') bytes = "\r\n";
    bytes += lines;
    if (file.write(bytes) && file.sync()) {
        // A file created just now needs its directory entry on disk too.
        if (file.size_at_open() == 0) file_io::sync_dir(file_io::dir_of(file.path()));
        return file.close();
    }
    file.rollback();
    file.close();
    return false;
}

}  // namespace

bool AppendScoreRec(file_io::OutFile& file, const int scores[9], const course_rec& course,
                    const text::LocalTime& when) {
    return append_lines(file, FormatScoreLine(scores, course, when));
}

// ---- reading --------------------------------------------------------------------

ScoreReader::ScoreReader(const std::string& path) {
    int err = 0;
    if (auto bytes = file_io::read_bounded(path, kMaxScoreFileBytes, &err)) {
        bytes_ = std::move(*bytes);
        ok_ = true;
    }
    too_large_ = err == EFBIG;
}

ScoreReader ScoreReader::from_bytes(std::string bytes) {
    ScoreReader r;
    r.bytes_ = std::move(bytes);
    r.ok_ = true;
    return r;
}

bool ScoreReader::next_line(std::string& line) {
    if (pos_ >= bytes_.size()) return false;
    std::size_t end = bytes_.find('\n', pos_);
    const std::size_t next = end == std::string::npos ? bytes_.size() : end + 1;
    if (end == std::string::npos) end = bytes_.size();
    // Only one CR is dropped: "ab\r\n" gives "ab" and the next call starts at 4. The test against
    // pos_ keeps an empty line from looking at the byte before it.
    if (end > pos_ && bytes_[end - 1] == '\r') --end;
    line.assign(bytes_, pos_, end - pos_);
    pos_ = next;
    return true;
}

// Reads on from the current position to the end, so no card is left to read afterwards. The
// argument keeps its old value when nothing is found.
bool ScoreReader::last_line(std::string& line) {
    std::string each;
    bool found = false;
    while (next_line(each)) {
        if (each.find_first_not_of(" \t\r\f\v") != std::string::npos) {
            line = each;
            found = true;
        }
    }
    return found;
}

bool ReadScoreRec(ScoreReader& in, score_rec& rec) {
    if (!in.ok_ || in.damaged_) return false;
    const ScanResult r = ScanScoreRec(in.bytes_, in.pos_, rec);
    if (r == ScanResult::Damaged) in.damaged_ = true;
    return r == ScanResult::Ok;
}
