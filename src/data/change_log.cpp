#include "data/change_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "data/change_journal.h"
#include "data/file_names.h"
#include "data/journal_text.h"
#include "sys/file_io.h"

namespace changelog {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "FRLLOG 1\n";
constexpr const char* kEntryExt = ".LOG";
constexpr const char* kPendingExt = ".PEN";

const char* kind_name(ImageKind k) {
    switch (k) {
    case ImageKind::Absent: return "absent";
    case ImageKind::Whole: return "whole";
    case ImageKind::Grown: return "grown";
    case ImageKind::Patch: return "patch";
    case ImageKind::Inserted: return "inserted";
    case ImageKind::Spliced: return "spliced";
    }
    return "absent";
}

std::optional<ImageKind> kind_named(std::string_view s) {
    if (s == "absent") return ImageKind::Absent;
    if (s == "whole") return ImageKind::Whole;
    if (s == "grown") return ImageKind::Grown;
    if (s == "patch") return ImageKind::Patch;
    if (s == "inserted") return ImageKind::Inserted;
    if (s == "spliced") return ImageKind::Spliced;
    return std::nullopt;
}

// Reads the encoded form front to back; every step checks what is left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    // The next line without its LF.
    std::optional<std::string_view> line() {
        const std::size_t lf = rest_.find('\n');
        if (lf == std::string_view::npos) return std::nullopt;
        const std::string_view out = rest_.substr(0, lf);
        rest_.remove_prefix(lf + 1);
        return out;
    }
    // "key value" with this key: the value.
    std::optional<std::string_view> field(std::string_view key) {
        const auto l = line();
        if (!l || l->size() < key.size() + 1 || l->substr(0, key.size()) != key || (*l)[key.size()] != ' ')
            return std::nullopt;
        return l->substr(key.size() + 1);
    }
    std::optional<std::string_view> take(std::size_t n) {
        if (rest_.size() < n) return std::nullopt;
        const std::string_view out = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return out;
    }
    std::size_t left() const { return rest_.size(); }

private:
    std::string_view rest_;
};


std::vector<std::string_view> words_of(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        const std::size_t sp = s.find(' ');
        out.push_back(s.substr(0, sp));
        if (sp == std::string_view::npos) break;
        s.remove_prefix(sp + 1);
    }
    return out;
}

// The size of a regular file, or empty when there is none.
std::optional<std::uint64_t> size_of(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || st.type() != fs::file_type::regular) return std::nullopt;
    const auto n = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(n);
}

// `n` bytes at `offset` (empty when the file is shorter or unreadable).
std::optional<std::string> read_range(const std::string& path, std::uint64_t offset, std::size_t n) {
    file_io::InFile in(path);
    if (!in.ok()) return std::nullopt;
    if (std::fseek(in.stream(), static_cast<long>(offset), SEEK_SET) != 0) return std::nullopt;
    std::string out(n, '\0');
    if (std::fread(out.data(), 1, n, in.stream()) != n) return std::nullopt;
    return out;
}

// An entry's file: "<number>-<size>.PEN" while pending, "<number>-<size>.LOG"
// once done (eight and ten digits). The size in the name lets the limits be
// kept from one read of the folder, without a stat per entry, and the state in
// the name makes an entry done by a rename: no second file per change (in a
// folder of hundreds of entries each file created costs more than a sync).
// An entry a journal holds (data/change_journal.h) is `size` bytes at `at`
// of the journal file `name`; it is always done.
// A journal set aside (".OLD") stands in the log as one entry that cannot be
// read, numbered as its newest: Undo stops there, for what it held is not
// what the files were made from.
struct Stored {
    std::string name;
    std::uint64_t size = 0;
    bool done = false;
    bool in_journal = false;
    std::uint64_t at = 0;
    bool set_aside = false;
    JournalMemo::Seen* seen = nullptr;   // what the memo keeps of its journal file
};

