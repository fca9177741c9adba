// Input pictures, apart from the screen: what each position of a form field
// takes and when a field's text may be left. A picture is a row of picture
// characters, with text in single quotes shown in the field but never stored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit::picture {

struct Cell {
    bool literal = false;   // shown as `ch`, skipped by the cursor, not stored
    char ch = ' ';          // the picture character, or the literal's character
};

struct Picture {
    std::vector<Cell> cells;   // one per screen column of the field
    std::vector<int> slots;    // for each stored character, its column in cells
    int stored() const { return static_cast<int>(slots.size()); }
};

// Splits a picture into its columns; an unclosed quote runs to the end.
Picture parse(std::string_view picture);
// Whether a typed character may stand where the picture has `pic`.
bool accepts(char pic, int ch);
// Whether a field may be left with this stored text: all blank, or every
// character fitting its place. With the right-aligned number conversion ('9')
// the blanks that the alignment puts in front count as fitting.
bool fits(const Picture& picture, std::string_view text, int conv);
// The right-aligned number form: trailing blanks moved to the front.
std::string align_right(std::string_view text);

}  // namespace kit::picture
