#include "data/change_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include <dirent.h>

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
    }
    return "absent";
}

std::optional<ImageKind> kind_named(std::string_view s) {
    if (s == "absent") return ImageKind::Absent;
    if (s == "whole") return ImageKind::Whole;
    if (s == "grown") return ImageKind::Grown;
    if (s == "patch") return ImageKind::Patch;
    if (s == "inserted") return ImageKind::Inserted;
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
struct Stored {
    std::string name;
    std::uint64_t size = 0;
    bool done = false;
    bool in_journal = false;
    std::uint64_t at = 0;
};

struct Folder {
    std::map<std::uint32_t, Stored> entries;   // by number
    std::vector<std::string> temps;
    std::map<std::string, std::size_t> journals;   // journal file -> entries it holds
};

// A full journal kept: "<first>-<last>.WAL" (eight digits each).
bool is_kept_journal(std::string_view name) {
    return name.size() == 21 && name[8] == '-' && name.substr(17) == ".WAL" &&
           name.substr(0, 8).find_first_not_of("0123456789") == std::string_view::npos &&
           name.substr(9, 8).find_first_not_of("0123456789") == std::string_view::npos;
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
Folder scan(const Places& places, bool all = false) {
    Folder f;
    DIR* dir = ::opendir(places.log_dir().c_str());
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
        if (name.size() != 23 || name[8] != '-') continue;
        const auto n = journal_text::whole_number<std::uint32_t>(name.substr(0, 8));
        const auto size = journal_text::whole_number<std::uint64_t>(name.substr(9, 10));
        const std::string_view ext = name.substr(19);
        if (!n || !size || (ext != kEntryExt && ext != kPendingExt)) continue;
        f.entries[*n] = Stored{std::string(name), *size, ext == kEntryExt};
    }
    ::closedir(dir);
    for (const std::string& name : journals) {
        const auto bytes = file_io::read_bounded(places.log_dir() + name, kJournalBytes * 2);
        if (!bytes) continue;
        for (const Held& h : held_entries(*bytes)) {
            f.entries[h.number] = Stored{name, h.length, true, true, h.at};
            ++f.journals[name];
        }
    }
    if (!all)
        for (const std::uint32_t n : past_limits(f, kMaxEntries, kMaxBytes)) f.entries.erase(n);
    return f;
}

std::uint32_t newest_in(std::string_view name) {
    std::uint32_t n = 0;
    if (is_kept_journal(name)) return journal_text::whole_number<std::uint32_t>(name.substr(9, 8)).value_or(0);
    if (name.size() != 23 || name[8] != '-') return 0;
    const std::string_view ext = name.substr(19);
    if (ext != kEntryExt && ext != kPendingExt) return 0;
    return journal_text::whole_number<std::uint32_t>(name.substr(0, 8)).value_or(n);
}

std::string folder_path(const Places& places, const std::string& name) { return places.log_dir() + name; }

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
    const auto bytes = st.in_journal ? read_range(places.log_dir() + st.name, st.at, static_cast<std::size_t>(st.size))
                                     : file_io::read_file(places.log_dir() + st.name);
    if (!bytes) return std::nullopt;
    auto e = decode_entry(*bytes);
    if (!e || e->number != number) return std::nullopt;
    e->stored = st.size;   // its file's name carries it, so it can be marked done
    return e;
}

// The images of the files `target` touched, as they stand now: what an undo
// keeps before it puts `target`'s images back.
std::optional<std::vector<Image>> images_now(const Places& places, const Entry& target) {
    std::vector<Image> out;
    for (const Image& was : target.images) {
        std::optional<Image> now;
        if (was.kind == ImageKind::Patch) {
            const std::string path = places.path_of(was.name);
            const auto size = size_of(path);
            const auto bytes = size && *size == was.size ? read_range(path, was.offset, was.bytes.size())
                                                         : std::nullopt;
            if (bytes)
                now = Image{was.name, ImageKind::Patch, was.size, was.offset, *bytes};
            else
                now = keep_whole(places, was.name);
        } else {
            now = keep_whole(places, was.name);
        }
        if (!now) return std::nullopt;
        out.push_back(std::move(*now));
    }
    return out;
}

