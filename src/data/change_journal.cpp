#include "data/change_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "data/journal_text.h"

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

const char* how_of(const Write& w) { return w.remove ? "2" : w.whole ? "1" : "0"; }

std::string encode_writes(const std::vector<Write>& writes) {
    std::string out;
    for (const Write& w : writes) {
        out += "write " + w.name + " " + std::to_string(w.offset) + " " + std::to_string(w.size) + " " + how_of(w) +
               " " + std::to_string(w.bytes.size()) + "\n";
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
        const auto offset = journal_text::whole_number<std::uint64_t>(w[2]);
        const auto size = journal_text::whole_number<std::uint64_t>(w[3]);
        const auto length = journal_text::whole_number<std::size_t>(w[5]);
        if (w[0] != "write" || !is_league_file(w[1]) || !offset || !size || (w[4] != "0" && w[4] != "1" && w[4] != "2") ||
            !length || !head.empty() || in.size() < *length + 1 || in[*length] != '\n')
            return std::nullopt;
        Write wr;
        wr.name = std::string(w[1]);
        wr.offset = *offset;
        wr.size = *size;
        wr.whole = w[4] == "1";
        wr.remove = w[4] == "2";
        // What each way of writing leaves unused is zero: one spelling for
        // each write, and nothing a reader could take two ways.
        if ((wr.whole && (wr.offset != 0 || wr.size != *length)) ||
            (wr.remove && (wr.offset != 0 || wr.size != 0 || *length != 0)) ||
            (!wr.whole && !wr.remove && wr.offset > UINT64_MAX - *length))
            return std::nullopt;
        wr.bytes = std::string(in.substr(0, *length));
        in.remove_prefix(*length + 1);
        out.push_back(std::move(wr));
    }
    return out;
}

std::string journal_path(const Places& places) { return places.log_dir() + kJournalName; }

// The log folder, made when absent (its name synced into the data
// directory); never a link: the log's files would then be written elsewhere.
// When a journal is to be made its name is synced even if the folder was
// there: an earlier run may have made it and failed to sync.
bool log_folder(const Places& places, bool make, int* err) {
    const std::string folder = places.dir + kLogFolder;
    if (file_io::is_symlink(folder)) {
        if (err) *err = ELOOP;
        return false;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return !make || file_io::sync_dir(places.dir, err);
        if (err) *err = ENOTDIR;
        return false;
    }
    if (!make) {
        if (err) *err = ENOENT;
        return false;
    }
    return file_io::make_dir(folder, err) && file_io::sync_dir(places.dir, err);
}

// A new, empty journal of `capacity` bytes (written beside itself, synced,
// renamed in).
// A record synced in a journal whose name a power cut may take is no record:
// the journal is made only when its name is on the disk too.
bool create(const Places& places, std::size_t capacity, int* err) {
    file_io::AtomicFile out(journal_path(places));
    const bool made = out.ok() && out.write(std::string(capacity, '\0')) && out.commit();
    const bool ok = made && out.durable();
    if (!ok && err) *err = out.error() ? out.error() : EIO;
    if (made && !ok) file_io::remove_file(journal_path(places));
    return ok;
}

// A whole new content for a file that is there, written over a spare file of
// the log (FRLLOG/SPARE*.DAT, what the file it last stood in for held) and
// swapped in by name: the spare's blocks are written over, where a new file
// would take an inode and blocks and the old one give them back, every card.
// False (nothing changed that matters) when it cannot be done that way: no
// file yet, a link, a spare that has another name too (it is deleted, and a
// new one begun next time).
bool replace_through_spare(const std::string& spare, const std::string& path, std::string_view bytes) {
    if (spare.empty() || !file_io::exists(path) || file_io::is_symlink(path) || file_io::is_symlink(spare)) return false;
    int err = 0;
    if (!file_io::write_in_place(spare, 0, bytes, static_cast<long long>(bytes.size()), &err)) {
        if (err == EMLINK) file_io::remove_file(spare);
        return false;
    }
    return file_io::exchange_files(spare, path);
}