struct Folder {
    std::map<std::uint32_t, Stored> entries;   // by number
    std::vector<std::string> temps;
    std::map<std::string, std::size_t> journals;   // journal file -> entries it holds
};

// A full journal kept: "<first>-<last>.WAL" (eight digits each); one set
// aside as not what the files were made from: "<first>-<last>.OLD".
bool is_journal_named(std::string_view name, std::string_view ext) {
    return name.size() == 21 && name[8] == '-' && name.substr(17) == ext &&
           name.substr(0, 8).find_first_not_of("0123456789") == std::string_view::npos &&
           name.substr(9, 8).find_first_not_of("0123456789") == std::string_view::npos;
}
bool is_kept_journal(std::string_view name) { return is_journal_named(name, ".WAL"); }

// The log folder opened for reading its names, never through a link (a
// link in its place would have the log's files read and written elsewhere).
DIR* open_folder(const Places& places) {
    const std::string folder = places.dir + kLogFolder;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    DIR* dir = ::fdopendir(fd);
    if (!dir) ::close(fd);
    return dir;
}

std::string stored_name(std::uint32_t number, std::uint64_t size, bool done) {
    char text[40];
    std::snprintf(text, sizeof text, "%08u-%010llu%s", static_cast<unsigned>(number),
                  static_cast<unsigned long long>(size), done ? kEntryExt : kPendingExt);
    return text;
}

void drop_oldest(const Places& places, const Folder& f, std::size_t max_entries, std::uint64_t max_bytes);
std::vector<std::uint32_t> past_limits(const Folder& f, std::size_t max_entries, std::uint64_t max_bytes);

// Every entry of the folder; `all` false: only those within the log's limits
// (the oldest of a full journal kept stay in its file until all of its
// entries are past them, but are never listed).
Folder scan(const Places& places, bool all = false, JournalMemo* memo = nullptr) {
    Folder f;
    DIR* dir = open_folder(places);
    if (!dir) return f;
    std::vector<std::string> journals;
    while (const dirent* d = ::readdir(dir)) {
        const std::string_view name = d->d_name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") {
            f.temps.emplace_back(name);
            continue;
        }
        if (name == kJournalName || is_kept_journal(name)) {
            journals.emplace_back(name);
            continue;
        }
        if (is_journal_named(name, ".OLD")) {
            if (const auto last = journal_text::whole_number<std::uint32_t>(name.substr(9, 8)))
                f.entries[*last] = Stored{std::string(name), 0, true, false, 0, true};
            continue;
        }
        if (name.size() != 23 || name[8] != '-') continue;
        const auto n = journal_text::whole_number<std::uint32_t>(name.substr(0, 8));
        const auto size = journal_text::whole_number<std::uint64_t>(name.substr(9, 10));
        const std::string_view ext = name.substr(19);
        if (!n || !size || (ext != kEntryExt && ext != kPendingExt)) continue;
        f.entries[*n] = Stored{std::string(name), *size, ext == kEntryExt};
    }
    ::closedir(dir);
    for (const std::string& name : journals) {
        JournalMemo::Seen* seen = nullptr;
        const auto held = journal_entries(places.log_dir() + name, memo, &seen);
        if (!held) continue;
        for (const Held& h : *held) {
            f.entries[h.number] = Stored{name, h.length, true, true, h.at, false, seen};
            ++f.journals[name];
        }
    }
    if (!all)
        for (const std::uint32_t n : past_limits(f, kMaxEntries, kMaxBytes)) f.entries.erase(n);
    return f;
}

std::uint32_t newest_in(std::string_view name) {
    std::uint32_t n = 0;
    if (is_kept_journal(name) || is_journal_named(name, ".OLD"))
        return journal_text::whole_number<std::uint32_t>(name.substr(9, 8)).value_or(0);
    if (name.size() != 23 || name[8] != '-') return 0;
    const std::string_view ext = name.substr(19);
    if (ext != kEntryExt && ext != kPendingExt) return 0;
    return journal_text::whole_number<std::uint32_t>(name.substr(0, 8)).value_or(n);
}

