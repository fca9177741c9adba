// Key codes as the kit hands them out: a printable or control character is its
// byte; an extended key is its PC scan code shifted into the high byte.
#pragma once

namespace key {

constexpr int Backspace = 0x08;
constexpr int Tab = 0x09;
constexpr int Enter = 0x0D;
constexpr int Esc = 0x1B;

constexpr int ShiftTab = 0x0F00;
constexpr int F1 = 0x3B00;
constexpr int Home = 0x4700;
constexpr int Up = 0x4800;
constexpr int PgUp = 0x4900;
constexpr int Left = 0x4B00;
constexpr int Right = 0x4D00;
constexpr int End = 0x4F00;
constexpr int Down = 0x5000;
constexpr int PgDn = 0x5100;
constexpr int Insert = 0x5200;
constexpr int Delete = 0x5300;

// True for the keys that carry a character a form or list may take.
constexpr bool is_printable(int k) { return k >= 0x20 && k <= 0xFF && k != 0x7F; }

}  // namespace key
