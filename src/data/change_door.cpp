#include "data/change_door.h"

#include <cerrno>
#include <cstring>
#include <map>

#include "data/file_names.h"
#include "data/journal_text.h"
#include "data/recovery.h"
#include "sys/dir_lock.h"
#include "sys/file_io.h"

namespace door {

namespace {

using changelog::ImageKind;

// The plan keeps the first image of each file: what it held before.
bool keep(Plan& plan, std::optional<Image> image) {
    if (!image) return false;
    for (const Image& im : plan.images)
        if (im.name == image->name) return true;
    plan.images.push_back(std::move(*image));
    return true;
}

// A file as it stands, or the part of it from `from` to its end: an undo
// needs no more of a file than what follows the first byte its change
// touched, and a large member file need not be read whole to take back a
// record spliced near its end.
struct Now {
    bool there = false;
    std::uint64_t size = 0;    // the whole file's
    std::uint64_t from = 0;    // where `bytes` begin in it
    std::string bytes;         // the file from `from` to its end
    // `n` bytes at `offset` (at least `from`), when the file holds them.
    std::optional<std::string_view> at(std::uint64_t offset, std::uint64_t n) const {
        if (offset < from || offset > size || size - offset < n) return std::nullopt;
        return std::string_view(bytes).substr(static_cast<std::size_t>(offset - from), static_cast<std::size_t>(n));
    }
};

Write in_place(const std::string& name, std::uint64_t offset, std::string bytes, std::uint64_t size) {
    Write w;
    w.name = name;
    w.offset = offset;
    w.bytes = std::move(bytes);
    w.size = size;
    return w;
}

Write whole_of(const std::string& name, std::string bytes) {
    Write w;
    w.name = name;
    w.size = bytes.size();
    w.bytes = std::move(bytes);
    w.whole = true;
    return w;
}

Write removal(const std::string& name) {
    Write w;
    w.name = name;
    w.remove = true;
    return w;
}

// What putting `im` back writes over a file that holds `now`, and the
// image that write's own undo would need. Empty when the file is not as the
// change left it.
struct Putback {
    Write write;
    Image image;
};
std::optional<Putback> put_back(const Image& im, const Now& now) {
    Putback p;
    // The file as it stands, which the undo of this undo puts back (the kinds
    // that keep the whole file see it whole: `from` is 0 for them).
    p.image = now.there ? Image{im.name, ImageKind::Whole, now.size, 0, now.bytes, 0, 0}
                        : Image{im.name, ImageKind::Absent, 0, 0, {}, 0, 0};
    switch (im.kind) {
    case ImageKind::Absent:
        p.write = removal(im.name);
        return p;
    case ImageKind::Whole:
        p.write = whole_of(im.name, im.bytes);
        return p;
    case ImageKind::Grown: {
        if (!now.there) {
            if (im.size != 0) return std::nullopt;
            p.write = whole_of(im.name, {});
            return p;
        }
        const auto added = now.size < im.size ? std::nullopt : now.at(im.size, now.size - im.size);
        if (!added) return std::nullopt;
        // Only the added bytes are cut, and only they are kept for the undo's undo.
        p.write = in_place(im.name, im.size, {}, im.size);
        p.image = Image{im.name, ImageKind::Spliced, now.size, im.size, std::string(*added), 0, journal_text::check_sum("")};
        return p;
    }
    case ImageKind::Patch: {
        const auto standing = now.there && now.size == im.size ? now.at(im.offset, im.bytes.size()) : std::nullopt;
        if (!standing) return std::nullopt;
        p.write = in_place(im.name, im.offset, im.bytes, im.size);
        p.image = Image{im.name, ImageKind::Patch, im.size, im.offset, std::string(*standing), 0, 0};
        return p;
    }
    case ImageKind::Inserted:
    case ImageKind::Spliced: {
        // The change put `length` bytes (Inserted: its `bytes`) at `offset`
        // of a file of `size`, in place of `bytes` (Inserted: none).
        const bool inserted = im.kind == ImageKind::Inserted;
        const std::string_view old_bytes = inserted ? std::string_view() : std::string_view(im.bytes);
        const std::uint64_t length = inserted ? im.bytes.size() : im.length;
        if (!now.there || im.size < old_bytes.size() || now.size != im.size - old_bytes.size() + length) return std::nullopt;
        const auto put = now.at(im.offset, length);
        if (!put || (inserted && *put != im.bytes) || (!inserted && journal_text::check_sum(*put) != im.check))
            return std::nullopt;
        const auto rest = now.at(im.offset + length, now.size - im.offset - length);
        if (!rest) return std::nullopt;
        p.write = in_place(im.name, im.offset, std::string(old_bytes) + std::string(*rest), im.size);
        p.image = Image{im.name, ImageKind::Spliced, now.size, im.offset, std::string(*put), old_bytes.size(),
                        journal_text::check_sum(old_bytes)};
        return p;
    }
    }
    return std::nullopt;
}

// Where an undo of `im` needs the file from: what follows the first byte its
// change touched, or the whole file for the kinds that keep it whole.
std::uint64_t needed_from(const Image& im) {
    switch (im.kind) {
    case ImageKind::Grown: return im.size;
    case ImageKind::Patch:
    case ImageKind::Inserted:
    case ImageKind::Spliced: return im.offset;
    case ImageKind::Absent:
    case ImageKind::Whole: break;
    }
    return 0;
}

// `path` from `from` to its end (a file not there: not `there`). False, with
// *err, when it cannot be read.
bool read_now(const std::string& path, std::uint64_t from, Now& now, int* err) {
    now = Now{};
    const auto end = file_io::file_end(path, err);
    if (!end) return !file_io::exists(path) && !file_io::is_symlink(path);
    if (end->size == 0 && !file_io::exists(path)) return true;
    now.there = true;
    now.size = end->size;
    now.from = std::min(from, end->size);
    if (now.size - now.from > changelog::kMaxBytes) {
        if (err) *err = EFBIG;
        return false;
    }
    file_io::InFile in(path);
    if (!in.ok()) {
        if (err) *err = in.error() ? in.error() : EIO;
        return false;
    }
    now.bytes.resize(static_cast<std::size_t>(now.size - now.from));
    if (std::fseek(in.stream(), static_cast<long>(now.from), SEEK_SET) != 0 ||
        std::fread(now.bytes.data(), 1, now.bytes.size(), in.stream()) != now.bytes.size()) {
        if (err) *err = EIO;
        return false;
    }
    return true;
}

// The file after `w`, from `now` (an in-place write lies past `now.from`).
Now after(const Write& w, Now now) {
    if (w.remove) return Now{};
    if (w.whole) {
        Now out;
        out.there = true;
        out.size = w.bytes.size();
        out.bytes = w.bytes;
        return out;
    }
    const auto at = static_cast<std::size_t>(w.offset - now.from);
    if (now.bytes.size() < at + w.bytes.size()) now.bytes.resize(at + w.bytes.size());
    now.bytes.replace(at, w.bytes.size(), w.bytes);
    now.bytes.resize(static_cast<std::size_t>(w.size - now.from));
    now.size = w.size;
    now.there = true;
    return now;
}

std::string error_text(int err) { return err ? std::string(": ") + std::strerror(err) : std::string(); }

}  // namespace

// ---- planning ---------------------------------------------------------------------

// A file of fixed-size records (the member and course files, whose records
// a change already splices in place) gets only what differs from what it
// holds, when that is much less than the whole: a list saved again with one
// record changed writes that record, not the league.
bool replaced_by_splice(Plan& plan, const std::string& name, const Image& image, std::string_view bytes) {
    if (image.kind != ImageKind::Whole || (name != kMemberFileName && name != kCourseFileName)) return false;
    for (const Write& w : plan.writes)
        if (w.name == name) return false;   // the plan's own earlier writes decide what the file holds
    const std::string_view old = image.bytes;
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < bytes.size() && old[prefix] == bytes[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < bytes.size() - prefix &&
           old[old.size() - 1 - suffix] == bytes[bytes.size() - 1 - suffix])
        ++suffix;
    const std::string_view gone = old.substr(prefix, old.size() - prefix - suffix);
    const std::string_view put = bytes.substr(prefix, bytes.size() - prefix - suffix);
    const std::string_view tail = old.substr(old.size() - suffix);
    const std::size_t spliced = gone.size() + put.size() + (gone.size() == put.size() ? 0 : tail.size());
    if (2 * spliced > old.size() + bytes.size()) return false;
    if (gone.empty() && put.empty()) return true;   // the same bytes: nothing to write
    splice(plan, name, old.size(), prefix, gone, put, tail);
    return true;
}

bool replace_whole(Plan& plan, const Places& places, const std::string& name, std::string_view bytes) {
    auto image = changelog::keep_whole(places, name);
    if (!image) return false;
    if (replaced_by_splice(plan, name, *image, bytes)) return true;
    if (!keep(plan, std::move(image))) return false;
    plan.writes.push_back(whole_of(name, std::string(bytes)));
    return true;
}

bool append(Plan& plan, const Places& places, const std::string& name, std::string_view bytes) {
    auto image = changelog::keep_grown(places, name);
    if (!image) return false;
    // The end as the plan's earlier writes leave it, else as the file stands.
    std::uint64_t at = image->size;
    for (const Write& w : plan.writes)
        if (w.name == name) at = w.remove ? 0 : w.size;
    if (!keep(plan, std::move(image))) return false;
    plan.writes.push_back(in_place(name, at, std::string(bytes), at + bytes.size()));
    return true;
}

bool remove(Plan& plan, const Places& places, const std::string& name) {
    if (!keep(plan, changelog::keep_whole(places, name))) return false;
    plan.writes.push_back(removal(name));
    return true;
}

void splice(Plan& plan, const std::string& name, std::uint64_t file_size, std::uint64_t offset,
            std::string_view old_bytes, std::string_view new_bytes, std::string_view tail) {
    if (old_bytes.size() == new_bytes.size()) {
        keep(plan, Image{name, ImageKind::Patch, file_size, offset, std::string(old_bytes), 0, 0});
        plan.writes.push_back(in_place(name, offset, std::string(new_bytes), file_size));
        return;
    }
    keep(plan, Image{name, ImageKind::Spliced, file_size, offset, std::string(old_bytes), new_bytes.size(),
                     journal_text::check_sum(new_bytes)});
    std::string bytes(new_bytes);
    bytes += tail;
    plan.writes.push_back(in_place(name, offset, std::move(bytes), file_size - old_bytes.size() + new_bytes.size()));
}

std::optional<Plan> plan_undo(const Places& places, const Entry& target, std::string* why) {
    Plan plan("Undo of: " + target.description);
    plan.undoes = target.number;
    // Each file as it stands (from the first byte any of its images needs),
    // then as the undo's writes so far leave it: the images are put back the
    // last first, as the change made them.
    std::map<std::string, std::uint64_t> from;
    for (const Image& im : target.images) {
        const auto it = from.find(im.name);
        from[im.name] = it == from.end() ? needed_from(im) : std::min(it->second, needed_from(im));
    }
    std::map<std::string, Now> files;
    std::vector<Image> images;
    for (auto it = target.images.rbegin(); it != target.images.rend(); ++it) {
        const Image& im = *it;
        const std::string path = places.path_of(im.name);
        if (path.empty()) return std::nullopt;
        if (!files.count(im.name)) {
            if (file_io::is_symlink(path)) {
                if (why) *why = im.name + " is a symbolic link";
                return std::nullopt;
            }
            int err = 0;
            if (!read_now(path, from[im.name], files[im.name], &err)) {
                if (why) *why = im.name + " cannot be read" + error_text(err);
                return std::nullopt;
            }
        }
        auto p = put_back(im, files[im.name]);
        if (!p) {
            if (why) *why = im.name + " is not as the change left it";
            return std::nullopt;
        }
        files[im.name] = after(p->write, std::move(files[im.name]));
        plan.writes.push_back(std::move(p->write));
        images.insert(images.begin(), std::move(p->image));
    }
    // A file's image is what it held before the undo: its first.
    for (Image& im : images) keep(plan, std::move(im));
    return plan;
}

// ---- the open league -----------------------------------------------------------------

League::League(Places places) : places_(places), journal_(std::move(places)) {}

League::~League() { checkpoint(); }

std::unique_ptr<League> League::open(const Places& places, Opening& how, std::vector<std::string>& notes) {
    switch (dir_lock_acquire(places.dir)) {
    case DirLock::Held: break;
    case DirLock::InUse: how = Opening::InUse; return nullptr;
    case DirLock::NoLock:
        how = dir_lock_no_directory(places.dir) ? Opening::NoDirectory : Opening::NoLock;
        return nullptr;
    }
    if (file_io::is_symlink(places.dir + changelog::kLogFolder)) {
        how = Opening::LogIsLink;
        return nullptr;
    }
    std::unique_ptr<League> league(new League(places));
    int err = 0;
    if (!recover(places, league->journal_, notes, &err)) {
        league->broken_ = true;
        league->broken_err_ = err ? err : EIO;
        how = Opening::Unrecovered;
        return league;
    }
    league->next_ = std::max(changelog::newest_number(places), league->journal_.last()) + 1;
    how = Opening::Ready;
    return league;
}

// A broken league writes no checkpoint: the records it could not settle must
// be found by the next opening, not passed over.
bool League::checkpoint() { return !broken_ && journal_.checkpoint(); }

Result League::commit(Plan& plan, const std::string& when) {
    Result r;
    if (broken_) {
        r.err = broken_err_;
        return r;
    }
    if (plan.writes.empty()) {
        r.outcome = Outcome::Made;
        return r;
    }
    for (const Write& w : plan.writes)
        if (places_.path_of(w.name).empty()) {
            r.err = EINVAL;
            r.file = w.name;
            return r;
        }
    // Numbers name the log's files in eight digits.
    if (next_ > 99999999u) {
        r.err = ENOSPC;
        return r;
    }
    Entry entry;
    entry.number = next_;
    entry.when = when;
    entry.description = changelog::one_line(plan.description);
    entry.undoes = plan.undoes;
    if (keep_images_) entry.images = plan.images;
    std::string entry_bytes = keep_images_ ? changelog::encode_entry(entry) : std::string();
    // Spares for its whole contents, made free by a checkpoint before the
    // record when too few are (a checkpoint between a record and its writes
    // would leave the change half made after a crash).
    std::size_t wholes = 0;
    for (const Write& w : plan.writes) wholes += w.whole ? 1 : 0;
    if (wholes > journal_.spares_ready()) journal_.checkpoint();
    bool may_stand = false;
    if (!journal_.append_change(entry.number, std::move(entry_bytes), plan.writes, &r.err, &may_stand)) {
        // A record that may stand is made by the next opening: this process
        // writes nothing more, lest a checkpoint or a later change pass it.
        if (may_stand) {
            broken_ = true;
            broken_err_ = r.err ? r.err : EIO;
            r.outcome = Outcome::Broken;
            r.file = std::string(changelog::kLogFolder) + "/" + changelog::kJournalName;
        }
        return r;
    }
    const std::uint32_t number = next_++;
    for (std::size_t i = 0; i < plan.writes.size(); ++i) {
        int err = 0;
        bool changed = false;
        const std::string spare = plan.writes[i].whole ? journal_.take_spare() : std::string();
        if (changelog::apply_write(places_, plan.writes[i], &err, false, &changed, spare)) continue;
        r.err = err ? err : EIO;
        r.file = plan.writes[i].name;
        // Every file a write reached (the failed one too: it may have
        // changed part way) is put back from its image, the last first; the
        // in-place writes of a spliced file carry what followed the splice,
        // so no reading of a half-written file is needed.
        // The failed write may have changed part of its file (an in-place
        // write stopped after its first byte); one that did not, and a whole
        // content or a deletion (each one step), changed nothing.
        std::map<std::string, bool> touched;
        for (std::size_t j = 0; j < i; ++j) touched[plan.writes[j].name] = true;
        if (changed) touched[plan.writes[i].name] = true;
        bool back = true;
        for (auto it = plan.images.rbegin(); it != plan.images.rend(); ++it) {
            const Image& im = *it;
            if (!touched.count(im.name)) continue;
            std::optional<Write> w;
            switch (im.kind) {
            case ImageKind::Absent: w = removal(im.name); break;
            case ImageKind::Whole: w = whole_of(im.name, im.bytes); break;
            case ImageKind::Grown: w = in_place(im.name, im.size, {}, im.size); break;
            case ImageKind::Patch: w = in_place(im.name, im.offset, im.bytes, im.size); break;
            case ImageKind::Inserted:
            case ImageKind::Spliced:
                for (const Write& planned : plan.writes)
                    if (planned.name == im.name && !planned.whole && !planned.remove && planned.offset == im.offset) {
                        const std::size_t length =
                            im.kind == ImageKind::Inserted ? im.bytes.size() : static_cast<std::size_t>(im.length);
                        const std::string old_bytes = im.kind == ImageKind::Inserted ? std::string() : im.bytes;
                        if (planned.bytes.size() >= length)
                            w = in_place(im.name, im.offset, old_bytes + planned.bytes.substr(length), im.size);
                        break;
                    }
                break;
            }
            if (!w) {
                back = false;
                continue;
            }
            // A file cut back below its size at the change is left to grow
            // back: an in-place write never leaves a hole.
            const std::string path = places_.path_of(im.name);
            if (im.kind == ImageKind::Grown) {
                const auto end = file_io::file_end(path);
                if (end && end->size <= im.size) continue;
            }
            back = changelog::apply_write(places_, *w) && back;
        }
        if (back && journal_.append_void(number)) {
            journal_.checkpoint();
            r.outcome = Outcome::Failed;
            return r;
        }
        broken_ = true;
        broken_err_ = r.err;
        r.outcome = Outcome::Broken;
        return r;
    }
    r.outcome = Outcome::Made;
    r.number = number;
    return r;
}

Result League::undo(const Entry& target, const std::string& when, std::string* why) {
    auto plan = plan_undo(places_, target, why);
    if (!plan) return Result{};   // Refused: nothing was written
    return commit(*plan, when);
}

}  // namespace door