bool replace_whole(const std::string& path, std::string_view bytes, int* err) {
    file_io::AtomicFile out(path);
    const bool ok = out.ok() && (bytes.empty() || out.write(bytes)) && out.commit_unsynced();
    if (!ok && err) *err = out.error() ? out.error() : EIO;
    return ok;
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
    // The header's unused bytes are zero: a record has one spelling.
    if (get(head, 5, 3) != 0 || get(head, 20, 4) != 0) return std::nullopt;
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
        if (r.kind == RecordKind::Change && !r.entry.empty())
            out.push_back(Held{r.number, at + found->entry_at, r.entry.size()});
        else if (r.kind == RecordKind::Void)
            std::erase_if(out, [&](const Held& h) { return h.number == r.number; });
        at += found->length;
    }
    return out;
}

// ---- reading the journal files once --------------------------------------------------

namespace {

// The check sum of the first record's header of `path` (0: none there).
std::uint64_t first_header(const file_io::InFile& in) {
    char head[kHeaderBytes];
    if (::pread(::fileno(in.stream()), head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return 0;
    return journal_text::check_sum(std::string_view(head, sizeof head));
}

// The bytes of `in` from `at`, at most `n` (fewer at its end).
std::string read_at(const file_io::InFile& in, std::uint64_t at, std::size_t n) {
    std::string out(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(::fileno(in.stream()), out.data() + got, n - got, static_cast<off_t>(at + got));
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    out.resize(got);
    return out;
}

// Every whole record from `seen.read_to` on, into `seen`: read a piece at a
// time, a piece as long as the record that begins it says it needs.
void read_on(const file_io::InFile& in, std::uint64_t size, JournalMemo::Seen& seen) {
    constexpr std::size_t kPiece = 64 * 1024;
    while (seen.read_to + kHeaderBytes <= size) {
        std::string piece = read_at(in, seen.read_to, static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size - seen.read_to)));
        if (piece.size() < kHeaderBytes || std::string_view(piece).substr(0, 4) != kRecordMagic) return;
        const std::uint64_t wanted = kHeaderBytes + get(piece, 12, 4) + get(piece, 16, 4);
        if (wanted > size - seen.read_to) return;
        if (wanted > piece.size()) piece = read_at(in, seen.read_to, static_cast<std::size_t>(wanted));
        std::size_t at = 0;
        bool any = false;
        while (auto found = decode_record(piece, at)) {
            const Record& r = found->record;
            if (r.kind == RecordKind::Change && !r.entry.empty())
                seen.held.push_back(Held{r.number, seen.read_to + at + found->entry_at, r.entry.size()});
            else if (r.kind == RecordKind::Void)
                std::erase_if(seen.held, [&](const Held& h) { return h.number == r.number; });
            at += found->length;
            any = true;
        }
        if (!any) return;
        seen.read_to += at;
    }
}

}  // namespace

std::optional<std::vector<Held>> journal_entries(const std::string& path, JournalMemo* memo, JournalMemo::Seen** seen) {
    if (seen) *seen = nullptr;
    if (!memo) {
        const auto bytes = file_io::read_bounded(path, kMaxJournalBytes);
        if (!bytes) return std::nullopt;
        return held_entries(*bytes);
    }
    file_io::InFile in(path);
    struct stat st {};
    if (!in.ok() || ::fstat(::fileno(in.stream()), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) > kMaxJournalBytes)
        return std::nullopt;
    JournalMemo::Seen& known = memo->files[{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}];
    const std::uint64_t head = first_header(in);
    if (known.head != head || known.read_to > static_cast<std::uint64_t>(st.st_size)) {
        known = JournalMemo::Seen{};
        known.head = head;
    }
    read_on(in, static_cast<std::uint64_t>(st.st_size), known);
    if (seen) *seen = &known;
    return known.held;
}

// ---- the writes ------------------------------------------------------------------------

std::string spare_name(std::size_t n) { return n == 0 ? std::string(kSpareName) : "SPARE" + std::to_string(n) + ".DAT"; }

bool apply_write(const Places& places, const Write& w, int* err, bool replaying, bool* changed,
                 const std::string& spare) {
    // A whole content or a deletion is one step: when it fails, nothing changed.
    if (changed) *changed = false;
    const std::string path = places.path_of(w.name);
    if (path.empty()) {
        if (err) *err = EINVAL;
        return false;
    }
    if (w.remove) {
        int e = 0;
        if (file_io::remove_file(path, &e) || e == ENOENT) return true;
        if (err) *err = e;
        return false;
    }
    if (w.whole) {
        if (file_io::file_end(path) && replace_through_spare(spare, path, w.bytes)) return true;
        return replace_whole(path, w.bytes, err);
    }
    int e = 0;
    if (file_io::write_in_place(path, static_cast<long long>(w.offset), w.bytes, static_cast<long long>(w.size), &e,
                                replaying, changed))
        return true;
    if (e == EMLINK) {
        // Another name shares the file: the new content goes to a file of
        // its own, so that name keeps what it had.
        auto now = file_io::read_bounded(path, kMaxJournalBytes, &e);
        if (now && w.offset <= now->size() && w.size <= std::max<std::uint64_t>(now->size(), w.offset + w.bytes.size())) {
            now->resize(std::max<std::size_t>(now->size(), static_cast<std::size_t>(w.offset + w.bytes.size())));
            now->replace(static_cast<std::size_t>(w.offset), w.bytes.size(), w.bytes);
            now->resize(static_cast<std::size_t>(w.size));
            return replace_whole(path, *now, err);
        }
    }
    if (err) *err = e;
    return false;
}

bool writes_keep_to_sizes(const Entry& entry, const std::vector<Write>& writes) {
    using changelog::ImageKind;
    std::map<std::string, std::uint64_t> size;   // each file's size as the record has it so far
    for (const Image& im : entry.images) {
        if (size.count(im.name)) continue;
        switch (im.kind) {
        case ImageKind::Absent: size[im.name] = 0; break;
        case ImageKind::Whole: size[im.name] = im.bytes.size(); break;
        default: size[im.name] = im.size; break;
        }
    }
    for (const Write& w : writes) {
        const auto known = size.find(w.name);
        if (w.remove) {
            size[w.name] = 0;
            continue;
        }
        if (!w.whole) {
            // A file without an image (a record without its entry) is checked
            // against itself when the write is made.
            if (known != size.end() &&
                (w.offset > known->second || w.size > std::max<std::uint64_t>(known->second, w.offset + w.bytes.size())))
                return false;
        }
        size[w.name] = w.size;
    }
    return true;
}

// ---- the live journal --------------------------------------------------------------------

bool Journal::load(bool make, int* err) {
    const std::string path = journal_path(places_);
    file_ = file_io::OutFile{};
    capacity_ = end_ = 0;
    first_ = 0;
    since_.clear();
    if (!log_folder(places_, make, err)) return false;
    if (file_io::is_symlink(path)) {
        if (err) *err = ELOOP;
        return false;
    }
    if (!file_io::exists(path) && (!make || !create(places_, kJournalBytes, err))) {
        if (err && !make) *err = ENOENT;
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        // A journal with another name too (a link planted to a league file)
        // would write records into that file.
        if (err) *err = EMLINK;
        return false;
    }
    const auto bytes = file_io::read_bounded(path, kMaxJournalBytes, err);
    if (!bytes) return false;
    file_io::OutFile f = file_io::OutFile::open(path, file_io::OutFile::Mode::Update);
    if (!f.ok()) {
        if (err) *err = f.error();
        return false;
    }
    capacity_ = bytes->size();
    std::size_t at = 0;
    // Names the file's records wrote since its last checkpoint; those this
    // process wrote before a reading again stay to be synced too.
    std::set<std::string> written;
    while (auto found = decode_record(*bytes, at)) {
        Record& r = found->record;
        last_ = std::max(last_, r.number);
        if (r.kind == RecordKind::Change) {
            if (first_ == 0) first_ = r.number;
            for (const Write& w : r.writes) written.insert(w.name);
            since_.push_back(std::move(r));
        } else if (r.kind == RecordKind::Checkpoint) {
            written.clear();
            since_.clear();
        } else {
            std::erase_if(since_, [&](const Record& c) { return c.number == r.number; });
        }
        at += found->length;
    }
    end_ = at;
    dirty_.insert(written.begin(), written.end());
    // Anything after the last whole record is a record a crash cut short
    // (records are written in order into zeros), unless a whole record stands
    // further on: then the file is damaged, and left as it is.
    const std::string_view rest = std::string_view(*bytes).substr(at);
    damaged_ = false;
    for (std::size_t next = bytes->find(kRecordMagic, at + 1); next != std::string::npos && !damaged_;
         next = bytes->find(kRecordMagic, next + 1))
        damaged_ = decode_record(*bytes, next).has_value();
    if (!damaged_ && rest.find_first_not_of('\0') != std::string_view::npos) {
        if (!f.write_at(static_cast<long long>(at), std::string(rest.size(), '\0')) || !f.sync_data()) {
            if (err) *err = f.error();
            return false;
        }
    }
    file_ = std::move(f);
    id_ = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return true;
}

// A record this process has just written where the memo's reading of the
// live journal ended is known to the memo as if read: its listings and the
// limits need not read it back and check it again (a change's record is as
// large as its writes, and a full journal is read through at every sealing).
void Journal::note_written(std::size_t at, std::string_view bytes) {
    const auto it = memo_.files.find(id_);
    if (it == memo_.files.end() || it->second.read_to != at) return;   // read from the file when asked
    JournalMemo::Seen& seen = it->second;
    if (at == 0) seen.head = journal_text::check_sum(bytes.substr(0, kHeaderBytes));
    const auto kind = static_cast<RecordKind>(static_cast<unsigned char>(bytes[4]));
    const std::uint32_t number = static_cast<std::uint32_t>(get(bytes, 8, 4));
    const std::uint64_t entry = get(bytes, 12, 4);
    if (kind == RecordKind::Change && entry > 0)
        seen.held.push_back(Held{number, at + kHeaderBytes, entry});
    else if (kind == RecordKind::Void)
        std::erase_if(seen.held, [&](const Held& h) { return h.number == number; });
    seen.read_to = at + bytes.size();
}

bool Journal::write_record(const std::string& bytes, int* err, bool* may_stand) {
    if (may_stand) *may_stand = false;
    if (end_ + bytes.size() > capacity_) {
        if (err) *err = ENOSPC;
        return false;
    }
    if (!file_.write_at(static_cast<long long>(end_), bytes)) {
        // Part of it at most: a record cut short never checks.
        if (err) *err = file_.error() ? file_.error() : EIO;
        file_ = file_io::OutFile{};
        return false;
    }
    if (!file_.sync_data()) {
        if (err) *err = file_.error() ? file_.error() : EIO;
        // The whole record stands in the file, though not on the disk: the
        // next reading would make it. It is cleared; when even that cannot
        // be made sure of, the caller must take it that it stands.
        const bool cleared = file_.write_at(static_cast<long long>(end_), std::string(bytes.size(), '\0')) &&
                             file_.sync_data();
        if (may_stand) *may_stand = !cleared;
        file_ = file_io::OutFile{};
        return false;
    }
    note_written(end_, bytes);
    end_ += bytes.size();
    return true;
}

namespace {

std::string kept_name(std::uint32_t first, std::uint32_t last, const char* ext) {
    char text[40];
    std::snprintf(text, sizeof text, "%08u-%08u%s", static_cast<unsigned>(first), static_cast<unsigned>(last), ext);
    return text;
}

}  // namespace

bool Journal::seal(std::size_t room, int* err) {
    if (!checkpoint(err)) return false;
    const std::string path = journal_path(places_);
    // A journal whose changes are all void or none is simply made anew.
    if (first_ != 0 && !file_io::rename_file(path, places_.log_dir() + kept_name(first_, last_, ".WAL"), err))
        return false;
    file_ = file_io::OutFile{};
    const std::size_t capacity = std::max(kJournalBytes, (room + kJournalBytes - 1) / kJournalBytes * kJournalBytes);
    if (first_ == 0) file_io::remove_file(path);
    if (!create(places_, capacity, err)) return false;
    const std::uint32_t last = last_;
    if (!load(false, err)) return false;
    last_ = std::max(last_, last);
    // The log's limits hold for journals as for entries' files: a full one
    // all of whose entries are past them goes now.
    prune(places_, kMaxEntries, kMaxBytes, &memo_);
    return true;
}

bool Journal::append_change(std::uint32_t number, std::string entry, const std::vector<Write>& writes, int* err,
                            bool* may_stand) {
    if (may_stand) *may_stand = false;
    if (!loaded() && !load(true, err)) return false;
    const std::string bytes = encode_record(Record{RecordKind::Change, number, std::move(entry), writes});
    if (bytes.size() + kRoomAfter > kMaxJournalBytes) {
        if (err) *err = EFBIG;
        return false;
    }
    if (end_ + bytes.size() + kRoomAfter > capacity_ && !seal(bytes.size() + 2 * kRoomAfter, err)) return false;
    if (!write_record(bytes, err, may_stand)) return false;
    if (first_ == 0) first_ = number;
    last_ = std::max(last_, number);
    for (const Write& w : writes) dirty_.insert(w.name);
    since_.push_back(Record{RecordKind::Change, number, {}, {}});
    return true;
}

bool Journal::append_void(std::uint32_t number) {
    if (!loaded()) return false;
    if (!write_record(encode_record(Record{RecordKind::Void, number, {}, {}}), nullptr)) return false;
    std::erase_if(since_, [&](const Record& r) { return r.number == number; });
    return true;
}

std::string Journal::take_spare() {
    if (spares_used_ >= kSpares) return {};
    return places_.log_dir() + spare_name(spares_used_++);
}

void Journal::reserve(std::uint32_t number) {
    if (number <= last_) return;
    last_ = number;
    reserved_ = true;
}

bool Journal::checkpoint(int* err) {
    if (since_.empty() && dirty_.empty() && !reserved_) {
        spares_used_ = 0;   // nothing written since: no swap to make durable
        return true;
    }
    if (!loaded() && !load(reserved_, err)) return false;
    // The files first, then their names: the data directory's, the log
    // folder's (a swap with a spare names a file in both) and the set-up
    // file's when it lives apart. A power cut between the two leaves every
    // name on the file it stood for at the last checkpoint, which no spare
    // has been written over since (see take_spare).
    bool setup_elsewhere = false;
    for (const std::string& name : dirty_) {
        const std::string path = places_.path_of(name);
        if (!file_io::sync_file(path, err)) return false;
        if (file_io::dir_of(path) != places_.dir) setup_elsewhere = true;
    }
    if (!file_io::sync_dir(places_.dir, err) || !file_io::sync_dir(places_.log_dir(), err)) return false;
    if (setup_elsewhere && !file_io::sync_dir(file_io::dir_of(places_.setup), err)) return false;
    if (!write_record(encode_record(Record{RecordKind::Checkpoint, last_, {}, {}}), err)) return false;
    dirty_.clear();
    since_.clear();
    reserved_ = false;
    spares_used_ = 0;
    return true;
}

std::optional<std::string> Journal::set_aside() {
    const std::string name = kept_name(first_, last_, ".OLD");
    file_ = file_io::OutFile{};
    if (!file_io::rename_file(journal_path(places_), places_.log_dir() + name)) return std::nullopt;
    file_io::sync_dir(places_.log_dir());
    const std::uint32_t last = last_;
    dirty_.clear();
    since_.clear();
    first_ = 0;
    damaged_ = false;
    if (!load(true)) return std::nullopt;
    last_ = std::max(last_, last);
    return name;
}

bool journal_line_in_both(const std::string& dir, std::string_view active_name, std::string_view active,
                          std::string_view archive_name, std::string_view archive) {
    const auto bytes = file_io::read_bounded(dir + kLogFolder + "/" + kJournalName, kMaxJournalBytes);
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
        if (w.name == archive_name && !w.whole && !w.remove) moved = &w;
    }
    if (!rest || !moved) return false;
    // The archive holds the moved line where the step put it, and the active
    // file is not yet the lines that stay: it is still as the change found
    // it (the moved line, then the rest without the new card: the change
    // writes the archive first, then the active file whole).
    const bool in_archive = archive.size() >= moved->offset + moved->bytes.size() &&
                            archive.substr(static_cast<std::size_t>(moved->offset), moved->bytes.size()) == moved->bytes;
    const std::string found = moved->bytes + rest->bytes;
    return in_archive && active != rest->bytes && active.size() >= moved->bytes.size() &&
           std::string_view(found).starts_with(active);
}

}  // namespace changelog
