#include "kit/line_joins.h"

#include <array>

namespace kit::detail {
namespace {

constexpr Arms DD = kDoubleDown;
constexpr Arms DA = kDoubleAcross;
constexpr Arms U = kArmUp, D = kArmDown, L = kArmLeft, R = kArmRight;

// The arms of 0xB3 to 0xDA, in code order.
constexpr std::array<Arms, 40> kLineArms = {
    U | D,                   // B3 │
    U | D | L,               // B4 ┤
    U | D | L | DA,          // B5 ╡
    U | D | L | DD,          // B6 ╢
    D | L | DD,              // B7 ╖
    D | L | DA,              // B8 ╕
    U | D | L | DD | DA,     // B9 ╣
    U | D | DD,              // BA ║
    D | L | DD | DA,         // BB ╗
    U | L | DD | DA,         // BC ╝
    U | L | DD,              // BD ╜
    U | L | DA,              // BE ╛
    D | L,                   // BF ┐
    U | R,                   // C0 └
    U | L | R,               // C1 ┴
    D | L | R,               // C2 ┬
    U | D | R,               // C3 ├
    L | R,                   // C4 ─
    U | D | L | R,           // C5 ┼
    U | D | R | DA,          // C6 ╞
    U | D | R | DD,          // C7 ╟
    U | R | DD | DA,         // C8 ╚
    D | R | DD | DA,         // C9 ╔
    U | L | R | DD | DA,     // CA ╩
    D | L | R | DD | DA,     // CB ╦
    U | D | R | DD | DA,     // CC ╠
    L | R | DA,              // CD ═
    U | D | L | R | DD | DA, // CE ╬
    U | L | R | DA,          // CF ╧
    U | L | R | DD,          // D0 ╨
    D | L | R | DA,          // D1 ╤
    D | L | R | DD,          // D2 ╥
    U | R | DD,              // D3 ╙
    U | R | DA,              // D4 ╘
    D | R | DA,              // D5 ╒
    D | R | DD,              // D6 ╓
    U | D | L | R | DD,      // D7 ╫
    U | D | L | R | DA,      // D8 ╪
    U | L,                   // D9 ┘
    D | R,                   // DA ┌
};

constexpr std::uint8_t kFirstLine = 0xB3;

// A weight bit with no arm on its axis says nothing: dropped, so that equal
// drawings compare equal.
Arms tidy(Arms a) {
    if (!(a & kUpDown)) a &= static_cast<Arms>(~kDoubleDown);
    if (!(a & kAcross)) a &= static_cast<Arms>(~kDoubleAcross);
    return a;
}

}  // namespace

Arms arms_of(std::uint8_t ch) {
    if (ch < kFirstLine || ch >= kFirstLine + kLineArms.size()) return 0;
    return kLineArms[ch - kFirstLine];
}

std::uint8_t glyph_of(Arms arms) {
    arms = tidy(arms);
    // A lone arm, with nothing on the other axis, is the straight line.
    if (!(arms & kAcross) && (arms & kUpDown)) arms |= kUpDown;
    if (!(arms & kUpDown) && (arms & kAcross)) arms |= kAcross;
    for (std::size_t i = 0; i < kLineArms.size(); ++i)
        if (kLineArms[i] == arms) return static_cast<std::uint8_t>(kFirstLine + i);
    return 0;
}

Arms join_arms(Arms have, Arms add) {
    have = tidy(have);
    add = tidy(add);
    Arms out = static_cast<Arms>((have | add) & (kUpDown | kAcross));
    const Arms down_weight = (add & kUpDown) ? add : have;
    const Arms across_weight = (add & kAcross) ? add : have;
    out |= static_cast<Arms>(down_weight & kDoubleDown);
    out |= static_cast<Arms>(across_weight & kDoubleAcross);
    return tidy(out);
}

}  // namespace kit::detail
