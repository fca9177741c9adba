#include "data/record_update.h"

#include <charconv>
#include <optional>

#include "data/journal_text.h"
#include "sys/file_io.h"

namespace {

using journal_text::name_of;
using journal_text::plain_name;
using journal_text::take_line;
using journal_text::take_number;

constexpr std::string_view kMagic = "FRL record update\r\n";
constexpr std::string_view kEnd = "END\r\n";
// A journal holds one record: anything longer is not ours.
constexpr std::size_t kJournalLimit = 4096;

struct Entry {
    std::string file;   // a name within the journal's own directory
    long long offset = 0;
    long long file_size = 0;
    std::string old_bytes;
    std::string new_bytes;
};

std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::optional<std::string> unhex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    const auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = value(text[i]), lo = value(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::string encode(const Entry& e) {
    std::string out(kMagic);
    out += e.file + "\r\n";
    out += std::to_string(e.offset) + " " + std::to_string(e.file_size) + "\r\n";
    out += hex(e.old_bytes) + "\r\n" + hex(e.new_bytes) + "\r\n";
    out += kEnd;
    return out;
}

// The journal's entry, when it is one written whole.
std::optional<Entry> decode(std::string_view in) {
    if (!in.starts_with(kMagic)) return std::nullopt;
    in.remove_prefix(kMagic.size());
    Entry e;
    std::string_view line;
    if (!take_line(in, line) || !plain_name(line)) return std::nullopt;
    e.file = line;
    if (!take_line(in, line) || !take_number(line, e.offset) || !line.starts_with(' ')) return std::nullopt;
    line.remove_prefix(1);
    if (!take_number(line, e.file_size) || !line.empty()) return std::nullopt;
    std::optional<std::string> old_bytes, new_bytes;
    if (!take_line(in, line) || !(old_bytes = unhex(line))) return std::nullopt;
    if (!take_line(in, line) || !(new_bytes = unhex(line))) return std::nullopt;
    if (in != kEnd || old_bytes->size() != new_bytes->size() || old_bytes->empty()) return std::nullopt;
    e.old_bytes = std::move(*old_bytes);
    e.new_bytes = std::move(*new_bytes);
    return e;
}

// Removes the journal. Not synced: should the removal be lost to a crash, the
// entry is replayed, which writes the same bytes again.
bool remove_journal(const std::string& journal) {
    return file_io::remove_file(journal) || !file_io::exists(journal);
}

enum class Apply { Done, NotOurs, Failed };

// Writes the entry's new bytes where the open file holds its old ones (or,
// replaying, its new ones).
Apply apply_to(file_io::OutFile& f, const Entry& e, bool require_old) {
    if (f.size_at_open() != e.file_size) return Apply::NotOurs;
    const std::optional<std::string> there = f.read_at(e.offset, e.old_bytes.size());
    if (!there) return Apply::Failed;
    if (*there != e.old_bytes && (require_old || *there != e.new_bytes)) return Apply::NotOurs;
    if (!f.write_at(e.offset, e.new_bytes) || !f.sync()) {
        // Told as a failure, so the file must not keep the new bytes: the old
        // ones go back where they stood (a replay leaves whatever it found).
        if (require_old) f.write_at(e.offset, e.old_bytes);
        f.close();
        return Apply::Failed;
    }
    if (!f.close()) return Apply::Failed;
    return Apply::Done;
}

Apply apply(const std::string& path, const Entry& e) {
    file_io::OutFile f = file_io::OutFile::open(path, file_io::OutFile::Mode::Update);
    if (!f.ok()) return Apply::Failed;
    return apply_to(f, e, false);
}

}  // namespace

bool FinishRecordUpdate(const std::string& journal) {
    if (!file_io::exists(journal)) return true;
    int err = 0;
    const std::optional<std::string> bytes = file_io::read_file(journal, kJournalLimit + 1, &err);
    if (!bytes) return false;
    if (bytes->empty()) return true;
    const std::optional<Entry> e = decode(*bytes);
    // A journal not written whole: the record was never touched.
    if (!e) return remove_journal(journal);
    const std::string path = file_io::dir_of(journal) + e->file;
    if (file_io::exists(path) && apply(path, *e) == Apply::Failed) return false;
    return remove_journal(journal);
}

RecordUpdate UpdateRecordInPlace(const std::string& path, long long offset, std::string_view old_bytes,
                                 std::string_view new_bytes, long long file_size, const std::string& journal) {
    if (old_bytes.size() != new_bytes.size() || old_bytes.empty() || offset < 0 ||
        offset + static_cast<long long>(old_bytes.size()) > file_size)
        return RecordUpdate::Mismatch;
    const bool own_journal = !journal.empty();
    if (own_journal && !FinishRecordUpdate(journal)) return RecordUpdate::Failed;
    if (old_bytes == new_bytes) return RecordUpdate::Written;
    // The file must be as the caller believes before anything is journalled;
    // it stays open for the write.
    file_io::OutFile f = file_io::OutFile::open(path, file_io::OutFile::Mode::Update);
    if (!f.ok()) return RecordUpdate::Failed;
    if (f.size_at_open() != file_size) return RecordUpdate::Mismatch;
    {
        const std::optional<std::string> there = f.read_at(offset, old_bytes.size());
        if (!there) return RecordUpdate::Failed;
        if (*there != old_bytes) return RecordUpdate::Mismatch;
    }
    Entry e;
    e.file = name_of(path);
    e.offset = offset;
    e.file_size = file_size;
    e.old_bytes = old_bytes;
    e.new_bytes = new_bytes;
    if (!own_journal) {
        const Apply done = apply_to(f, e, true);
        return done == Apply::Done ? RecordUpdate::Written
               : done == Apply::NotOurs ? RecordUpdate::Mismatch
                                         : RecordUpdate::Failed;
    }
    {
        file_io::OutFile j = file_io::OutFile::open(journal, file_io::OutFile::Mode::Truncate);
        if (!j.ok()) return RecordUpdate::Failed;
        if (!j.write(encode(e)) || !j.sync()) {
            j.close();
            remove_journal(journal);
            return RecordUpdate::Failed;
        }
        // Its data is synced, not its directory entry: a crash that loses
        // the entry before the record is written leaves the old record,
        // and one after leaves the new one (50 bytes go down together); the
        // change log's entry of the change, made before, puts back a change
        // cut short either way.
        j.close();
    }
    switch (apply_to(f, e, true)) {
    case Apply::Done: break;
    case Apply::NotOurs:
        remove_journal(journal);
        return RecordUpdate::Mismatch;
    case Apply::Failed:
        // The old bytes stand, or the new ones half written: the journal,
        // kept, puts the new ones there at the next update or start-up.
        return FinishRecordUpdate(journal) ? RecordUpdate::Written : RecordUpdate::Failed;
    }
    remove_journal(journal);
    return RecordUpdate::Written;
}
