#include "data/recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>

#include "data/archive_step.h"
#include "data/file_names.h"
#include "data/import_record.h"
#include "data/leftovers.h"
#include "data/master_files.h"
#include "data/player_delete.h"
#include "data/record_update.h"
#include "sys/file_io.h"

namespace door {

namespace {

using changelog::Image;
using changelog::ImageKind;
using changelog::Places;
using changelog::Record;
using changelog::Write;

// A league file as it stands: absent, or its bytes.
std::optional<std::string> now_of(const Places& places, const std::string& name, bool* unreadable) {
    const std::string path = places.path_of(name);
    if (!file_io::exists(path)) {
        if (file_io::is_symlink(path)) *unreadable = true;
        return std::nullopt;
    }
    auto bytes = file_io::read_bounded(path, changelog::kMaxJournalBytes);
    if (!bytes) *unreadable = true;
    return bytes;
}

bool holds_at(const std::string& file, std::uint64_t offset, std::string_view bytes) {
    return offset <= file.size() && file.size() - offset >= bytes.size() &&
           std::string_view(file).substr(static_cast<std::size_t>(offset), bytes.size()) == bytes;
}

// The file is as `im` says it was before a change.
bool is_before(const Image& im, const std::optional<std::string>& now) {
    switch (im.kind) {
    // An empty file: the write that creates it was stopped after its open.
    case ImageKind::Absent: return !now || now->empty();
    case ImageKind::Whole: return now && *now == im.bytes;
    case ImageKind::Grown: return now ? now->size() == im.size : im.size == 0;
    case ImageKind::Patch:
    case ImageKind::Spliced: return now && now->size() == im.size && holds_at(*now, im.offset, im.bytes);
    case ImageKind::Inserted: return now && now->size() == im.size;
    }
    return false;
}

// The file is as `w` leaves it, or as it stands when `w` was stopped between
// its bytes and the setting of the file's size.
bool is_after(const Write& w, const std::optional<std::string>& now) {
    if (w.remove) return !now;
    if (w.whole) return now && *now == w.bytes;
    return now && holds_at(*now, w.offset, w.bytes) && (now->size() == w.size || now->size() >= w.offset + w.bytes.size());
}

// Whether the journal's records after its checkpoint are what the files were
// made from: each file they write is as the first of them found it, or as one
// of their writes left it. An older copy of the journal put back (from a
// backup, say) shows itself here, as do numbers older than the log's own
// files; its records must never be made over later changes.
bool fits_the_files(const Places& places, const std::vector<Record>& since) {
    if (since.empty()) return true;
    if (changelog::newest_number(places) >= since.front().number) return false;
    std::map<std::string, std::optional<Image>> first_image;
    std::map<std::string, std::vector<const Write*>> writes;
    for (const Record& r : since) {
        const auto entry = changelog::decode_entry(r.entry);
        if (entry && !changelog::writes_keep_to_sizes(*entry, r.writes)) return false;
        for (const Write& w : r.writes) {
            writes[w.name].push_back(&w);
            if (first_image.count(w.name)) continue;
            std::optional<Image> image;
            if (entry)
                for (const Image& im : entry->images)
                    if (im.name == w.name) image = im;
            first_image[w.name] = image;
        }
    }
    for (const auto& [name, list] : writes) {
        bool unreadable = false;
        const auto now = now_of(places, name, &unreadable);
        if (unreadable) return false;
        const std::optional<Image>& im = first_image[name];
        // A record without its images (a benchmark's) cannot be told from
        // the files: it is taken as it is.
        if (!im) continue;
        if (is_before(*im, now)) continue;
        if (std::none_of(list.begin(), list.end(), [&](const Write* w) { return is_after(*w, now); })) return false;
    }
    return true;
}

// Step 2: the journal.
bool replay(const Places& places, changelog::Journal& journal, std::vector<std::string>& notes, int* err) {
    int e = 0;
    if (!journal.load(false, &e)) {
        // None yet: nothing to make again. Anything else keeps it for later.
        if (e == ENOENT) return true;
        if (err) *err = e;
        return false;
    }
    const std::vector<Record>& since = journal.since_checkpoint();
    const bool fits = fits_the_files(places, since);
    if (fits) {
        for (const Record& r : since)
            for (const Write& w : r.writes)
                if (!changelog::apply_write(places, w, err, true)) return false;
        if (!journal.checkpoint(err)) return false;
    }
    if (fits && !journal.damaged()) return true;
    const bool damaged = journal.damaged();
    const auto name = journal.set_aside();
    const std::string where = std::string(changelog::kLogFolder) + "/" + name.value_or(changelog::kJournalName);
    notes.push_back(damaged ? "The change journal is damaged: set aside as " + where + "; changes before it cannot be undone"
                            : "An older change journal was set aside as " + where + "; none of its changes were made again");
    return name.has_value();
}

// An image of an earlier version's pending entry put back, synced.
bool restore_image(const Places& places, const Image& im) {
    const std::string path = places.path_of(im.name);
    if (path.empty()) return false;
    int err = 0;
    switch (im.kind) {
    case ImageKind::Absent: return file_io::remove_file(path, &err) || err == ENOENT;
    case ImageKind::Whole: {
        const auto now = file_io::exists(path) ? file_io::read_file(path) : std::nullopt;
        return (now && *now == im.bytes) || file_io::replace_file(path, im.bytes);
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
        if (now->size() != im.size + im.bytes.size() || !holds_at(*now, im.offset, im.bytes)) return false;
        now->erase(static_cast<std::size_t>(im.offset), im.bytes.size());
        return file_io::replace_file(path, *now);
    }
    case ImageKind::Patch: {
        auto now = file_io::exists(path) ? file_io::read_file(path) : std::nullopt;
        if (!now || now->size() != im.size || im.offset + im.bytes.size() > im.size) return false;
        if (holds_at(*now, im.offset, im.bytes)) return true;
        now->replace(static_cast<std::size_t>(im.offset), im.bytes.size(), im.bytes);
        return file_io::replace_file(path, *now);
    }
    case ImageKind::Spliced: return false;   // never in an earlier version's entry file
    }
    return false;
}

// Step 3: an earlier version's change pending in an entry file of its own,
// put back from its images, the last first, and its entry dropped.
bool roll_back_entry_files(const Places& places, changelog::Journal& journal) {
    for (const std::uint32_t number : changelog::pending_entries(places)) {
        journal.reserve(number);
        const auto e = changelog::read_entry(places, number, &journal.memo());
        if (!e) return false;
        bool ok = true;
        for (auto it = e->images.rbegin(); it != e->images.rend(); ++it) ok = restore_image(places, *it) && ok;
        if (!ok || !changelog::drop_entry_file(places, number)) return false;
    }
    return true;
}

// Step 1, in the log folder: temporaries of the log's own files.
void clear_log_temporaries(const Places& places) {
    const std::string folder = places.dir + changelog::kLogFolder;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name.size() > 4 && name.ends_with(".tmp")) names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) file_io::remove_file(places.log_dir() + name);
}

}  // namespace

