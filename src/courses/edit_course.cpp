/*
 * Changes or removes one course, in the course file first and then in league.courses. EditCourse
 * turns the picked record into form texts, reads them back into a second record, has that checked
 * against the other courses and the stored cards, and commits it as one plan; DeleteCourse asks
 * and commits an erase. Both work by the position picked, and they touch the list in memory only
 * after the commit reports success, so a failed write leaves list and file agreeing.
 */
#include "courses/edit_course.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "courses/add_course.h"
#include "data/file_names.h"
#include "data/lists.h"
#include "data/score_file.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "text/entered_text.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/commit_change.h"
#include "ui/master_file_writes.h"
#include "ui/pick_lists.h"
#include "ui/settings.h"

namespace {

constexpr int kHoles = 9;
constexpr int kMinParTotal = 33;


// The grid of the Add a Course form.
struct CourseTexts {
    char name[31] = {};
    // Three digits and the terminator; the point belongs to the field's picture, so a rating of
    // 35.5 is held as "355".
    char rating[4] = {};
    char pars[kHoles][2] = {};
};

CourseTexts texts_of(const course_rec& c) {
    CourseTexts t;
    std::memset(t.name, ' ', 30);
    const std::string_view name = field_text(c.course_name);
    // Copied without a terminator, so the blanks after a short name stay and fill the field; the
    // zero at name[30] comes from the initializer.
    std::memcpy(t.name, name.data(), name.size());
    // The rating's picture is "%%'.'%": tenths in three places.
    std::snprintf(t.rating, sizeof t.rating, "%3d", static_cast<int>(c.course_slope * 10.0f + 0.5f));
    for (int h = 0; h < kHoles; ++h) {
        // The record counts holes from 1 and the texts from 0. A par that is not a single digit
        // shows as a blank, which ParFromText reads back as 0.
        t.pars[h][0] = c.pars[h + 1] >= 0 && c.pars[h + 1] <= 9 ? static_cast<char>('0' + c.pars[h + 1]) : ' ';
        t.pars[h][1] = '\0';
    }
    return t;
}

void define_form(CourseTexts& t) {
    winpbeg(attrs.field.attr, attrs.bars.attr);
    wprints(0, 1, attrs.windows.attr, "Course Name:");
    winpdef(1, 1, t.name, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0, 1, nullptr, help::kEditCourse);
    wprints(0, 31, attrs.windows.attr, "Course Rating:");
    winpdef(1, 36, t.rating, "%%'.'%", 0, 1, nullptr, help::kEditCourse);
    for (int hole = 1; hole <= kHoles; ++hole)
        winpdef(5, CourseHoleCol(hole), t.pars[hole - 1], "#", 0, 1, nullptr, help::kEditCourse);
}

int total_of(const course_rec& c) {
    int total = 0;
    for (int h = 1; h <= kHoles; ++h) total += c.pars[h];
    return total;
}

// Starts from the old record so that fields the form does not show carry over. The texts come by
// value because StrPack alters the name, and the caller's blank-padded copy is needed if the form
// comes back.
course_rec corrected(const course_rec& was, CourseTexts t) {
    course_rec c = was;
    StrPack(t.name);
    set_field_text(c.course_name, t.name);
    c.course_slope = RatingFromText(t.rating);
    for (int h = 1; h <= kHoles; ++h) c.pars[h] = static_cast<std::int16_t>(ParFromText(t.pars[h - 1]));
    return c;
}

void show_total(int total) {
    char text[16];
    std::snprintf(text, sizeof text, "%-2d", total);
    wprints(5, 43, attrs.windows.attr, text);
}

// Set when the last check refused a new name because cards name the old one.
bool renamed_with_cards = false;

// Tells the user the first reason for refusal. `self` is the course's own position, left out of
// the duplicate search. Nine pars of 4 make 36 and pass; a total of 32 does not.
bool passes_checks(const course_rec& was, const course_rec& now, std::size_t self) {
    if (total_of(now) < kMinParTotal || now.course_name[0] == '\0') {
        Error("Not enough information entered", 20, 1);
        return false;
    }
    // An unchanged name skips the duplicate search and the reading of card files. The exact
    // comparison is needed as well, because cards are matched by exact text.
    if (CompareCourseNames(was, now) == 0 && field_text(was.course_name) == field_text(now.course_name)) return true;
    for (std::size_t i = 0; i < league.courses.size(); ++i) {
        if (i != self && CompareCourseNames(league.courses[i], now) == 0) {
            Error("This is a duplicate record", 20, 1);
            return false;
        }
    }
    // Asked last, since it may read two files for every player, and asked for the old name, the
    // one the cards carry.
    if (CardsNameCourse(settings.datafilepath, league.members, std::string(field_text(was.course_name)))) {
        Error("The histories would lose its cards: name kept", 20, 1);
        renamed_with_cards = true;
        return false;
    }
    return true;
}

}  // namespace

