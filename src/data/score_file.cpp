#include "data/score_file.h"

#include <charconv>
#include <climits>
#include <cstdio>

#include "shell/dialogs.h"
#include "shell/settings.h"

// ---- names ---------------------------------------------------------------------

std::string ScoreFileName(const std::string& dir, std::int32_t clocknum) {
    return dir + std::to_string(clocknum) + ".DAT";
}

std::string ArchiveFileName(const std::string& dir, std::int32_t clocknum) {
    return dir + std::to_string(clocknum) + "B.DAT";
}

std::string BackupFileName(const std::string& dir) { return dir + "FRLBACK.TMP"; }

std::string ScoreFileName(std::int32_t clocknum) { return ScoreFileName(settings.datafilepath, clocknum); }

std::string ArchiveFileName(std::int32_t clocknum) {
    return ArchiveFileName(settings.datafilepath, clocknum);
}

std::string BackupFileName() { return BackupFileName(settings.datafilepath); }

// ---- writing -------------------------------------------------------------------

namespace {

void append_int(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// "%.2d": at least two digits, the sign before them.
void append_2d(std::string& out, int v) {
    if (v < 0) {
        out += '-';
        v = -v;
    }
    if (v < 10) out += '0';
    append_int(out, v);
}

// "%.1f", made without the C library's locale: the decimal point is always '.'.
void append_rating(std::string& out, float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    if (r.ec == std::errc{}) {
        out.append(buf, r.ptr);
    } else {
        out += "0.0";
    }
}

}  // namespace

std::string FormatScoreLine(const int scores[9], const course_rec& course, const kit::LocalTime& when) {
    std::string line;
    line.reserve(96);
    for (int h = 0; h < 9; ++h) {
        append_int(line, scores[h]);
        line += ' ';
    }
    line += field_text(course.course_name);
    line += ": ";
    append_rating(line, course.course_slope);
    line += ' ';
    for (int h = 1; h <= 9; ++h) {
        append_int(line, course.pars[h]);
        line += ' ';
    }
    append_2d(line, when.hour);
    line += ':';
    append_2d(line, when.minute);
    line += ':';
    append_2d(line, when.second);
    line += ' ';
    append_2d(line, when.month);
    line += '-';
    append_2d(line, when.day);
    line += '-';
    append_2d(line, when.year);
    line += "\r\n";
    return line;
}

file_io::OutFile OpenScoreFile(std::int32_t clocknum) {
    return file_io::OutFile::open(ScoreFileName(clocknum), file_io::OutFile::Mode::Append);
}

namespace {

// Appends whole lines to an open file, starting a fresh line when the file's
// last one lacks its end, syncs and closes it; on failure cuts it back.
bool append_lines(file_io::OutFile& file, std::string_view lines) {
    if (!file.ok()) return false;
    std::string bytes;
    const int last = file.last_byte_at_open();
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

int AppendScoreRec(file_io::OutFile& file, const int scores[9], const course_rec& course,
                   const kit::LocalTime& when) {
    return append_lines(file, FormatScoreLine(scores, course, when)) ? 1 : 0;
}

int AppendScoreRec(file_io::OutFile& file, const int scores[9], const course_rec& course) {
    return AppendScoreRec(file, scores, course, kit::terminal().now());
}

// ---- the archive step -------------------------------------------------------------

namespace {

// True when `tail` (the end of a file) ends with the whole line `line`.
bool ends_with_line(std::string_view tail, std::string_view line, bool tail_is_whole_file) {
    if (tail.size() < line.size()) return false;
    if (tail.substr(tail.size() - line.size()) != line) return false;
    if (tail.size() == line.size()) return tail_is_whole_file;
    return tail[tail.size() - line.size() - 1] == '\n';
}

}  // namespace

ArchiveResult ArchiveOldestLine(const std::string& active, const std::string& archive,
                                const std::string& temp) {
    // 1. A leftover temporary file is never the only copy of anything.
    if (file_io::exists(temp)) file_io::remove_file(temp);

    // 2. The lines as they stand (a file too large to hold is left alone: it
    //    could not be written back whole).
    auto content = file_io::read_file(active, kMaxScoreFileBytes + 1);
    if (!content || content->size() > kMaxScoreFileBytes) return ArchiveResult::Failed;

    // 3. The oldest line to the end of the archive, on disk before anything else.
    file_io::OutFile out = file_io::OutFile::open(archive, file_io::OutFile::Mode::Append);
    if (!out.ok()) return ArchiveResult::Failed;
    if (content->empty()) {
        out.close();
        return ArchiveResult::NoLine;
    }
    const std::size_t nl = content->find('\n');
    const std::size_t first_len = nl == std::string::npos ? content->size() : nl + 1;
    std::string line = content->substr(0, first_len);
    if (line.back() != '\n') line += "\r\n";

    const std::string tail = out.tail_at_open(line.size() + 1);
    const bool already =
        ends_with_line(tail, line, static_cast<long long>(tail.size()) == out.size_at_open());
    bool appended = false;
    if (!already) {
        std::string bytes;
        const int last = out.last_byte_at_open();
        if (last != -1 && last != '\n') bytes = "\r\n";
        bytes += line;
        if (!out.write(bytes) || !out.sync()) {
            out.rollback();
            return ArchiveResult::Failed;
        }
        if (out.size_at_open() == 0) file_io::sync_dir(file_io::dir_of(archive));
        appended = true;
    }

    // 4. The active file without that line, put in place whole.
    file_io::AtomicFile rest(active, temp);
    const std::string_view others = std::string_view(*content).substr(first_len);
    const bool ok = rest.ok() && (others.empty() || rest.write(others)) && rest.commit();
    if (!ok) {
        rest.abort();
        if (appended) {
            out.rollback();
            out.sync();
        }
        return ArchiveResult::Failed;
    }
    out.close();
    return ArchiveResult::Moved;
}

int ArchiveOldestScore(std::int32_t clocknum) {
    const ArchiveResult r =
        ArchiveOldestLine(ScoreFileName(clocknum), ArchiveFileName(clocknum), BackupFileName());
    if (r == ArchiveResult::Moved) return 1;
    Error("Cannot archive old data... file error", 20, 1);
    return 0;
}

void DeleteScoreFiles(std::int32_t clocknum) {
    file_io::remove_file(ScoreFileName(clocknum));
    file_io::remove_file(ArchiveFileName(clocknum));
}

// ---- reading --------------------------------------------------------------------

ScoreReader::ScoreReader(const std::string& path) {
    if (auto bytes = file_io::read_file(path, kMaxScoreFileBytes)) {
        bytes_ = std::move(*bytes);
        ok_ = true;
    }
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

namespace {

// The reading format, field by field, over bytes in memory: nine integers, the
// course name up to the colon, the rating, nine integers, two words. White
// space (blanks, CR, LF) separates fields. Nothing is read past the bytes, and
// every field has a bound.
class Scanner {
public:
    enum class Result { Ok, End, Damaged };

    Scanner(std::string_view s, std::size_t pos) : s_(s), p_(pos) {}
    std::size_t pos() const { return p_; }

    Result record(score_rec& rec) {
        skip_ws();
        if (p_ >= s_.size()) return Result::End;
        score_rec r;
        for (int& v : r.r_score)
            if (!integer(v)) return Result::Damaged;
        if (!course(r.course_name)) return Result::Damaged;
        if (!rating(r.r_slope)) return Result::Damaged;
        for (int& v : r.r_par)
            if (!integer(v)) return Result::Damaged;
        if (!word(r.play_time) || !word(r.play_date)) return Result::Damaged;
        rec = std::move(r);
        return Result::Ok;
    }

private:
    static constexpr std::size_t kMaxField = 198;   // longer than any line the program writes

    static bool is_ws(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    void skip_ws() {
        while (p_ < s_.size() && is_ws(s_[p_])) ++p_;
    }

    bool integer(int& v) {
        skip_ws();
        std::size_t q = p_;
        bool neg = false;
        if (q < s_.size() && (s_[q] == '+' || s_[q] == '-')) neg = s_[q++] == '-';
        long long value = 0;
        const std::size_t digits = q;
        while (q < s_.size() && s_[q] >= '0' && s_[q] <= '9') {
            value = value * 10 + (s_[q] - '0');
            if (value > static_cast<long long>(INT_MAX) + 1) return false;
            ++q;
        }
        if (q == digits) return false;
        if (neg) value = -value;
        if (value > INT_MAX || value < INT_MIN) return false;
        v = static_cast<int>(value);
        p_ = q;
        return true;
    }

    // Everything up to the colon, inner blanks kept; the colon is dropped. A
    // name running into a line end or past any sensible length is damage.
    bool course(std::string& name) {
        skip_ws();
        const std::size_t start = p_;
        std::size_t q = p_;
        while (q < s_.size() && s_[q] != ':') {
            if (s_[q] == '\n' || s_[q] == '\r' || q - start >= kMaxField) return false;
            ++q;
        }
        if (q >= s_.size() || q == start) return false;
        name.assign(s_.substr(start, q - start));
        p_ = q + 1;
        return true;
    }

    bool rating(float& v) {
        skip_ws();
        std::size_t q = p_;
        if (q < s_.size() && s_[q] == '+') {
            ++q;
            if (q < s_.size() && s_[q] == '-') return false;
        }
        const char* first = s_.data() + q;
        const char* last = s_.data() + s_.size();
        float value = 0.0f;
        const auto r = std::from_chars(first, last, value, std::chars_format::general);
        if (r.ec != std::errc{}) return false;
        v = value;
        p_ = static_cast<std::size_t>(r.ptr - s_.data());
        return true;
    }

    bool word(std::string& w) {
        skip_ws();
        const std::size_t start = p_;
        while (p_ < s_.size() && !is_ws(s_[p_])) {
            if (p_ - start >= kMaxField) return false;
            ++p_;
        }
        if (p_ == start) return false;
        w.assign(s_.substr(start, p_ - start));
        return true;
    }

    std::string_view s_;
    std::size_t p_;
};

}  // namespace

bool ReadScoreRec(ScoreReader& in, score_rec& rec) {
    if (!in.ok_ || in.damaged_) return false;
    Scanner scan(in.bytes_, in.pos_);
    const Scanner::Result r = scan.record(rec);
    if (r == Scanner::Result::Damaged) {
        in.damaged_ = true;
        return false;
    }
    in.pos_ = scan.pos();
    return r == Scanner::Result::Ok;
}

bool ReadScoreRec(std::string_view line, score_rec& rec) {
    Scanner scan(line, 0);
    return scan.record(rec) == Scanner::Result::Ok;
}
