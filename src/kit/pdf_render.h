// A printer stream drawn as a PDF: the bytes a report sends to the printer
// (code page 437, CR LF line ends, a form feed ending each page) become pages
// of monospaced text, every CP437 character drawn as the PC shows it (box
// lines, shades, accented letters), 80 columns across the paper inside its
// margins and room for a 66-line page. Pure work: bytes in, PDF bytes out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/paper_size.h"

namespace pdf {

// The font every page is set in, and the Debian package that has it.
inline constexpr const char* kFontFamily = "DejaVu Sans Mono";
inline constexpr const char* kFontPackage = "fonts-dejavu-core";

// Whether fontconfig gives that font itself, not a stand-in, and it has a
// glyph for every character a report can hold (the PC's 255): without it
// each page would come out as rows of empty boxes. Looked up again until it
// has once been found.
bool FontReady();
// Columns and lines a page is sized for; wider or longer pages shrink to fit.
inline constexpr int kPageColumns = 80;
inline constexpr int kPageLines = 66;
// The blank border round the text, in character cells and lines: about half
// an inch on A4 and Letter. Whole cells keep the text on one grid with the
// page's edge, so text tools read its columns back exactly.
inline constexpr int kMarginColumns = 6;
inline constexpr int kMarginLines = 3;

// The pages of a printer stream: each form feed ends one (so "A\fB\f" is two
// pages and "\f\f" two blank ones). What follows the last form feed is one
// more page only when it holds something besides blanks and line ends: a
// report ending in a form feed has no empty page after it.
std::vector<std::string_view> SplitPages(std::string_view stream);

// The lines of one page: split at LF, each CR dropped; the line end after the
// last line makes no further line.
std::vector<std::string_view> SplitLines(std::string_view page);

struct Rendered {
    bool ok = false;
    std::string pdf;          // the document, when ok
    int pages = 0;            // pages drawn
    int unknown_glyphs = 0;   // characters the fonts had no glyph for (0: all drawn)
    // The grid the text was set on, in points: one character cell's width,
    // the distance from one line to the next, and the font's size.
    double cell_width_pt = 0;
    double line_pitch_pt = 0;
    double font_size_pt = 0;
};

// The stream as a PDF on `paper`, one PDF page per page of the stream (a
// stream with no page at all gives one blank page: a PDF has at least one).
// `title` goes into the document's properties. With `printed` (the date and
// time of printing, "May 4, 2026 7:32 PM"), each page has a footer in its
// bottom margin, one line below the report's last: "Printed <printed>" at the
// left and "page N of M" at the right, where the report's lines begin and end.
// The footer is the PDF's alone: the report's own bytes have no such line.
Rendered Render(std::string_view stream, const Paper& paper, std::string_view title = "Report",
                std::string_view printed = {});

// The footer's two texts for page `n` of `m`.
std::string FooterLeft(std::string_view printed);
std::string FooterRight(int n, int m);

}  // namespace pdf