bool remove_if_there(const std::string& path) {
    int err = 0;
    return file_io::remove_file(path, &err) || err == ENOENT;
}

// The oldest entries of `f` while over a limit; the newest stays.
std::vector<std::uint32_t> past_limits(const Folder& f, std::size_t max_entries, std::uint64_t max_bytes) {
    std::vector<std::uint32_t> out;
    std::uint64_t total = 0;
    for (const auto& [n, e] : f.entries) total += e.size;
    std::size_t count = f.entries.size();
    for (const auto& [n, e] : f.entries) {
        if (count <= 1 || (count <= max_entries && total <= max_bytes)) break;
        out.push_back(n);
        --count;
        total -= e.size;
    }
    return out;
}

// Drops them: an entry's own file, and a full journal kept once every entry
// it holds is past the limits (the live journal always stays).
void drop_oldest(const Places& places, const Folder& f, std::size_t max_entries, std::uint64_t max_bytes) {
    std::map<std::string, std::size_t> gone;
    for (const std::uint32_t n : past_limits(f, max_entries, max_bytes)) {
        const Stored& e = f.entries.at(n);
        if (e.in_journal) {
            if (++gone[e.name] == f.journals.at(e.name) && e.name != kJournalName) remove_if_there(places.log_dir() + e.name);
            continue;
        }
        if (!remove_if_there(places.log_dir() + e.name)) break;
    }
}

std::optional<Entry> read_stored(const Places& places, std::uint32_t number, const Stored& st) {
    if (st.set_aside) return std::nullopt;
    const auto bytes = st.in_journal ? read_range(places.log_dir() + st.name, st.at, static_cast<std::size_t>(st.size))
                                     : file_io::read_file(places.log_dir() + st.name);
    if (!bytes) return std::nullopt;
    auto e = decode_entry(*bytes);
    if (!e || e->number != number) return std::nullopt;
    e->stored = st.size;   // its file's name carries it, so it can be marked done
    return e;
}

}  // namespace

// ---- names ---------------------------------------------------------------------

std::string Places::path_of(std::string_view name) const {
    if (!is_league_file(name)) return {};
    if (name == kSetupFileName) return setup;
    return dir + std::string(name);
}

bool is_league_file(std::string_view name) { return IsLeagueFileName(name); }

std::string stamp(const text::LocalTime& t) {
    char text[80];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                  t.second);
    return text;
}

std::string one_line(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, kMaxDescription)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? ' ' : c;
    }
    return out;
}

// ---- encoding --------------------------------------------------------------------

std::string encode_entry(const Entry& e) {
    std::string out(kMagic);
    out += "number " + std::to_string(e.number) + "\n";
    out += "when " + one_line(e.when) + "\n";
    out += "undoes " + std::to_string(e.undoes) + "\n";
    out += "description " + one_line(e.description) + "\n";
    out += "images " + std::to_string(e.images.size()) + "\n";
    for (const Image& im : e.images) {
        out += "image " + im.name + " " + kind_name(im.kind) + " " + std::to_string(im.size) + " " +
               std::to_string(im.offset) + " " + std::to_string(im.bytes.size());
        if (im.kind == ImageKind::Spliced) out += " " + std::to_string(im.length) + " " + std::to_string(im.check);
        out += "\n";
        out += im.bytes;
        out += "\n";
    }
    char sum[32];
    std::snprintf(sum, sizeof sum, "end %016llx\n", static_cast<unsigned long long>(journal_text::check_sum(out)));
    return out + sum;
}

