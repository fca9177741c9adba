#include "data/import_record.h"

#include <dirent.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "sys/file_io.h"

namespace {

constexpr const char* kImportRecordName = "FRLIMPRT.TMP";
constexpr const char* kTempSuffix = ".imp";
constexpr const char* kHeader = "FAIRLOG IMPORT 1";
constexpr const char* kEnd = "END";

std::uint64_t checksum(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;   // FNV-1a, 64 bits
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A file as the record describes it: absent, or its size and checksum.
struct Version {
    bool present = false;
    std::uint64_t size = 0;
    std::uint64_t sum = 0;
    bool operator==(const Version&) const = default;
};

Version version_of(const std::optional<std::string>& bytes) {
    if (!bytes) return {};
    return {true, bytes->size(), checksum(*bytes)};
}


std::optional<std::string> current(const std::string& path) {
    if (!file_io::exists(path)) return std::nullopt;
    return file_io::read_file(path);
}

struct Entry {
    std::string name;
    Version before, after;
};

// A name the record may hold: a plain file name of the data directory that
// an import writes ("FRLMEMBR.DAT", "FRLCORSE.DAT", "<digits>.DAT",
// "<digits>B.DAT"); a record naming anything else is not ours.
bool ours(const std::string& name) {
    if (name == "FRLMEMBR.DAT" || name == "FRLCORSE.DAT") return true;
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    if (digits == 0) return false;
    const std::string rest = name.substr(digits);
    return rest == ".DAT" || rest == "B.DAT";
}

bool read_version(std::istringstream& in, Version& v) {
    std::string size, sum;
    if (!(in >> size >> sum)) return false;
    if (size == "none") return sum == "-" && (v = Version{}, true);
    try {
        v.present = true;
        v.size = std::stoull(size);
        v.sum = std::stoull(sum);
    } catch (...) {
        return false;
    }
    return true;
}

// The record's entries; nullopt when it is not a whole record of ours.
std::optional<std::vector<Entry>> parse_record(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) return std::nullopt;
    std::vector<Entry> entries;
    while (std::getline(lines, line)) {
        if (line == kEnd) return entries;
        if (entries.empty() && line.starts_with("log ")) continue;   // the change log's entry: log_of()
        std::istringstream in(line);
        Entry e;
        std::string tail;
        if (!(in >> e.name) || !ours(e.name) || !read_version(in, e.before) || !read_version(in, e.after) ||
            (in >> tail) || !e.after.present)
            return std::nullopt;
        entries.push_back(e);
    }
    return std::nullopt;   // no END: never written whole
}

// The change log's entry the record names, 0 for none.
std::uint32_t log_of(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    if (!std::getline(lines, line) || !line.starts_with("log ")) return 0;
    try {
        const unsigned long n = std::stoul(line.substr(4));
        return n <= 0xFFFFFFFFul ? static_cast<std::uint32_t>(n) : 0;
    } catch (...) {
        return 0;
    }
}

// Deletes the ".imp" files (and their writers' own ".tmp" files, the
// record's too) that a run cut short before its record was in place left in
// the directory.
void remove_strays(const std::string& datadir) {
    DIR* dir = ::opendir(datadir.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
    ::closedir(dir);
    for (const std::string& name : names) {
        if (name == std::string(kImportRecordName) + ".tmp") {   // the record's own, never renamed in
            file_io::remove_file(datadir + name);
            continue;
        }
        std::string stem = name;
        if (stem.size() > 4 && stem.ends_with(".tmp")) stem.resize(stem.size() - 4);
        if (!stem.ends_with(kTempSuffix)) continue;
        stem.resize(stem.size() - std::strlen(kTempSuffix));
        if (ours(stem)) file_io::remove_file(datadir + name);
    }
}

std::string why(int err) { return std::strerror(err ? err : EIO); }

}  // namespace

bool FinishImportRecord(const std::string& datadir, std::vector<std::string>& notes, std::string& error,
                        const changelog::Places& places) {
    const std::string record_path = datadir + kImportRecordName;
    if (!file_io::exists(record_path)) {
        remove_strays(datadir);
        return true;
    }
    int err = 0;
    const std::optional<std::string> text = file_io::read_file(record_path, 1u << 24, &err);
    if (!text) {
        error = record_path + ": cannot be read: " + why(err);
        return false;
    }
    const std::optional<std::vector<Entry>> entries = parse_record(*text);
    if (!entries) {
        // Not a whole record: the import it belonged to never got to its
        // renames (the record is written in one piece), so the old files stand.
        notes.push_back(record_path + ": not a whole record of an import; deleted");
        if (!file_io::remove_file(record_path, &err)) {
            error = record_path + ": cannot be deleted: " + why(err);
            return false;
        }
        remove_strays(datadir);
        return true;
    }
    // The change log's entry of the import: gone means Fairlog's start-up
    // put the import back, so it must not be carried out now.
    std::optional<std::uint32_t> logged;
    if (const std::uint32_t number = log_of(*text)) {
        bool pending = false, present = false;
        for (const changelog::Listed& l : changelog::list_entries(places))
            if (l.number == number) {
                present = true;
                pending = !l.done;
            }
        if (!present) {
            notes.push_back(record_path + ": an import cut short, put back by Fairlog since; its new files dropped");
            if (!file_io::remove_file(record_path, &err)) {
                error = record_path + ": cannot be deleted: " + why(err);
                return false;
            }
            remove_strays(datadir);
            return true;
        }
        if (pending) logged = number;
    }
    bool renamed = false;
    for (const Entry& e : *entries) {
        const std::string target = datadir + e.name;
        const std::string temp = target + kTempSuffix;
        if (!file_io::exists(temp)) continue;   // renamed already
        const std::optional<std::string> now = current(target);
        if (file_io::exists(target) && !now) {
            error = target + ": cannot be read";
            return false;
        }
        const Version is = version_of(now);
        if (is == e.after) {
            file_io::remove_file(temp);   // already new
        } else if (is == e.before) {
            if (!file_io::rename_file(temp, target, &err)) {
                error = target + ": cannot be replaced: " + why(err);
                return false;
            }
            renamed = true;
        } else {
            notes.push_back(target + ": changed since the import began; left as it is, its imported version dropped");
            if (!file_io::remove_file(temp, &err)) {
                error = temp + ": cannot be deleted: " + why(err);
                return false;
            }
        }
    }
    if (renamed && !file_io::sync_dir(datadir, &err)) {
        error = datadir + ": cannot be synced: " + why(err);
        return false;
    }
    if (logged) changelog::mark_entry_file_done(places, *logged);
    if (!file_io::remove_file(record_path, &err)) {
        error = record_path + ": cannot be deleted: " + why(err);
        return false;
    }
    file_io::sync_dir(datadir);
    return true;
}