bool recover(const Places& places, changelog::Journal& journal, std::vector<std::string>& notes, int* err) {
    const std::string& dir = places.dir;
    // 1.
    RemoveStrayTemporaries(dir);
    clear_log_temporaries(places);
    if (const auto kept = KeepForeignBackup(BackupFileName(dir))) notes.push_back("Foreign FRLBACK.TMP kept as " + *kept);
    // A record written in place comes before the journal: a change of the
    // same version after it went through the log, which may put it back.
    if (!FinishRecordUpdate(dir + kRecordJournalName)) {
        if (err) *err = EIO;
        return false;
    }
    // 2.
    if (!replay(places, journal, notes, err)) return false;
    // 3. An import whose record was whole counted as done: it is finished
    // (its pending entry then done) before pending entries are rolled back.
    std::string why;
    if (!FinishImportRecord(dir, notes, why, places)) {
        notes.push_back(why);
        if (err) *err = EIO;
        return false;
    }
    if (!roll_back_entry_files(places, journal)) {
        if (err) *err = EIO;
        return false;
    }
    // A deletion is settled by what the member file says, so only when it
    // can be read.
    std::vector<member_rec> members;
    const MasterLoad load = LoadMemberFile(dir + kMemberFileName, members);
    if (load == MasterLoad::Loaded || load == MasterLoad::Missing) RecoverPlayerDelete(dir, members);
    if (!FinishArchiveStep(BackupFileName(dir))) {
        if (err) *err = EIO;
        return false;
    }
    // 4.
    return journal.checkpoint(err);
}

}  // namespace door
