#include "courses/add_course.h"
#include "ui/league.h"
#include "text/entered_text.h"

#include <cstdio>
#include <cstring>

#include "data/lists.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/settings.h"
#include "ui/help_categories.h"
#include "ui/commit_change.h"
#include "data/file_names.h"

namespace {

constexpr int kHelpAddCourse = help::kCourses;   // the Courses entry's page
constexpr int kHoles = 9;
constexpr int kGridWidth = 47;   // the window's whole inside
constexpr int kMinParTotal = 33;

// The par typed for each hole, kept for the whole run so that each new form
// (and the next opening of the dialog) proposes the pars last entered.
char proposed_pars[kHoles][2] = {{' ', '\0'}, {' ', '\0'}, {' ', '\0'}, {' ', '\0'}, {' ', '\0'},
                                 {' ', '\0'}, {' ', '\0'}, {' ', '\0'}, {' ', '\0'}};


// The kit joins the lines where they cross and where they meet the border.

struct CourseEntry {
    course_rec rec;
    char rating[4] = {};
};

void prepare(CourseEntry& e) {
    e = CourseEntry{};
    std::memset(e.rec.course_name, ' ', 30);
    std::strcpy(e.rating, "   ");
}

// The form's fields: the name, the rating, then the nine pars.
constexpr int kNameField = 0, kFirstParField = 2;

void define_form(CourseEntry& e, int first_field) {
    winpbeg(attrs.field.attr, attrs.bars.attr);
    wprints(0, 1, attrs.windows.attr, "Course Name:");
    winpdef(1, 1, e.rec.course_name, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0, 1, nullptr, kHelpAddCourse);
    wprints(0, 31, attrs.windows.attr, "Course Rating:");
    winpdef(1, 36, e.rating, "%%'.'%", 0, 1, nullptr, kHelpAddCourse);
    for (int hole = 1; hole <= kHoles; ++hole)
        winpdef(5, CourseHoleCol(hole), proposed_pars[hole - 1], "#", 0, 1, nullptr, kHelpAddCourse);
    winpfield(first_field);
}

// The typed texts become the record's fields; returns the par total.
int convert(CourseEntry& e) {
    int total = 0;
    for (int hole = 1; hole <= kHoles; ++hole) {
        const int par = ParFromText(proposed_pars[hole - 1]);
        e.rec.pars[hole] = static_cast<std::int16_t>(par);
        total += par;
    }
    e.rec.course_slope = RatingFromText(e.rating);
    StrPack(e.rec.course_name);
    return total;
}

void show_total(int total) {
    // Two places, so a one-digit total never leaves a digit of the last one.
    char text[16];
    std::snprintf(text, sizeof text, "%-2d", total);
    wprints(5, 43, attrs.windows.attr, text);
}

// An accepted course goes to the file at once, so a kill, Ctrl-C or hang-up
// before the form is left loses no course the user saw accepted. One course
// more: no diagnostic window naming every course; that comes when the form is
// left. It is put in the list once it is in the file; false (told) when it
// could not be, and the form comes back as typed.
bool SaveAccepted(std::size_t at, const course_rec& rec) {
    door::Plan plan("Added course " + std::string(field_text(rec.course_name)));
    if (!PlanCourseInsert(plan, at, rec)) return false;
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        SayNotMade(r, kCourseFileError);
        return false;
    }
    league.courses.insert(league.courses.begin() + static_cast<std::ptrdiff_t>(at), rec);
    CourseFileWritten();
    return true;
}

}  // namespace

int CourseHoleCol(int hole) { return 3 + 4 * hole; }

void DrawCourseGrid() {
    const int a = attrs.windows.attr;
    whline(2, 0, kGridWidth, BOX_DOUBLE, a);
    whline(4, 0, kGridWidth, BOX_DOUBLE, a);
    for (int col = 5; col <= 41; col += 4) wvline(2, col, 4, BOX_DOUBLE, a);
    for (int hole = 1; hole <= kHoles; ++hole) {
        const char digit[2] = {static_cast<char>('0' + hole), '\0'};
        wprints(3, CourseHoleCol(hole), a, digit);
    }
    wprints(3, 0, a, "Hole");
    wprints(3, 42, a, "Total");
    wprints(5, 1, a, "Par");
}

float RatingFromText(const char* text) {
    return static_cast<float>(EnteredNumber(text) / 10.0);
}

int ParFromText(const char* text) {
    return (text && text[0] >= '0' && text[0] <= '9') ? text[0] - '0' : 0;
}

void AddCourse() {
    const int window = OpenWindow(8, 10, 15, 58, BOX_DOUBLE, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Add New Course ", TLEFT, attrs.windows.attr);
    DrawCourseGrid();
    CourseEntry entry;
    int refused = -1;   // the field at fault in the entry refused last
    for (;;) {
        if (!RoomForOneMore(league.courses)) {
            Error("Cannot create new course record", 20, 1);
            wclosewin(window);
            return;
        }
        // A refused entry comes back as typed, on the field at fault.
        if (refused < 0) prepare(entry);
        int first_field = refused < 0 ? kNameField : refused;
        refused = -1;
        int total = 0;
        bool left = false;
        for (;;) {
            define_form(entry, first_field);
            first_field = kNameField;
            if (winpread() != 0) {
                left = true;
                break;
            }
            total = convert(entry);
            show_total(total);
            // No goes back to the form as it stands, for correction; Yes or
            // Esc goes on to the checks.
            if (YesNoBox(9, 55, " Save Course ", 1) != 0) break;
        }
        if (left) break;
        if (total < kMinParTotal || entry.rec.course_name[0] == '\0') {
            Error("Not enough information entered", 20, 1);
            refused = entry.rec.course_name[0] == '\0' ? kNameField : kFirstParField;
            continue;
        }
        const InsertPlace place = FindCoursePlace(league.courses, entry.rec);
        if (place.duplicate) {
            AddCourseToLeague(entry.rec);   // says so, and adds nothing
            refused = kNameField;           // the name is at fault
        } else if (!SaveAccepted(place.index, entry.rec)) {
            refused = kNameField;
        }
    }
    wclosewin(window);
    // Leaving the form is the user's way of saying "save": the diagnostic
    // window names every course, and the file is written when it is not the
    // list already.
    SaveCourseFile("Courses saved", SettingsDiagWindow());
}
