#include "data/change_journal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "data/journal_text.h"
#include "sys/file_io.h"

namespace changelog {

namespace {

constexpr std::string_view kRecordMagic = "FRLJ";
constexpr std::size_t kHeaderBytes = 32;
// Room a change record leaves after itself: a void record and a checkpoint.
constexpr std::size_t kRoomAfter = 2 * kHeaderBytes;

void put32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put64(std::string& out, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::uint64_t get(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return v;
}

std::string encode_writes(const std::vector<Write>& writes) {
    std::string out;
    for (const Write& w : writes) {
        out += "write " + w.name + " " + std::to_string(w.offset) + " " + std::to_string(w.size) + " " +
               (w.remove ? "2" : w.whole ? "1" : "0") + " " + std::to_string(w.bytes.size()) + "\n";
        out += w.bytes;
        out += "\n";
    }
    return out;
}


std::optional<std::vector<Write>> decode_writes(std::string_view in) {
    std::vector<Write> out;
    while (!in.empty()) {
        const std::size_t lf = in.find('\n');
        if (lf == std::string_view::npos) return std::nullopt;
        std::string_view head = in.substr(0, lf);
        in.remove_prefix(lf + 1);
        std::string_view w[6];
        for (auto& word : w) {
            const std::size_t sp = head.find(' ');
            word = head.substr(0, sp);
            head = sp == std::string_view::npos ? std::string_view{} : head.substr(sp + 1);
        }
        Write wr;
        const auto offset = journal_text::whole_number<std::uint64_t>(w[2]);
        const auto size = journal_text::whole_number<std::uint64_t>(w[3]);
        const auto length = journal_text::whole_number<std::size_t>(w[5]);
        if (w[0] != "write" || !is_league_file(w[1]) || !offset || !size || (w[4] != "0" && w[4] != "1" && w[4] != "2") ||
            !length || !head.empty() || in.size() < *length + 1 || in[*length] != '\n')
            return std::nullopt;
        const std::size_t len = *length;
        wr.offset = *offset;
        wr.size = *size;
        wr.name = std::string(w[1]);
        wr.whole = w[4] == "1";
        wr.remove = w[4] == "2";
        wr.bytes = std::string(in.substr(0, len));
        in.remove_prefix(len + 1);
        out.push_back(std::move(wr));
    }
    return out;
}

// ---- the live journal, as this process knows it ----------------------------------
// Only the program that holds the directory's lock writes the journal, so
// what it learnt reading the file stays true while the file is the same one
// (checked by its identity at every use).
struct Live {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    file_io::OutFile file;
    std::size_t capacity = 0;
    std::size_t end = 0;               // where the next record goes
    std::uint32_t first = 0, last = 0; // change numbers it holds
    std::set<std::string> dirty;       // names written since the last checkpoint
    std::vector<Record> since;         // change records since the last checkpoint
};

Live& live() {
    static Live l;
    return l;
}

std::string journal_path(const Places& places) { return places.log_dir() + kJournalName; }

bool same_file(const Live& l, const std::string& path) {
    struct stat st {};
    return !l.path.empty() && l.path == path && l.file.ok() && ::lstat(path.c_str(), &st) == 0 &&
           S_ISREG(st.st_mode) && st.st_dev == l.dev && st.st_ino == l.ino;
}

// Reads the journal at `path` into `l` (Absent: false, l emptied).
bool load(Live& l, const std::string& path) {
    l = Live{};
    const file_io::file_faults::LogAside aside;
    if (file_io::is_symlink(path) || !file_io::exists(path)) return false;
    const auto bytes = file_io::read_bounded(path, kJournalBytes * 2);
    if (!bytes) return false;
    file_io::OutFile f = file_io::OutFile::open(path, file_io::OutFile::Mode::Update);
    struct stat st {};
    if (!f.ok() || ::lstat(path.c_str(), &st) != 0) return false;
    l.path = path;
    l.dev = st.st_dev;
    l.ino = st.st_ino;
    l.capacity = bytes->size();
    std::size_t at = 0;
    while (auto found = decode_record(*bytes, at)) {
        const Record& r = found->record;
        if (r.kind == RecordKind::Change) {
            if (l.first == 0) l.first = r.number;
            l.last = std::max(l.last, r.number);
            for (const Write& w : r.writes) l.dirty.insert(w.name);
            l.since.push_back(r);
        } else if (r.kind == RecordKind::Checkpoint) {
            l.dirty.clear();
            l.since.clear();
        } else {
            std::erase_if(l.since, [&](const Record& c) { return c.number == r.number; });
        }
        at += found->length;
    }
    l.end = at;
    // Anything after the last whole record is a record a crash cut short:
    // cleared, so that no part of it can ever be read as the start of another.
    const std::string_view rest = std::string_view(*bytes).substr(at);
    if (rest.find_first_not_of('\0') != std::string_view::npos) {
        if (!f.write_at(static_cast<long long>(at), std::string(rest.size(), '\0')) || !f.sync_data()) return false;
    }
    l.file = std::move(f);
    return true;
}

// A new, empty journal of kJournalBytes (written beside itself, synced, renamed in).
bool create(const Places& places) {
    const file_io::file_faults::LogAside aside;
    file_io::AtomicFile out(journal_path(places));
    return out.ok() && out.write(std::string(kJournalBytes, '\0')) && out.commit();
}

// The live journal of `places`, read when this process does not know it yet;
// made when there is none and `make` is set. Null when there is none to be had.
bool apply(const Places& places, const Write& w);
bool checkpoint_live(const Places& places, Live& l);

// The live journal of `places`, read when this process does not know it yet;
// made when there is none and `make` is set. Null when there is none to be
// had, or (`*failed` set) when what a crash left in it could not be made.
Live* open_live(const Places& places, bool make, bool* failed = nullptr) {
    Live& l = live();
    const std::string path = journal_path(places);
    if (same_file(l, path)) return &l;
    if (!load(l, path)) {
        if (!make || file_io::is_symlink(path) || file_io::exists(path) || !create(places) || !load(l, path))
            return nullptr;
    }
    // Records after the last checkpoint that this process did not make: a
    // crash came after them. They are made again before anything else.
    if (!l.since.empty()) {
        bool ok = true;
        for (const Record& r : l.since)
            for (const Write& w : r.writes) ok = ok && apply(places, w);
        const file_io::file_faults::LogAside aside;
        if (!ok || !checkpoint_live(places, l)) {
            l = Live{};
            if (failed) *failed = true;
            return nullptr;
        }
    }
    return &l;
}

bool append(Live& l, const std::string& bytes) {
    const file_io::file_faults::LogAside aside;
    if (l.end + bytes.size() > l.capacity) return false;
    if (!l.file.write_at(static_cast<long long>(l.end), bytes) || !l.file.sync_data()) {
        // Whatever reached the file is cleared (or, failing that, the next
        // reading finds it does not check and clears it).
        l.file.write_at(static_cast<long long>(l.end), std::string(bytes.size(), '\0'));
        l.path.clear();
        return false;
    }
    l.end += bytes.size();
    return true;
}

// A whole new content for a file that is there, written over the log's
// spare file (FRLLOG/SPARE.DAT, what the file it last stood in for held) and
// swapped in by name: the spare's blocks are written over, where a new file
// would take an inode and blocks and the old one give them back, every card.
// False (nothing changed that matters) when it cannot be done that way.
bool replace_through_spare(const Places& places, const std::string& path, std::string_view bytes) {
    const std::string spare = places.log_dir() + kSpareName;
    if (!file_io::exists(path) || file_io::is_symlink(path) || file_io::is_symlink(spare)) return false;
    return file_io::write_in_place(spare, 0, bytes, static_cast<long long>(bytes.size())) &&
           file_io::exchange_files(spare, path);
}

// One write made (counted as the league file's own operations).
bool apply(const Places& places, const Write& w) {
    const std::string path = places.path_of(w.name);
    if (path.empty()) return false;
    if (w.remove) {
        int err = 0;
        return file_io::remove_file(path, &err) || err == ENOENT;
    }
    if (w.whole && replace_through_spare(places, path, w.bytes)) return true;
    if (w.whole) {
        file_io::AtomicFile out(path);
        return out.ok() && (w.bytes.empty() || out.write(w.bytes)) && out.commit_unsynced();
    }
    return file_io::write_in_place(path, static_cast<long long>(w.offset), w.bytes, static_cast<long long>(w.size));
}

bool checkpoint_live(const Places& places, Live& l) {
    if (l.since.empty() && l.dirty.empty()) return true;
    for (const std::string& name : l.dirty)
        if (!file_io::sync_file(places.path_of(name))) return false;
    if (!file_io::sync_dir(places.dir)) return false;
    Record mark{RecordKind::Checkpoint, l.last, {}, {}};
    if (!append(l, encode_record(mark))) return false;
    l.dirty.clear();
    l.since.clear();
    return true;
}

std::string stored_name(std::uint32_t first, std::uint32_t last) {
    char text[40];
    std::snprintf(text, sizeof text, "%08u-%08u.WAL", static_cast<unsigned>(first), static_cast<unsigned>(last));
    return text;
}

// A full journal kept under its entries' numbers, and a new one begun.
bool seal(const Places& places, Live& l) {
    if (!checkpoint_live(places, l)) return false;
    const file_io::file_faults::LogAside aside;
    const std::string path = l.path;
    const std::uint32_t first = l.first, last = l.last;
    l = Live{};
    if (last != 0 && !file_io::rename_file(path, places.log_dir() + stored_name(first, last))) return false;
    if (!create(places)) return false;
    // The log's limits hold for journals as for entries' files: a full one
    // all of whose entries are past them goes now.
    prune(places);
    return true;
}

}  // namespace

// ---- records --------------------------------------------------------------------------

std::string encode_record(const Record& r) {
    const std::string writes = encode_writes(r.writes);
    std::string out(kHeaderBytes, '\0');
    out.replace(0, 4, kRecordMagic);
    out[4] = static_cast<char>(r.kind);
    put32(out, 8, r.number);
    put32(out, 12, static_cast<std::uint32_t>(r.entry.size()));
    put32(out, 16, static_cast<std::uint32_t>(writes.size()));
    out += r.entry;
    out += writes;
    std::uint64_t sum = journal_text::check_sum(std::string_view(out).substr(0, 24));
    sum = journal_text::check_sum(std::string_view(out).substr(kHeaderBytes), sum);
    put64(out, 24, sum);
    return out;
}

std::optional<Found> decode_record(std::string_view bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < kHeaderBytes) return std::nullopt;
    const std::string_view head = bytes.substr(at, kHeaderBytes);
    if (head.substr(0, 4) != kRecordMagic) return std::nullopt;
    const auto kind = static_cast<RecordKind>(static_cast<unsigned char>(head[4]));
    if (kind != RecordKind::Change && kind != RecordKind::Checkpoint && kind != RecordKind::Void) return std::nullopt;
    const std::uint64_t entry_len = get(head, 12, 4), writes_len = get(head, 16, 4);
    if (entry_len + writes_len > bytes.size() - at - kHeaderBytes) return std::nullopt;
    const std::string_view body = bytes.substr(at + kHeaderBytes, static_cast<std::size_t>(entry_len + writes_len));
    std::uint64_t sum = journal_text::check_sum(head.substr(0, 24));
    sum = journal_text::check_sum(body, sum);
    if (sum != get(head, 24, 8)) return std::nullopt;
    Found f;
    f.record.kind = kind;
    f.record.number = static_cast<std::uint32_t>(get(head, 8, 4));
    f.record.entry = std::string(body.substr(0, static_cast<std::size_t>(entry_len)));
    auto writes = decode_writes(body.substr(static_cast<std::size_t>(entry_len)));
    if (!writes || (kind != RecordKind::Change && (entry_len != 0 || !writes->empty()))) return std::nullopt;
    f.record.writes = std::move(*writes);
    f.length = kHeaderBytes + static_cast<std::size_t>(entry_len + writes_len);
    f.entry_at = kHeaderBytes;
    return f;
}

std::vector<Held> held_entries(std::string_view journal) {
    std::vector<Held> out;
    std::size_t at = 0;
    while (auto found = decode_record(journal, at)) {
        const Record& r = found->record;
        if (r.kind == RecordKind::Change)
            out.push_back(Held{r.number, at + found->entry_at, r.entry.size()});
        else if (r.kind == RecordKind::Void)
            std::erase_if(out, [&](const Held& h) { return h.number == r.number; });
        at += found->length;
    }
    return out;
}

// ---- the journal ------------------------------------------------------------------------

Quick make_quick(const Places& places, Entry& entry, const std::vector<Write>& writes) {
    Live* l = nullptr;
    std::string bytes;
    {
        const file_io::file_faults::LogAside aside;
        std::error_code ec;
        const std::string folder = places.log_dir();
        if (!std::filesystem::is_directory(folder, ec)) {
            if (!std::filesystem::create_directory(folder, ec) && !std::filesystem::is_directory(folder)) return Quick::NotTaken;
            if (!file_io::sync_dir(places.dir)) return Quick::NotTaken;
        }
        l = open_live(places, true);
        if (!l) return Quick::NotTaken;
        const std::uint32_t newest = std::max(newest_number(places), l->last);
        if (newest >= 99999999u) return Quick::NotTaken;
        entry.number = newest + 1;
        std::string entry_bytes = encode_entry(entry);
        entry.stored = entry_bytes.size();
        bytes = encode_record(Record{RecordKind::Change, entry.number, std::move(entry_bytes), writes});
        if (bytes.size() + kRoomAfter > l->capacity) return Quick::NotTaken;
        if (l->end + bytes.size() + kRoomAfter > l->capacity) {
            if (!seal(places, *l)) return Quick::NotTaken;
            l = open_live(places, true);
            if (!l || l->end + bytes.size() + kRoomAfter > l->capacity) return Quick::NotTaken;
        }
        if (!append(*l, bytes)) return Quick::NotTaken;
        if (l->first == 0) l->first = entry.number;
        l->last = entry.number;
        for (const Write& w : writes) l->dirty.insert(w.name);
        l->since.push_back(Record{RecordKind::Change, entry.number, {}, writes});
    }
    for (const Write& w : writes) {
        if (apply(places, w)) continue;
        // Put back from the images, the last first; then the record is void
        // and the files as they were are made durable.
        for (auto it = entry.images.rbegin(); it != entry.images.rend(); ++it) restore_image(places, *it);
        const file_io::file_faults::LogAside aside;
        if (append(*l, encode_record(Record{RecordKind::Void, entry.number, {}, {}})))
            std::erase_if(l->since, [&](const Record& r) { return r.number == entry.number; });
        checkpoint_live(places, *l);
        return Quick::Failed;
    }
    return Quick::Made;
}

bool checkpoint(const Places& places) {
    bool failed = false;
    Live* l = open_live(places, false, &failed);
    if (!l) return !failed;
    const file_io::file_faults::LogAside aside;
    return checkpoint_live(places, *l);
}

bool replay_journal(const Places& places) {
    live() = Live{};   // read afresh: a start-up trusts only the file
    bool failed = false;
    open_live(places, false, &failed);
    return !failed;
}

bool journal_line_in_both(const std::string& dir, std::string_view active_name, std::string_view active,
                          std::string_view archive_name, std::string_view archive) {
    const auto bytes = file_io::read_bounded(dir + kLogFolder + "/" + kJournalName, kJournalBytes * 2);
    if (!bytes) return false;
    std::optional<Record> newest;
    std::size_t at = 0;
    while (auto found = decode_record(*bytes, at)) {
        if (found->record.kind == RecordKind::Change) newest = std::move(found->record);
        at += found->length;
    }
    if (!newest) return false;
    const Write* rest = nullptr;
    const Write* moved = nullptr;
    for (const Write& w : newest->writes) {
        if (w.name == active_name && w.whole) rest = &w;
        if (w.name == archive_name && !w.whole) moved = &w;
    }
    if (!rest || !moved) return false;
    // The archive holds the moved line where the step put it, and the active
    // file is not yet the lines that stay but still those lines after its first.
    const bool in_archive = archive.size() >= moved->offset + moved->bytes.size() &&
                            archive.substr(static_cast<std::size_t>(moved->offset), moved->bytes.size()) == moved->bytes;
    return in_archive && active != rest->bytes && active.size() > rest->bytes.size() && active.ends_with(rest->bytes);
}

}  // namespace changelog
