/*
 * Holds a score file whole in memory and hands it out by line or by card. next_line, last_line and
 * ReadScoreRec all move the same pos_, so each goes on where the one before stopped, and last_line
 * uses up everything left.
 */
#include "data/score_file.h"

#include <cerrno>

#include "data/file_names.h"
#include "data/score_line.h"

std::string ScoreLineAppend(int last, std::string_view line) {
    std::string bytes = last == -1 || last == '\n' ? std::string() : std::string("\r\n");
    bytes += line;
    return bytes;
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
    // Only one CR is dropped; end > pos_ keeps an empty line from looking at the byte before its
    // start.
    if (end > pos_ && bytes_[end - 1] == '\r') --end;
    line.assign(bytes_, pos_, end - pos_);
    pos_ = next;
    return true;
}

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
    // pos_ does not move at a damaged card, so without this flag the next call would scan the same
    // card again.
    if (r == ScanResult::Damaged) in.damaged_ = true;
    return r == ScanResult::Ok;
}
