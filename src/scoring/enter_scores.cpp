#include "scoring/enter_scores.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "ui/pick_lists.h"
#include "data/records.h"
#include "ui/league.h"
#include "kit/kit.h"
#include "data/points.h"
#include "data/score_line.h"
#include "scoring/score_window.h"
#include "scoring/store_card.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/settings.h"
#include "ui/help_categories.h"

namespace {

// The two pick lists of one visit to score entry, released on every way out.
// Neither list changes while cards are entered, so each is built once per
// visit rather than once per card: a card costs no walk of a long league
// beyond the one rewrite of the member file.
struct PickLists {
    char** members = nullptr;
    char** courses = nullptr;
    PickLists() = default;
    PickLists(const PickLists&) = delete;
    PickLists& operator=(const PickLists&) = delete;
    ~PickLists() {
        FreePickList(courses);
        FreePickList(members);
    }
};

// The window shows at most 11 entries and scrolls through more.
int PickBottom(int count) { return std::min(count + 1, 12) + 6; }

void FullMouseBounds() {
    msvbounds(5, 23);
    mshbounds(0, 79);
}

// The player's index in league.members, or -1 on Esc.
int PickPlayer(char** names) {
    const int wbottom = PickBottom(league.nummembers());
    msvbounds(7, wbottom - 1);
    mshbounds(35, 70);
    wpickkeycol(kMemberMarkArea);
    const int n = wpickstr(6, 35, wbottom, 70, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr,
                           attrs.bars.attr, names, AddCrsTitle);
    FullMouseBounds();
    return n;
}

// The course's index in league.courses, or -1 on Esc. The notice above the
// list says what is being picked, since the list itself has no title.
int PickCourse(char** names) {
    const int wbottom = PickBottom(league.numcourses());
    const int before = whandle();
    Error((std::string("Select course") + std::string(21, ' ')).c_str(), 0, 0);
    const int notice = whandle() != before ? whandle() : 0;
    msvbounds(7, wbottom - 1);
    mshbounds(38, 78);
    whelpushc(help::kSelectCourse);
    const int n = wpickstr(6, 38, wbottom, 78, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr,
                           attrs.bars.attr, names, OpenSound);
    whelpclr();
    FullMouseBounds();
    if (notice) wclosewin(notice);
    return n;
}

// "[ Record Score ]" with No offered first; Esc counts as No.
bool ConfirmCard() {
    whelpushc(help::kRecordScoreQuestion);
    const int answer = YesNoBox(11, 5, "[ Record Score ]", 0);
    whelpclr();
    return answer == 1;
}

// One card for the chosen player and course: the grid until the card is
// confirmed, then the store. False when the grid was left with Esc.
bool EnterCard(std::size_t player, const char* player_entry, const course_rec& course) {
    const int window = OpenScoreWindow(player_entry, course);
    if (window == 0) return false;
    int pars[9];
    for (int h = 0; h < 9; ++h) pars[h] = course.pars[h + 1];
    int strokes[9] = {};
    CardSums sums;
    int first_hole = 0;
    for (;;) {
        if (ReadStrokes(strokes, first_hole) != 0) {
            wclosewin(window);
            hidecur();
            return false;
        }
        // An unfinished card is never offered: the grid comes back, as
        // typed, on the first hole without a score.
        first_hole = FirstUnplayedHole(strokes);
        if (first_hole >= 0) {
            Error("Every hole needs a score from 1 to 9", 20, 1);
            continue;
        }
        first_hole = 0;
        sums = ScoreCard(settings.points_eq, pars, strokes);
        int hole_points[9];
        for (int h = 0; h < 9; ++h) hole_points[h] = HolePoints(settings.points_eq, pars[h], strokes[h]);
        ShowCardPoints(hole_points, sums.totscore, sums.pointtot);
        if (ConfirmCard()) break;
    }
    StoreCard(player, course, strokes, sums);
    wclosewin(window);
    hidecur();
    return true;
}

constexpr const char* kCourseNotScorable = "Course rating or par damaged - no cards on it";

}  // namespace

void EnterScores() {
    if (league.nummembers() == 0) {
        Error("No Members found on file", 30, 1);
        return;
    }
    if (league.numcourses() == 0) {
        Error("No Courses found to choose from", 30, 1);
        return;
    }
    PickLists lists;
    lists.members = BuildMemberPickList();
    if (!lists.members) return;
    for (;;) {
        const int n = PickPlayer(lists.members);
        if (n < 0) return;
        if (!lists.courses) {
            lists.courses = BuildCoursePickList();
            if (!lists.courses) return;
        }
        const int c = PickCourse(lists.courses);
        if (c < 0) return;
        const course_rec& course = league.courses[static_cast<std::size_t>(c)];
        // A card is never written as a line the league's own readers refuse.
        if (!CourseScorable(course)) {
            Error(kCourseNotScorable, 30, 1);
            continue;
        }
        const auto player = static_cast<std::size_t>(n);
        if (!EnterCard(player, lists.members[n], course)) return;
    }
}
