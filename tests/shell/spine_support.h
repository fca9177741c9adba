// Small readers of the screen shared by the start-up and menu tests.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/session.h"

namespace spine_test {

// Code-page-437 line characters.
constexpr unsigned char kSingleTL = 0xDA, kSingleTR = 0xBF, kSingleBL = 0xC0,
                        kSingleBR = 0xD9, kSingleH = 0xC4;
constexpr unsigned char kDoubleTL = 0xC9, kDoubleTR = 0xBB, kDoubleBL = 0xC8,
                        kDoubleBR = 0xBC;
constexpr unsigned char kShade = 0xB0;

struct Box {
    int srow, scol, erow, ecol;
};

// The four corners of a window drawn with single or double lines in `attr`.
inline ::testing::AssertionResult HasBox(const ft::Screen& s, Box b, bool double_line,
                                         int attr) {
    struct Corner {
        int row, col;
        unsigned char ch;
    };
    const Corner corners[] = {
        {b.srow, b.scol, double_line ? kDoubleTL : kSingleTL},
        {b.srow, b.ecol, double_line ? kDoubleTR : kSingleTR},
        {b.erow, b.scol, double_line ? kDoubleBL : kSingleBL},
        {b.erow, b.ecol, double_line ? kDoubleBR : kSingleBR},
    };
    for (const Corner& c : corners) {
        if (s.ch(c.row, c.col) != c.ch || s.attr(c.row, c.col) != attr)
            return ::testing::AssertionFailure()
                   << "corner (" << c.row << "," << c.col << ") holds 0x" << std::hex
                   << int(s.ch(c.row, c.col)) << " in 0x" << s.attr(c.row, c.col)
                   << ", wanted 0x" << int(c.ch) << " in 0x" << attr << std::dec << "\n"
                   << s.dump();
    }
    return ::testing::AssertionSuccess();
}

// Whether every cell of `row` from `col`, `width` wide, is in `attr`, leaving out
// the column `except` (-1 for none).
inline ::testing::AssertionResult AllInAttr(const ft::Screen& s, int row, int col,
                                            int width, int attr, int except = -1) {
    for (int c = col; c < col + width; ++c) {
        if (c == except) continue;
        if (s.attr(row, c) != attr)
            return ::testing::AssertionFailure()
                   << "(" << row << "," << c << ") is in 0x" << std::hex << s.attr(row, c)
                   << ", wanted 0x" << attr << std::dec << "\n"
                   << s.dump();
    }
    return ::testing::AssertionSuccess();
}

// Where a menu entry's quick-select letter is lit: its first occurrence as
// written, else its first occurrence in either case.
inline int LetterIndex(const std::string& text, char letter) {
    auto at = text.find(letter);
    if (at != std::string::npos) return static_cast<int>(at);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) ==
            std::tolower(static_cast<unsigned char>(letter)))
            return static_cast<int>(i);
    return -1;
}

// A session started in `dir` (its working and data directory).
inline ft::SessionOptions InDir(const ft::TempDir& dir) {
    ft::SessionOptions options;
    options.dir = dir.path();
    return options;
}

// The colours of the defaults.
constexpr int kHeader = 0x31, kBorders = 0x1E, kWindows = 0x1E, kQsel = 0x1C,
              kNosel = 0x13, kBars = 0x70, kDesc = 0x1F, kBackdrop = 0x17,
              kStatus = 0x71;

}  // namespace spine_test