// Every image of `entry` put back, the last first.
bool restore_all(const Places& places, const Entry& entry) {
    bool ok = true;
    for (auto it = entry.images.rbegin(); it != entry.images.rend(); ++it) ok = restore_image(places, *it) && ok;
    return ok;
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
               std::to_string(im.offset) + " " + std::to_string(im.bytes.size()) + "\n";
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
        if (w.size() != 5 || !is_league_file(w[0])) return std::nullopt;
        const auto kind = kind_named(w[1]);
        const auto size = journal_text::whole_number<std::uint64_t>(w[2]);
        const auto offset = journal_text::whole_number<std::uint64_t>(w[3]);
        const auto len = journal_text::whole_number<std::size_t>(w[4]);
        if (!kind || !size || !offset || !len) return std::nullopt;
        const auto data = r.take(*len);
        const auto lf = r.take(1);
        if (!data || !lf || *lf != "\n") return std::nullopt;
        e.images.push_back(Image{std::string(w[0]), *kind, *size, *offset, std::string(*data)});
    }
    if (r.left() != 0) return std::nullopt;
    return e;
}

// ---- images ------------------------------------------------------------------------

std::optional<Image> keep_whole(const Places& places, const std::string& name) {
    const file_io::file_faults::LogAside aside;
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
    const file_io::file_faults::LogAside aside;
    const std::string path = places.path_of(name);
    if (path.empty()) return std::nullopt;
    if (!file_io::exists(path)) return Image{name, ImageKind::Absent, 0, 0, {}};
    const auto size = size_of(path);
    if (!size) return std::nullopt;
    return Image{name, ImageKind::Grown, *size, 0, {}};
}

std::optional<Image> keep_record(const Places& places, const std::string& name, std::uint64_t file_size,
                                 std::uint64_t offset, std::string_view expected) {
    const file_io::file_faults::LogAside aside;
    const std::string path = places.path_of(name);
    if (path.empty()) return std::nullopt;
    const auto size = size_of(path);
    if (size && *size == file_size && offset + expected.size() <= file_size) {
        const auto now = read_range(path, offset, expected.size());
        if (now && *now == expected) return Image{name, ImageKind::Patch, file_size, offset, std::string(expected)};
    }
    return keep_whole(places, name);
}

std::optional<Image> keep_inserted(const Places& places, const std::string& name, std::string_view expected,
                                   std::uint64_t offset, std::string_view inserted) {
    const file_io::file_faults::LogAside aside;
    const std::string path = places.path_of(name);
    if (path.empty()) return std::nullopt;
    if (offset <= expected.size()) {
        const auto now = file_io::exists(path) ? file_io::read_bounded(path, expected.size()) : std::nullopt;
        if (now && *now == expected) return Image{name, ImageKind::Inserted, expected.size(), offset, std::string(inserted)};
    }
    return keep_whole(places, name);
}

bool restore_image(const Places& places, const Image& im) {
    const std::string path = places.path_of(im.name);
    if (path.empty()) return false;
    switch (im.kind) {
    case ImageKind::Absent:
        return remove_if_there(path);
    case ImageKind::Whole: {
        const auto now = file_io::exists(path) ? file_io::read_file(path) : std::nullopt;
        if (now && *now == im.bytes) return true;
        return file_io::replace_file(path, im.bytes);
    }
    case ImageKind::Grown: {
        if (!file_io::exists(path)) return im.size == 0 && file_io::replace_file(path, "");
        auto now = file_io::read_file(path);
        if (!now || now->size() < im.size) return false;
        if (now->size() == im.size) return true;
        now->resize(static_cast<std::size_t>(im.size));
        return file_io::replace_file(path, *now);
    }
    case ImageKind::Inserted: {
        auto now = file_io::exists(path) ? file_io::read_file(path) : std::nullopt;
        if (!now) return false;
        if (now->size() == im.size) return true;   // taken out already
        if (now->size() != im.size + im.bytes.size() || im.offset > im.size ||
            now->compare(static_cast<std::size_t>(im.offset), im.bytes.size(), im.bytes) != 0)
            return false;
        now->erase(static_cast<std::size_t>(im.offset), im.bytes.size());
        return file_io::replace_file(path, *now);
    }
    case ImageKind::Patch: {
        auto now = file_io::exists(path) ? file_io::read_file(path) : std::nullopt;
        if (!now || now->size() != im.size || im.offset + im.bytes.size() > im.size) return false;
        if (now->compare(static_cast<std::size_t>(im.offset), im.bytes.size(), im.bytes) == 0) return true;
        now->replace(static_cast<std::size_t>(im.offset), im.bytes.size(), im.bytes);
        return file_io::replace_file(path, *now);
    }
    }
    return false;
}

// ---- the log -------------------------------------------------------------------------

std::optional<Entry> read_entry(const Places& places, std::uint32_t number) {
    const file_io::file_faults::LogAside aside;
    const Folder f = scan(places);
    const auto it = f.entries.find(number);
    if (it == f.entries.end()) return std::nullopt;
    return read_stored(places, number, it->second);
}