std::optional<Entry> decode_entry(std::string_view bytes) {
    // The check sum first: what it covers is everything before the last line.
    constexpr std::size_t kEndLine = 4 + 16 + 1;
    if (bytes.size() < kMagic.size() + kEndLine || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kEndLine);
    const std::string_view end = bytes.substr(bytes.size() - kEndLine);
    char want[32];
    std::snprintf(want, sizeof want, "end %016llx\n", static_cast<unsigned long long>(journal_text::check_sum(body)));
    if (end != want) return std::nullopt;

    Reader r(body.substr(kMagic.size()));
    Entry e;
    const auto number = r.field("number");
    const auto when = r.field("when");
    const auto undoes = r.field("undoes");
    const auto description = r.field("description");
    const auto count = r.field("images");
    if (!number || !when || !undoes || !description || !count) return std::nullopt;
    const auto n = journal_text::whole_number<std::uint32_t>(*number);
    const auto u = journal_text::whole_number<std::uint32_t>(*undoes);
    const auto c = journal_text::whole_number<std::size_t>(*count);
    if (!n || !u || !c || *c > 64) return std::nullopt;
    e.number = *n;
    e.when = std::string(*when);
    e.undoes = *u;
    e.description = std::string(*description);
    for (std::size_t i = 0; i < *c; ++i) {
        const auto head = r.field("image");
        if (!head) return std::nullopt;
        const std::vector<std::string_view> w = words_of(*head);
        if (w.size() < 5 || !is_league_file(w[0])) return std::nullopt;
        const auto kind = kind_named(w[1]);
        if (!kind || w.size() != (*kind == ImageKind::Spliced ? 7u : 5u)) return std::nullopt;
        const bool spliced = *kind == ImageKind::Spliced;
        const auto length = spliced ? journal_text::whole_number<std::uint64_t>(w[5]) : std::optional<std::uint64_t>(0);
        const auto check = spliced ? journal_text::whole_number<std::uint64_t>(w[6]) : std::optional<std::uint64_t>(0);
        const auto size = journal_text::whole_number<std::uint64_t>(w[2]);
        const auto offset = journal_text::whole_number<std::uint64_t>(w[3]);
        const auto len = journal_text::whole_number<std::size_t>(w[4]);
        if (!size || !offset || !len || !length || !check) return std::nullopt;
        const auto data = r.take(*len);
        const auto lf = r.take(1);
        if (!data || !lf || *lf != "\n") return std::nullopt;
        e.images.push_back(Image{std::string(w[0]), *kind, *size, *offset, std::string(*data), *length, *check});
    }
    if (r.left() != 0) return std::nullopt;
    return e;
}

// ---- images ------------------------------------------------------------------------

std::optional<Image> keep_whole(const Places& places, const std::string& name) {
    const std::string path = places.path_of(name);
    if (path.empty()) return std::nullopt;
    if (!file_io::exists(path)) return Image{name, ImageKind::Absent, 0, 0, {}};
    // A file larger than the whole log could hold cannot be kept: nothing past
    // that is read (a huge or sparse file costs nothing), and the change is not
    // logged.
    auto bytes = file_io::read_bounded(path, kMaxBytes);
    if (!bytes) return std::nullopt;
    Image im{name, ImageKind::Whole, bytes->size(), 0, {}};
    im.bytes = std::move(*bytes);
    return im;
}

std::optional<Image> keep_grown(const Places& places, const std::string& name) {
    const std::string path = places.path_of(name);
    if (path.empty()) return std::nullopt;
    if (!file_io::exists(path)) return Image{name, ImageKind::Absent, 0, 0, {}};
    const auto size = size_of(path);
    if (!size) return std::nullopt;
    return Image{name, ImageKind::Grown, *size, 0, {}};
}

std::optional<Image> keep_record(const Places& places, const std::string& name, std::uint64_t file_size,
                                 std::uint64_t offset, std::string_view expected) {
    const std::string path = places.path_of(name);
    if (path.empty()) return std::nullopt;
    const auto size = size_of(path);
    if (size && *size == file_size && offset + expected.size() <= file_size) {
        const auto now = read_range(path, offset, expected.size());
        if (now && *now == expected) return Image{name, ImageKind::Patch, file_size, offset, std::string(expected)};
    }
    return keep_whole(places, name);
}

