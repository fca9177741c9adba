/*
 * Settles a player deletion that stopped partway, using the member list passed in as the judge.
 * The record's clock number is read first: a listed player gets his score files renamed back, an
 * unlisted one has them deleted, and the record goes only once that has succeeded. A scan of the
 * folder then settles the remaining ".DEL" files by the same list, so members must be loaded
 * before the call.
 */
#include "data/player_delete.h"

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "data/file_names.h"
#include "sys/file_io.h"

namespace {

constexpr std::string_view kMagic = "FRLDEL player delete\r\n";
constexpr std::string_view kEnd = "END\r\n";

// Swaps the last four characters, so the name must end in an extension such as ".DAT".
std::string hidden(const std::string& dat) { return dat.substr(0, dat.size() - 4) + ".DEL"; }

// The player's two score files: active, archive.
std::vector<std::string> score_files(const std::string& dir, std::int32_t clocknum) {
    return {ScoreFileName(dir, clocknum), ArchiveFileName(dir, clocknum)};
}

// Between the opening line and END there must be just a number and its CR LF: "101" gives 101,
// while "101x" or an empty line gives nothing.
std::optional<std::int32_t> journal_clock(const std::string& journal) {
    const auto bytes = file_io::read_bounded(journal, 256);
    if (!bytes) return std::nullopt;
    std::string_view in = *bytes;
    if (!in.starts_with(kMagic) || !in.ends_with(kEnd)) return std::nullopt;
    in.remove_prefix(kMagic.size());
    in.remove_suffix(kEnd.size());
    if (!in.ends_with("\r\n")) return std::nullopt;
    in.remove_suffix(2);
    std::int32_t clock = 0;
    const auto r = std::from_chars(in.data(), in.data() + in.size(), clock);
    if (r.ec != std::errc{} || r.ptr != in.data() + in.size()) return std::nullopt;
    return clock;
}

bool listed(const std::vector<member_rec>& members, std::int32_t clocknum) {
    return std::any_of(members.begin(), members.end(),
                       [&](const member_rec& m) { return m.clocknum == clocknum; });
}

// A hidden file given back its name; one whose name is taken again is left.
bool restore(const std::string& dat) {
    const std::string del = hidden(dat);
    // Nothing left to rename counts as success, so a rollback stopped halfway can be run again.
    if (!file_io::exists(del) || file_io::exists(dat)) return true;
    return file_io::rename_file(del, dat);
}

void finish(const std::string& dir, std::int32_t clocknum) {
    // Under these names the files belong to no player any more, so one that
    // will not go away harms nobody; the next start tries again.
    bool gone = true;
    for (const std::string& f : score_files(dir, clocknum)) {
        const std::string del = hidden(f);
        if (file_io::exists(del) && !file_io::remove_file(del)) gone = false;
    }
    if (gone) file_io::remove_file(dir + kDeleteJournalName);
}

bool cancel(const std::string& dir, std::int32_t clocknum) {
    bool back = true;
    // restore() stands first so that the archive file is still tried when the active one fails.
    for (const std::string& f : score_files(dir, clocknum)) back = restore(f) && back;
    if (back) {
        // The renames are synced before the record that would repeat them is removed.
        file_io::sync_dir(dir);
        file_io::remove_file(dir + kDeleteJournalName);
    }
    return back;
}

}  // namespace

void RecoverPlayerDelete(const std::string& dir, const std::vector<member_rec>& members) {
    const std::string journal = dir + kDeleteJournalName;
    if (file_io::exists(journal) || file_io::is_symlink(journal)) {
        const std::optional<std::int32_t> clock = journal_clock(journal);
        // A record cut short was being written: no file was renamed yet.
        if (!clock) file_io::remove_file(journal);
        else if (listed(members, *clock)) cancel(dir, *clock);
        else finish(dir, *clock);
    }
    // ".DEL" files no record names.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return;
    // Names are gathered first because the loop below renames and removes entries in this same
    // folder.
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(d)) found.emplace_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : found) {
        std::size_t digits = 0;
        while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
        // Nine digits at most, 999999999, fit an int32, so the conversion below cannot overflow.
        if (digits == 0 || digits > 9) continue;
        const std::string rest = name.substr(digits);
        if (rest != ".DEL" && rest != "B.DEL") continue;
        std::int32_t clock = 0;
        std::from_chars(name.data(), name.data() + digits, clock);
        // "101B.DEL" belongs to player 101 and maps to "101B.DAT".
        const std::string dat = dir + name.substr(0, name.size() - 4) + ".DAT";
        if (listed(members, clock) && !file_io::exists(dat)) restore(dat);
        else file_io::remove_file(dir + name);
    }
}
