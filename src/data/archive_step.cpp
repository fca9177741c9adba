#include "data/archive_step.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "data/file_names.h"
#include "data/score_file.h"
#include "data/journal_text.h"
#include "sys/file_io.h"

namespace {

using journal_text::name_of;
using journal_text::plain_name;
using journal_text::take_line;
using journal_text::take_number;

// What FRLBACK.TMP holds while a step is under way. Text, so that a person
// looking into the directory after a crash can read it:
//   FRLBACK archive step
//   <active file's name>
//   <archive file's name>
//   <archive size before the step> <length of head> <length of moved> <length of rest>
//   <head><moved><rest>END
// every line ending in CR LF. `head` is the active file's first line as it
// stands, `moved` the bytes the archive gets (a line end first when its last
// line lacks one, then the line with its line end) and `rest` the active
// file's other lines. The closing END shows that the record was written whole.
struct StepRecord {
    std::string active;    // names within the record's own directory
    std::string archive;
    long long archive_size = 0;
    std::string head;
    std::string moved;
    std::string rest;
};

constexpr std::string_view kRecordMagic = "FRLBACK archive step\r\n";
constexpr std::string_view kRecordEnd = "END\r\n";

// The bytes the archive gets for the line `head`, after an archive whose last
// byte is `last` (-1: empty).
std::string moved_bytes(std::string_view head, int last) {
    std::string bytes;
    if (last != -1 && last != '\n') bytes = "\r\n";
    bytes += head;
    if (bytes.back() != '\n') bytes += "\r\n";
    return bytes;
}

// The record, when `bytes` hold one written whole and consistent with itself.
std::optional<StepRecord> decode_record(std::string_view in) {
    if (!in.starts_with(kRecordMagic)) return std::nullopt;
    in.remove_prefix(kRecordMagic.size());
    StepRecord r;
    std::string_view active, archive, sizes;
    if (!take_line(in, active) || !take_line(in, archive) || !take_line(in, sizes)) return std::nullopt;
    if (!plain_name(active) || !plain_name(archive) || active == archive) return std::nullopt;
    long long head = 0, moved = 0, rest = 0;
    if (!take_number(sizes, r.archive_size) || !take_number(sizes, head) || !take_number(sizes, moved) ||
        !take_number(sizes, rest) || !sizes.empty())
        return std::nullopt;
    const auto len = static_cast<unsigned long long>(in.size());
    const auto need = static_cast<unsigned long long>(head) + static_cast<unsigned long long>(moved) +
                      static_cast<unsigned long long>(rest) + kRecordEnd.size();
    if (head == 0 || head > static_cast<long long>(kMaxScoreFileBytes) ||
        moved > static_cast<long long>(kMaxScoreFileBytes) + 4 ||
        rest > static_cast<long long>(kMaxScoreFileBytes) || len != need || !in.ends_with(kRecordEnd))
        return std::nullopt;
    r.active.assign(active);
    r.archive.assign(archive);
    r.head.assign(in.substr(0, static_cast<std::size_t>(head)));
    r.moved.assign(in.substr(static_cast<std::size_t>(head), static_cast<std::size_t>(moved)));
    r.rest.assign(in.substr(static_cast<std::size_t>(head + moved), static_cast<std::size_t>(rest)));
    // The parts must be what a step makes of one active file: a first line,
    // the lines after it, and that line as the archive gets it.
    const bool head_is_a_line = r.head.find('\n') == r.head.size() - 1 || r.head.find('\n') == std::string::npos;
    const bool moved_fits = r.moved == moved_bytes(r.head, -1) || r.moved == moved_bytes(r.head, 'x');
    if (!head_is_a_line || !moved_fits || (r.head.back() != '\n' && !r.rest.empty())) return std::nullopt;
    return r;
}

// The active file replaced whole by `bytes`, beside it first, then renamed.
bool replace_active(const std::string& active, std::string_view bytes) {
    file_io::AtomicFile file(active);
    const bool ok = file.ok() && (bytes.empty() || file.write(bytes)) && file.commit();
    if (!ok) file.abort();
    return ok;
}

}  // namespace

std::optional<StepBytes> ArchiveStepBytes(std::string_view content, int archive_last) {
    if (content.empty()) return std::nullopt;
    const std::size_t nl = content.find('\n');
    const std::size_t first_len = nl == std::string_view::npos ? content.size() : nl + 1;
    return StepBytes{moved_bytes(content.substr(0, first_len), archive_last), std::string(content.substr(first_len))};
}

bool IsStepRecordStart(std::string_view bytes) {
    return bytes.starts_with(kRecordMagic) || kRecordMagic.starts_with(bytes);
}