// ---- the log -------------------------------------------------------------------------

std::optional<Entry> read_entry(const Places& places, std::uint32_t number, JournalMemo* memo) {
    const Folder f = scan(places, false, memo);
    const auto it = f.entries.find(number);
    if (it == f.entries.end()) return std::nullopt;
    return read_stored(places, number, it->second);
}

std::vector<Listed> list_entries(const Places& places, JournalMemo* memo) {
    const Folder f = scan(places, false, memo);
    std::vector<Listed> out;
    for (const auto& [number, st] : f.entries) {
        // An entry of a journal file is read once for a listing: what the
        // memo keeps of it.
        if (st.seen) {
            if (const auto it = st.seen->listed.find(number); it != st.seen->listed.end()) {
                out.push_back(it->second);
                continue;
            }
        }
        Listed l;
        l.number = number;
        l.bytes = st.size;
        l.done = st.done;
        if (const auto e = read_stored(places, number, st)) {
            l.readable = true;
            l.when = e->when;
            l.description = e->description;
            l.undoes = e->undoes;
        }
        if (st.seen) st.seen->listed[number] = l;
        out.push_back(std::move(l));
    }
    // Newest first: an undo is always newer than what it takes back, so its
    // own standing is known when its target's is decided.
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
        if (it->readable && it->undoes != 0 && it->done && !it->undone)
            for (Listed& t : out)
                if (t.number == it->undoes) t.undone = true;
    }
    return out;
}

std::vector<std::uint32_t> pending_entries(const Places& places) {
    std::vector<std::uint32_t> out;
    const Folder f = scan(places, true);
    for (auto it = f.entries.rbegin(); it != f.entries.rend(); ++it)
        if (!it->second.done && !it->second.in_journal) out.push_back(it->first);
    return out;
}

bool drop_entry_file(const Places& places, std::uint32_t number) {
    const Folder f = scan(places, true);
    const auto it = f.entries.find(number);
    if (it != f.entries.end() && it->second.in_journal) return false;   // a journal's records stay
    return it == f.entries.end() || remove_if_there(places.log_dir() + it->second.name);
}

bool mark_entry_file_done(const Places& places, std::uint32_t number) {
    const Folder f = scan(places, true);
    const auto it = f.entries.find(number);
    if (it == f.entries.end() || it->second.in_journal) return false;
    if (it->second.done) return true;
    return file_io::rename_file(places.log_dir() + it->second.name,
                                places.log_dir() + stored_name(number, it->second.size, true));
}

void prune(const Places& places, std::size_t max_entries, std::uint64_t max_bytes, JournalMemo* memo) {
    drop_oldest(places, scan(places, true, memo), max_entries, max_bytes);
}

std::uint32_t newest_number(const Places& places) {
    std::uint32_t newest = 0;
    DIR* dir = open_folder(places);
    if (!dir) return 0;
    while (const dirent* d = ::readdir(dir)) newest = std::max(newest, newest_in(d->d_name));
    ::closedir(dir);
    return newest;
}

// ---- undo ------------------------------------------------------------------------------

UndoPlan next_undo(const std::vector<Listed>& entries) {
    for (const Listed& l : entries)
        if (!l.done) return {UndoStatus::Pending, l};
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->readable) return {UndoStatus::Damaged, *it};
        if (it->undone || it->undoes != 0) continue;
        return {UndoStatus::Ready, *it};
    }
    return {};
}

UndoPlan undo_of(const std::vector<Listed>& entries, std::uint32_t number) {
    for (const Listed& l : entries)
        if (!l.done) return {UndoStatus::Pending, l};
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->readable) return {UndoStatus::Damaged, *it};
        if (it->undone) continue;
        if (it->number == number) return {UndoStatus::Ready, *it};
        return {};
    }
    return {};
}

}  // namespace changelog
