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

// Writes the entry's new bytes where the file holds its old ones or its new
// ones at the recorded size; a file changed since is left alone.
Apply apply(const std::string& path, const Entry& e) {
    file_io::OutFile f = file_io::OutFile::open(path, file_io::OutFile::Mode::Update);
    if (!f.ok()) return Apply::Failed;
    if (f.size_at_open() != e.file_size) return Apply::NotOurs;
    const std::optional<std::string> there = f.read_at(e.offset, e.old_bytes.size());
    if (!there) return Apply::Failed;
    if (*there != e.old_bytes && *there != e.new_bytes) return Apply::NotOurs;
    if (!f.write_at(e.offset, e.new_bytes) || !f.sync() || !f.close()) return Apply::Failed;
    return Apply::Done;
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
