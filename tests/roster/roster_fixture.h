// What the roster tests share: the program started on a prepared league, and
// the bytes a player record must have in the member file, built here field by
// field so the file is checked independently of the program's own encoder.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "support/league_fixture.h"
#include "ui/league.h"
#include "support/session.h"

namespace roster_test {

// A league whose set-up file has diagnostics on or off.
inline ft::LeagueOptions Diagnostics(bool on) {
    ft::LeagueOptions o;
    o.setup.diag_flg = on ? 1 : 0;
    return o;
}

inline void put16(std::string& out, int v) {
    const auto u = static_cast<std::uint16_t>(v);
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
}

inline void put32(std::string& out, std::uint32_t u) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

inline void put_name(std::string& out, std::string_view name, std::size_t width) {
    std::string field(width, '\0');
    field.replace(0, name.size(), name);
    out += field;
}

struct PlayerBytes {
    std::int32_t clocknum;
    std::string_view first, last;
    int status = 1;
    int points = 0;
    float avg = 0.0f;
    int entries = 0;
};

// The 50 bytes of one player: I.D., first and last name (15 bytes each,
// NUL-padded), status, average, points, entries, the working mark and the
// link slot (both 0 as written by the program).
inline std::string Bytes(const PlayerBytes& p) {
    std::string out;
    put32(out, static_cast<std::uint32_t>(p.clocknum));
    put_name(out, p.first, 15);
    put_name(out, p.last, 15);
    put16(out, p.status);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &p.avg, 4);
    put32(out, bits);
    put16(out, p.points);
    put16(out, p.entries);
    put16(out, 0);
    put32(out, 0);
    return out;
}

inline std::string Bytes(const std::vector<PlayerBytes>& players) {
    std::string out;
    for (const PlayerBytes& p : players) out += Bytes(p);
    return out;
}

// The first frame since the last key that shows `needle`: its index, or -1.
inline int FirstFrameWith(ft::Session& app, std::string_view needle) {
    const auto& frames = app.frames();
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].screen.shows(needle)) return static_cast<int>(i);
    return -1;
}

}  // namespace roster_test