std::vector<Listed> list_entries(const Places& places) {
    const file_io::file_faults::LogAside aside;
    const Folder f = scan(places);
    std::vector<Listed> out;
    for (const auto& [number, st] : f.entries) {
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

bool open_entry(const Places& places, Entry& entry) {
    const file_io::file_faults::LogAside aside;
    std::error_code ec;
    const std::string folder = places.log_dir();
    if (!fs::is_directory(folder, ec)) {
        if (!fs::create_directory(folder, ec) && !fs::is_directory(folder)) return false;
        // The folder's own name must reach the disk with the first entry.
        if (!file_io::sync_dir(places.dir)) return false;
    }
    // Writes the journal holds are made durable first: a replay of them must
    // never undo what this change is about to write.
    if (!checkpoint(places)) return false;
    // One read of the folder a change: the number, and room made.
    const Folder f = scan(places, true);
    const std::uint32_t last = f.entries.empty() ? 0 : f.entries.rbegin()->first;
    if (last >= 99999999u) return false;
    entry.number = last + 1;
    const std::string bytes = encode_entry(entry);
    Folder with = f;
    with.entries[entry.number] = Stored{{}, bytes.size(), false};
    drop_oldest(places, with, kMaxEntries, kMaxBytes);
    file_io::AtomicFile out(folder + stored_name(entry.number, bytes.size(), false));
    if (!out.ok() || !out.write(bytes) || !out.commit()) return false;
    entry.stored = bytes.size();
    return true;
}

bool mark_done(const Places& places, const Entry& entry) {
    const file_io::file_faults::LogAside aside;
    // Not synced: a rename the disk never got rolls a made change back, which
    // leaves the league before the change and the log agreeing with it.
    const std::string pending = stored_name(entry.number, entry.stored, false);
    const std::string done = stored_name(entry.number, entry.stored, true);
    return file_io::rename_file(folder_path(places, pending), folder_path(places, done));
}

bool drop_entry(const Places& places, std::uint32_t number) {
    const file_io::file_faults::LogAside aside;
    const Folder f = scan(places, true);
    const auto it = f.entries.find(number);
    if (it != f.entries.end() && it->second.in_journal) return false;   // a journal's records stay
    return it == f.entries.end() || remove_if_there(places.log_dir() + it->second.name);
}

void prune(const Places& places, std::size_t max_entries, std::uint64_t max_bytes) {
    const file_io::file_faults::LogAside aside;
    drop_oldest(places, scan(places, true), max_entries, max_bytes);
}

std::uint32_t newest_number(const Places& places) {
    std::uint32_t newest = 0;
    DIR* dir = ::opendir(places.log_dir().c_str());
    if (!dir) return 0;
    while (const dirent* d = ::readdir(dir)) newest = std::max(newest, newest_in(d->d_name));
    ::closedir(dir);
    return newest;
}

Recovery roll_back_pending(const Places& places) {
    // Quick changes a crash came after are made again first: they were
    // whole in the journal, so they stand; a change pending in its own file
    // came after them (it checkpointed them before it began).
    if (!replay_journal(places)) return Recovery::Failed;
    const Folder f = scan(places, true);
    {
        const file_io::file_faults::LogAside aside;
        for (const std::string& t : f.temps) remove_if_there(places.log_dir() + t);
    }
    Recovery result = Recovery::Clean;
    for (auto it = f.entries.rbegin(); it != f.entries.rend(); ++it) {
        if (it->second.done) continue;
        std::optional<Entry> e;
        {
            const file_io::file_faults::LogAside aside;
            e = read_stored(places, it->first, it->second);
        }
        if (!e || !restore_all(places, *e)) return Recovery::Failed;
        if (!drop_entry(places, it->first)) return Recovery::Failed;
        result = Recovery::RolledBack;
    }
    return result;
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

UndoResult undo(const Places& places, const Entry& target, const std::string& when) {
    auto now = images_now(places, target);
    if (!now) return UndoResult::Unlogged;
    Entry u;
    u.when = when;
    u.undoes = target.number;
    u.description = one_line("Undo of: " + target.description);
    u.images = std::move(*now);
    if (!open_entry(places, u)) return UndoResult::Unlogged;
    if (!restore_all(places, target)) {
        if (restore_all(places, u)) drop_entry(places, u.number);
        return UndoResult::Failed;
    }
    mark_done(places, u);
    return UndoResult::Done;
}

}  // namespace changelog
