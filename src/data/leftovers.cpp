/*
 * Finds leftover temporary files by name alone and deletes them. RemoveStrayTemporaries passes
 * each name in the directory to IsOwnTemporary, which strips the endings and asks own_file about
 * the rest. The directory must be locked first, since nothing here tells whether a temporary is
 * still being written.
 */
#include "data/leftovers.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string_view>

#include "data/file_names.h"
#include "sys/file_io.h"

namespace {

bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// One of the league's files, or a record an earlier version wrote beside them.
bool own_file(std::string_view name) {
    return IsLeagueFileName(name) || name == kDeleteJournalName || name == kRecordJournalName;
}

}  // namespace

bool IsOwnTemporary(const std::string& name) {
    std::string_view n = name;
    if (!n.ends_with(".tmp")) return false;
    n.remove_suffix(4);
    if (own_file(n)) return true;
    // "<file>.<pid>-<n>"
    const std::size_t dot = n.rfind('.');
    if (dot == std::string_view::npos) return false;
    // "FRLMEMBR.DAT.812-3" gives the tag "812-3"; both halves must be digits before FRLMEMBR.DAT
    // goes to own_file.
    const std::string_view tag = n.substr(dot + 1);
    const std::size_t dash = tag.find('-');
    if (dash == std::string_view::npos || !digits(tag.substr(0, dash)) || !digits(tag.substr(dash + 1)))
        return false;
    return own_file(n.substr(0, dot));
}

std::vector<std::string> RemoveStrayTemporaries(const std::string& dir) {
    std::vector<std::string> removed;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return removed;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : names) {
        if (!IsOwnTemporary(name)) continue;
        struct stat st {};
        // `dir` is joined as it stands, so it must be empty or end in a slash.
        const std::string path = dir + name;
        if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
        if (file_io::remove_file(path)) removed.push_back(name);
    }
    return removed;
}