std::optional<std::string> KeepForeignBackup(const std::string& temp) {
    if (!file_io::exists(temp)) return std::nullopt;
    const auto bytes = file_io::read_file(temp, kRecordMagic.size());
    if (!bytes || IsStepRecordStart(*bytes)) return std::nullopt;
    const std::string dir = file_io::dir_of(temp);
    std::string name = kForeignBackupName;
    for (int n = 1; file_io::exists(dir + name) || file_io::is_symlink(dir + name); ++n)
        name = std::string(kForeignBackupName) + "." + std::to_string(n);
    if (!file_io::rename_file(temp, dir + name)) return std::nullopt;
    file_io::sync_dir(dir);
    return name;
}

bool FinishArchiveStep(const std::string& temp) {
    if (!file_io::exists(temp)) return true;
    const auto bytes = file_io::read_file(temp, 3 * kMaxScoreFileBytes + 4096);
    if (!bytes) return false;
    const std::optional<StepRecord> rec = decode_record(*bytes);
    // A record cut short was being written when the step stopped: the archive
    // was not touched yet and the active file holds every line. So does
    // anything else under this name (an older copy's leftover is only ever a
    // copy of lines still in the active file).
    if (!rec) {
        // Not this program's record at all (a PC copy's renamed score file):
        // it may hold the only copy of some cards, so it is kept aside.
        if (!IsStepRecordStart(*bytes)) return KeepForeignBackup(temp).has_value();
        return file_io::remove_file(temp);
    }

    const std::string dir = file_io::dir_of(temp);
    const std::string active = dir + rec->active;
    const std::string archive = dir + rec->archive;
    const std::string old_active = rec->head + rec->rest;

    // Where the step had got with the archive: not yet, part way or all the way.
    file_io::OutFile out;
    long long size = 0;
    std::string tail;
    if (file_io::exists(archive)) {
        out = file_io::OutFile::open(archive, file_io::OutFile::Mode::Append);
        if (!out.ok()) return false;
        size = out.size_at_open();
    }
    const long long from = rec->archive_size;
    const long long full = from + static_cast<long long>(rec->moved.size());
    if (size > from && size <= full) tail = out.tail_at_open(static_cast<std::size_t>(size - from));
    const bool archive_fits = size >= from && size <= full && rec->moved.starts_with(tail) &&
                              static_cast<long long>(tail.size()) == size - from;

    // And with the active file: its old version or its new one. Lines added
    // after either (a card stored before this record was dealt with) stay at
    // its end. When the old version and the new one both fit, the new one is
    // taken: the worst that can do is leave the line in both files.
    const bool has_active = file_io::exists(active);
    std::optional<std::string> now;
    if (has_active) {
        now = file_io::read_file(active, kMaxScoreFileBytes + 1);
        if (!now) return false;
    }
    enum class Active { Old, New, Other } state = Active::Other;
    if (now) {
        if (*now == old_active) {
            state = Active::Old;
        } else if (now->starts_with(rec->rest)) {
            state = Active::New;
        } else if (now->starts_with(old_active)) {
            state = Active::Old;
        }
    }
    if (!archive_fits || state == Active::Other) {
        // The files are not as this step left them: nothing here may be trusted
        // to move a line. Every line is still in one file or the other.
        out.close();
        return file_io::remove_file(temp);
    }

    if (size < full) {
        if (!out.ok()) {
            out = file_io::OutFile::open(archive, file_io::OutFile::Mode::Append);
            if (!out.ok()) return false;
        }
        const std::string_view missing = std::string_view(rec->moved).substr(static_cast<std::size_t>(size - from));
        if (!out.write(missing) || !out.sync()) {
            out.rollback();
            return false;
        }
        if (size == 0) file_io::sync_dir(dir);
    }
    out.close();
    if (state == Active::Old &&
        !replace_active(active, rec->rest + now->substr(old_active.size())))
        return false;
    return file_io::remove_file(temp);
}

bool MovingLineInBoth(const std::string& temp, const std::string& active) {
    if (!file_io::exists(temp)) return false;
    const auto bytes = file_io::read_file(temp, 3 * kMaxScoreFileBytes + 4096);
    if (!bytes) return false;
    const std::optional<StepRecord> rec = decode_record(*bytes);
    if (!rec || rec->active != name_of(active) || file_io::dir_of(active) != file_io::dir_of(temp))
        return false;
    // The active file not yet replaced, and the archive holding the whole line.
    const auto now = file_io::read_file(active, kMaxScoreFileBytes + 1);
    if (!now || !now->starts_with(rec->head)) return false;
    const auto archive = file_io::read_file(file_io::dir_of(temp) + rec->archive, kMaxScoreFileBytes + 4096);
    const long long full = rec->archive_size + static_cast<long long>(rec->moved.size());
    return archive && static_cast<long long>(archive->size()) >= full &&
           std::string_view(*archive).substr(static_cast<std::size_t>(rec->archive_size),
                                             rec->moved.size()) == rec->moved;
}
