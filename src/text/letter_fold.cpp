/*
 * Answers every question about a letter by one look-up in a 256-entry table built at compile time.
 * Each entry pairs a byte's plain small letter with its small form; a plain letter of 0 marks a
 * byte that is no letter. No capital flag is stored: it is worked out from the small form.
 */
#include "text/letter_fold.h"

#include <array>

namespace text {

namespace {

// For each byte: its plain small letter (0 for none) and its small form.
struct Fold {
    unsigned char base = 0;
    unsigned char small = 0;
};

constexpr std::array<Fold, 256> make_table() {
    std::array<Fold, 256> t{};
    // Every byte starts as its own small form, so small_letter needs no test for bytes that are
    // not letters. The letters overwrite their entries afterwards.
    for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = {0, static_cast<unsigned char>(b)};
    for (int c = 'a'; c <= 'z'; ++c) {
        const auto small = static_cast<unsigned char>(c);
        t[static_cast<std::size_t>(c)] = {small, small};
        t[static_cast<std::size_t>(c - 'a' + 'A')] = {small, small};
    }
    // The accented letters: byte, plain letter, small form.
    constexpr struct {
        unsigned char byte;
        char base;
        unsigned char small;
    } accented[] = {
        {0x80, 'c', 0x87}, {0x81, 'u', 0x81}, {0x82, 'e', 0x82}, {0x83, 'a', 0x83},
        {0x84, 'a', 0x84}, {0x85, 'a', 0x85}, {0x86, 'a', 0x86}, {0x87, 'c', 0x87},
        {0x88, 'e', 0x88}, {0x89, 'e', 0x89}, {0x8A, 'e', 0x8A}, {0x8B, 'i', 0x8B},
        {0x8C, 'i', 0x8C}, {0x8D, 'i', 0x8D}, {0x8E, 'a', 0x84}, {0x8F, 'a', 0x86},
        {0x90, 'e', 0x82}, {0x91, 'a', 0x91}, {0x92, 'a', 0x91}, {0x93, 'o', 0x93},
        {0x94, 'o', 0x94}, {0x95, 'o', 0x95}, {0x96, 'u', 0x96}, {0x97, 'u', 0x97},
        {0x98, 'y', 0x98}, {0x99, 'o', 0x94}, {0x9A, 'u', 0x81}, {0xA0, 'a', 0xA0},
        {0xA1, 'i', 0xA1}, {0xA2, 'o', 0xA2}, {0xA3, 'u', 0xA3}, {0xA4, 'n', 0xA4},
        {0xA5, 'n', 0xA4}, {0xE1, 's', 0xE1},
    };
    // A capital's row names another byte as its small form, as 0x8E does 0x84; a small letter's
    // row names itself. plain_letter relies on this.
    for (const auto& a : accented)
        t[a.byte] = {static_cast<unsigned char>(a.base), a.small};
    return t;
}

constexpr std::array<Fold, 256> kFolds = make_table();

}  // namespace

bool is_letter(unsigned char byte) { return kFolds[byte].base != 0; }

unsigned char base_letter(unsigned char byte) {
    const unsigned char base = kFolds[byte].base;
    return base != 0 ? base : byte;
}

unsigned char small_letter(unsigned char byte) { return kFolds[byte].small; }

unsigned char plain_letter(unsigned char byte) {
    const unsigned char base = kFolds[byte].base;
    if (base == 0) return byte;
    // A capital is a letter whose small form is another byte.
    const bool capital = kFolds[byte].small != byte;
    // 0x8F has small form 0x86, so it counts as a capital and its 'a' becomes 'A'; 0xE1 is its own
    // small form and stays 's'.
    return capital ? static_cast<unsigned char>(base - 'a' + 'A') : base;
}

}  // namespace text
