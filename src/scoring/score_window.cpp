#include "scoring/score_window.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"

namespace {

// The strokes of the last completed grid, one character and its NUL per hole.
// They outlive every call: the next card, even on a later visit to score
// entry, opens with them, since a player's cards are often alike.
char score_buffers[9][2] = {{' ', '\0'}, {' ', '\0'}, {' ', '\0'}, {' ', '\0'}, {' ', '\0'},
                            {' ', '\0'}, {' ', '\0'}, {' ', '\0'}, {' ', '\0'}};

// Inside the window: 10 rows of 47 columns.
constexpr int kInsideCols = 47;
constexpr int kGridLineRows[] = {2, 4, 6, 8};
constexpr int kGridLineCols[] = {5, 9, 13, 17, 21, 25, 29, 33, 37, 41};

// A par shown as its digit; anything else a damaged course file could hold
// shows as '?' rather than as some unrelated character.
char ParChar(int par) { return par >= 0 && par <= 9 ? static_cast<char>('0' + par) : '?'; }

void Put(int row, int col, int attr, const std::string& text) {
    wprints(row, col, attr, text.c_str());
}

}  // namespace

int OpenScoreWindow(const char* player_entry, const course_rec& course) {
    const int handle = OpenWindow(7, 20, 18, 68, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (handle == 0) return 0;
    const int windows = attrs.windows.attr;
    wtitle(" Enter Course Score ", TRIGHT, windows);

    for (int row : kGridLineRows) whline(row, 0, kInsideCols, BOX_DOUBLE, attrs.borders.attr);
    for (int col : kGridLineCols) wvline(2, col, 8, BOX_DOUBLE, attrs.borders.attr);

    Put(0, 2, windows, "Player's Name:");
    // The entry's name goes where the course's name goes, column 17; its
    // three-blank mark area is left out, since written from column 14 it
    // would blank the end of the label.
    std::string_view entry = player_entry ? player_entry : "";
    entry.remove_prefix(std::min<std::size_t>(entry.size(), 3));
    Put(0, 17, attrs.Qsel.attr, std::string(entry));
    Put(1, 2, windows, "Course Name  :");
    Put(1, 17, attrs.Qsel.attr, std::string(field_text(course.course_name)));

    Put(kHoleRow, 0, windows, "Hole");
    Put(kHoleRow, 42, windows, "Total");
    Put(kParRow, 1, windows, "Par");
    Put(kScoreRow, 0, windows, "Score");
    Put(kPointsRow, 1, windows, "Pts");
    int partot = 0;
    for (int h = 0; h < 9; ++h) {
        Put(kHoleRow, HoleCol(h), windows, std::string(1, static_cast<char>('1' + h)));
        Put(kParRow, HoleCol(h), windows, std::string(1, ParChar(course.pars[h + 1])));
        partot += course.pars[h + 1];
    }
    Put(kParRow, kTotalCol, windows, std::to_string(partot));
    return handle;
}

int ReadStrokes(int (&strokes)[9], int first_hole) {
    winpbeg(attrs.field.attr, attrs.bars.attr);
    for (int h = 0; h < 9; ++h) winpdef(kScoreRow, HoleCol(h), score_buffers[h], "#", 0, 1, nullptr, 5);
    winpfield(first_hole);
    if (winpread() != 0) return 1;
    for (int h = 0; h < 9; ++h) {
        const char c = score_buffers[h][0];
        strokes[h] = c >= '0' && c <= '9' ? c - '0' : 0;
    }
    return 0;
}

int FirstUnplayedHole(const int (&strokes)[9]) {
    for (int h = 0; h < 9; ++h)
        if (strokes[h] < 1 || strokes[h] > 9) return h;
    return -1;
}

void ShowCardPoints(const int (&hole_points)[9], int totscore, int pointtot) {
    const int windows = attrs.windows.attr;
    for (int h = 0; h < 9; ++h) {
        std::string text = std::to_string(hole_points[h]);
        if (hole_points[h] >= 0 && hole_points[h] <= 9) text += ' ';
        Put(kPointsRow, HoleCol(h), windows, text);
    }
    Put(kScoreRow, kTotalCol, windows, std::to_string(totscore) + "  ");
    Put(kPointsRow, kTotalCol, windows, std::to_string(pointtot) + "  ");
}