// Stops at the first card whose course name equals `name` exactly. A file that does not open, such
// as an archive a player does not have, is passed over.
bool CardsNameCourse(const std::string& dir, const std::vector<member_rec>& members, const std::string& name) {
    for (const member_rec& m : members) {
        for (const std::string& path : {ScoreFileName(dir, m.clocknum), ArchiveFileName(dir, m.clocknum)}) {
            ScoreReader in(path);
            if (!in.ok()) continue;
            score_rec rec;
            while (ReadScoreRec(in, rec))
                if (rec.course_name == name) return true;
        }
    }
    return false;
}

void EditCourse() {
    const int n = PickCourseToChange();
    if (n < 0) return;
    const auto at = static_cast<std::size_t>(n);
    const int window = OpenWindow(8, 10, 15, 58, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Edit Course ", TLEFT, attrs.windows.attr);
    DrawCourseGrid();
    // Kept outside the loop, so an entry that is declined or refused comes back as typed.
    CourseTexts texts = texts_of(league.courses[at]);
    show_total(total_of(league.courses[at]));
    for (;;) {
        define_form(texts);
        if (winpread() != 0) break;
        const course_rec was = league.courses[at];
        const course_rec now = corrected(was, texts);
        show_total(total_of(now));
        // Only No returns to the form; Esc goes on to the checks as Yes does.
        if (YesNoBox(9, 55, " Save Course ", 1) == 0) continue;
        if (!passes_checks(was, now, at)) {
            // A name the histories need is kept: the field shows it again.
            if (renamed_with_cards) {
                const CourseTexts kept = texts_of(was);
                std::memcpy(texts.name, kept.name, sizeof texts.name);
                renamed_with_cards = false;
            }
            continue;
        }
        // The new place is sought in a copy without the course, so it cannot clash with itself and
        // `to` counts positions after the removal. With A, B, C, D, at 0 and to 2, the result is
        // B, C, A, D.
        std::vector<course_rec> without = league.courses;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(at));
        const std::size_t to = FindCoursePlace(without, now).index;
        door::Plan plan("Edited course " + std::string(field_text(was.course_name)));
        if (!PlanCourseMove(plan, at, to, now)) break;
        const door::Result r = CommitChange(plan);
        if (!r.made()) {
            SayNotMade(r, kCourseFileError);
            break;
        }
        without.insert(without.begin() + static_cast<std::ptrdiff_t>(to), now);
        league.courses = std::move(without);
        CourseFileWritten();
        break;
    }
    wclosewin(window);
}

void DeleteCourse() {
    const int n = PickCourseToChange();
    if (n < 0) return;
    const auto at = static_cast<std::size_t>(n);
    // A string of its own, because the last message still needs the name after the record has been
    // erased.
    const std::string name(field_text(league.courses[at].course_name));
    const int below = whandle();
    Error(("Going to delete: " + name).c_str(), 0, 0);
    // The handle differs from `below` only if the message left a window open; 0 means there is
    // none to close after the answer.
    const int caption = whandle() != below ? whandle() : 0;
    whelpushc(help::kDeleteCourse);
    const int answer = YesNoBox(11, 5, " Delete Course ", 0);
    whelpclr();
    if (caption != 0) wclosewin(caption);
    // Unlike in the edit form, Esc does not count as Yes here: anything but Yes keeps the course.
    if (answer != 1) return;
    door::Plan plan("Deleted course " + name);
    if (!PlanCourseErase(plan, at)) return;
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        SayNotMade(r, kCourseFileError);
        return;
    }
    league.courses.erase(league.courses.begin() + static_cast<std::ptrdiff_t>(at));
    CourseFileWritten();
    Error((name + " - has been deleted").c_str(), 20, 1);
}
