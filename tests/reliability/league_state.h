// What a data directory holds, read whole, and the checks that tell whether a
// league on disk is sound: master files of whole records, and each player's
// cards in order across the archive and the active file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/league_fixture.h"
#include "support/session.h"

namespace reliab {

// Every regular file of a directory: name -> bytes.
using DirState = std::map<std::string, std::string>;

inline DirState ReadDir(const std::filesystem::path& dir) {
    DirState out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = ft::read_file(e.path());
    return out;
}

inline std::optional<std::string> FileIn(const DirState& s, const std::string& name) {
    const auto it = s.find(name);
    if (it == s.end()) return std::nullopt;
    return it->second;
}

// The files the program rewrites whole.
inline const std::vector<std::string>& WholeFiles() {
    static const std::vector<std::string> names = {"FRLMEMBR.DAT", "FRLCORSE.DAT", "FRLSETUP.DAT",
                                                   "FRLTEAMS.DAT"};
    return names;
}

// The clock numbers that have a score file (active or archive) in the state.
inline std::vector<std::int32_t> ScoreClocks(const DirState& s) {
    std::vector<std::int32_t> out;
    for (const auto& [name, bytes] : s) {
        std::size_t digits = 0;
        while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
        if (digits == 0) continue;
        const std::string rest = name.substr(digits);
        if (rest != ".DAT" && rest != "B.DAT") continue;
        const auto clock = static_cast<std::int32_t>(std::stol(name.substr(0, digits)));
        if (out.empty() || out.back() != clock) {
            bool seen = false;
            for (std::int32_t c : out) seen = seen || c == clock;
            if (!seen) out.push_back(clock);
        }
    }
    return out;
}

inline std::vector<std::string> Lines(const DirState& s, const std::string& name) {
    const auto bytes = FileIn(s, name);
    return bytes ? ft::split_lines(*bytes) : std::vector<std::string>{};
}

// A player's cards oldest first: the archive, then the active file, the one
// line an interrupted archive step may leave in both counted once.
inline std::vector<std::string> CardsOf(const DirState& s, std::int32_t clock) {
    std::vector<std::string> archive = Lines(s, std::to_string(clock) + "B.DAT");
    const std::vector<std::string> active = Lines(s, std::to_string(clock) + ".DAT");
    std::size_t from = 0;
    if (!archive.empty() && !active.empty() && archive.back() == active.front()) from = 1;
    archive.insert(archive.end(), active.begin() + static_cast<std::ptrdiff_t>(from), active.end());
    return archive;
}

// How many lines stand in both of a player's files.
inline int LinesInBoth(const DirState& s, std::int32_t clock) {
    const std::vector<std::string> archive = Lines(s, std::to_string(clock) + "B.DAT");
    const std::vector<std::string> active = Lines(s, std::to_string(clock) + ".DAT");
    int both = 0;
    for (const std::string& a : active)
        for (const std::string& b : archive) both += a == b;
    return both;
}

inline bool IsPrefix(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() > b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace reliab
