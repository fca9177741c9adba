// The letters of code page 437 beyond ASCII (é, ü, ñ, Ç, ß ...): which bytes
// are letters, the plain letter each is written with, and its small form.
// Names keep their accents; only comparisons and look-ups by initial fold
// them, so that Müller sorts among the M-u names and 'e' finds Émile.
#pragma once

namespace text {

// Whether a byte is a letter: A-Z, a-z, the accented letters 0x80-0x9A and
// 0xA0-0xA5, and ß (0xE1).
bool is_letter(unsigned char byte);

// The small plain letter a letter is written with: 'A' and 'a' give 'a',
// 0x81 (ü) and 0x9A (Ü) give 'u', 0xE1 (ß) 's'. Every other byte is itself.
unsigned char base_letter(unsigned char byte);

// The plain letter in the letter's own case, for a screen that cannot show
// the accent: 0xA5 (Ñ) gives 'N', 0xA4 (ñ) 'n', 0x8F (Å) 'A', 0xE1 (ß) 's'.
// Every other byte is itself.
unsigned char plain_letter(unsigned char byte);

// The small form of a letter, accent kept: 'A' gives 'a', 0x9A (Ü) gives
// 0x81 (ü), 0x90 (É) 0x82 (é). Every other byte is itself.
unsigned char small_letter(unsigned char byte);

}  // namespace text
