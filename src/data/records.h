// The league in memory: players (members) and courses, each list kept in its
// order for the whole run, and one score card as read back from a score file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

struct member_rec {
    std::int32_t clocknum = 0;   // player I.D.; names the player's score files
    char first_name[15] = {};    // at most 14 characters, NUL-padded, may be empty
    char last_name[15] = {};     // at most 14 characters, NUL-padded, never empty
    std::int16_t status = 0;     // 1 league member, 0 not
    float avg = 0.0f;            // average strokes over par per nine holes
    std::int16_t points = 0;     // points to shoot for
    std::int16_t num_of_entrys = 0;  // rounds counted in avg
    std::int16_t other_info = 0;     // working mark (team number, selection tick)
};

struct course_rec {
    char course_name[31] = {};   // at most 30 characters, NUL-padded, never empty
    float course_slope = 0.0f;   // course rating, one decimal
    std::int16_t pars[10] = {};  // [1]..[9] the pars of holes 1-9; [0] unused
    std::int16_t other_info = 0;
};

// One stored card as read back from a score-file line.
struct score_rec {
    int r_score[9] = {};
    std::string course_name;     // up to the colon, at most 30 characters
    float r_slope = 0.0f;
    int r_par[9] = {};
    std::string play_time;       // "HH:MM:SS" as written
    std::string play_date;       // "MM-DD-YYYY" as written
};

// The two lists: the n-th element is the n-th record from the head. Players are
// ascending by last name then first name, courses by name, both case-blind.
struct League {
    std::vector<member_rec> members;
    std::vector<course_rec> courses;
    int nummembers() const { return static_cast<int>(members.size()); }
    int numcourses() const { return static_cast<int>(courses.size()); }
};

// ---- name fields -----------------------------------------------------------
// The text of a NUL-padded name field: up to its first NUL, never past the
// field's last byte.
template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
    const void* nul = std::memchr(field, '\0', N);
    return {field, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : N};
}

// Stores `text` in a name field the way the master files hold it: at most N - 1
// characters, trailing blanks removed, every byte after the text a NUL.
template <std::size_t N>
void set_field_text(char (&field)[N], std::string_view text) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    if (text.size() > N - 1) text = text.substr(0, N - 1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size());
}
