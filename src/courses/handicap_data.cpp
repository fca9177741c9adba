/*
 * Lets the user enter a picked course's slope and stroke indexes and stores them in HCPCOURS.DAT.
 * HandicapData reads the whole file before opening the form, because saving writes every course's
 * data back with this one's replaced or added. The typed texts go through ReadHandicapForm, which
 * checks them without touching the screen, and the accepted data is turned into texts again before
 * the question, so the user confirms what will be stored. The course record itself is only read.
 */
#include "courses/handicap_data.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "courses/add_course.h"
#include "data/file_names.h"
#include "data/handicap/numbers.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "text/entered_text.h"
#include "ui/attributes.h"
#include "ui/commit_change.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/pick_lists.h"
#include "ui/settings.h"

namespace {

// An empty text counts as blank too.
bool blank(const char* text) {
    for (const char* p = text; *p; ++p)
        if (*p != ' ') return false;
    return true;
}

// Null data, a course with no entry yet, gives a form of blanks. Numbers are set to the right of
// their fields, so a slope of 95 becomes " 95".
HandicapForm form_of(const handicap::CourseData* data) {
    HandicapForm f;
    std::memset(f.slope, ' ', 3);
    for (auto& i : f.index) std::memset(i, ' ', 2);
    if (data) {
        std::snprintf(f.slope, sizeof f.slope, "%3d", data->slope);
        for (std::size_t h = 0; h < 9; ++h) std::snprintf(f.index[h], sizeof f.index[h], "%2d", data->index[h]);
    }
    return f;
}

// The form: the course and its rating, the slope, the grid with the pars and
// a row of stroke indexes.
void draw(const course_rec& c) {
    const int a = attrs.windows.attr;
    const std::string name(field_text(c.course_name));
    // Rounded, not cut off: 35.3 is held in a float as about 35.299999, and cutting ten times that
    // would show 35.2.
    const int rating10 = static_cast<int>(std::lround(static_cast<double>(c.course_slope) * 10.0));
    wprints(0, 1, a, name.c_str());
    wprints(0, 34, a, ("Rating " + handicap::tenths_text(rating10)).c_str());
    wprints(1, 1, a, "Slope:");
    wprints(1, 12, a, "(55-155; blank: 113)");
    DrawCourseGrid();
    int total = 0;
    for (int hole = 1; hole <= 9; ++hole) {
        // A par outside 0 to 9 has no single digit and shows as 0, while the total adds the stored
        // value.
        const char par[2] = {static_cast<char>('0' + (c.pars[hole] >= 0 && c.pars[hole] <= 9 ? c.pars[hole] : 0)), '\0'};
        wprints(5, CourseHoleCol(hole), a, par);
        total += c.pars[hole];
    }
    wprints(5, 43, a, std::to_string(total).c_str());
    wprints(6, 0, a, "Index");
    wprints(7, 1, a, "1-9 each once, or 18-hole (all odd or even)");
}

// The order of definition numbers the fields: 0 is the slope and 1 to 9 are the holes, as in
// HandicapFormResult::field. Each index starts one column left of its hole's column, so its second
// digit stands under the par.
void define(HandicapForm& f) {
    winpbeg(attrs.field.attr, attrs.bars.attr);
    winpdef(1, 8, f.slope, "%%%", '9', 1, nullptr, help::kHandicapData);
    for (int hole = 1; hole <= 9; ++hole)
        winpdef(6, CourseHoleCol(hole) - 1, f.index[hole - 1], "%%", '9', 1, nullptr, help::kHandicapData);
}

// HCPCOURS.DAT with `data` in place, through the change door. False (told) when
// it could not be changed.
bool store(const handicap::CourseData& data, const std::vector<handicap::CourseData>& all) {
    door::Plan plan("Handicap data for " + data.name + ": slope " + std::to_string(data.slope));
    // `all` must be the complete list read from the file, since these bytes replace the file
    // whole.
    const std::string bytes = handicap::course_data_bytes(handicap::with_course_data(all, data));
    if (!door::replace_whole(plan, LeaguePlaces(), kHandicapCoursesName, bytes)) {
        Error("HCPCOURS.DAT cannot be read - nothing was changed", 30, 1);
        return false;
    }
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        Error(CommitMessage(r).c_str(), 30, 1);
        return false;
    }
    return true;
}

}  // namespace

// Stops at the first fault, the slope before the indexes, and then leaves `data` empty; the caller
// tells success by that. A blank slope or a blank row of indexes keeps the value CourseData starts
// with.
HandicapFormResult ReadHandicapForm(const HandicapForm& form, const std::string& course_name) {
    HandicapFormResult r;
    handicap::CourseData d;
    d.name = course_name;
    if (!blank(form.slope)) {
        d.slope = static_cast<int>(EnteredNumber(form.slope));
        if (d.slope < handicap::kMinSlope || d.slope > handicap::kMaxSlope) {
            r.error = "The slope must be 55 to 155";
            r.field = 0;
            return r;
        }
    }
    bool all_blank = true, any_blank = false;
    std::array<int, 9> typed{};
    for (std::size_t h = 0; h < 9; ++h) {
        const bool b = blank(form.index[h]);
        all_blank &= b;
        any_blank |= b;
        // The 0 for a blank never reaches the ranking: a row only partly filled is refused below,
        // and one wholly blank is skipped.
        typed[h] = b ? 0 : static_cast<int>(EnteredNumber(form.index[h]));
    }
    if (!all_blank) {
        // Ranking brings 18-hole indexes down to 1-9: among the odd ones 1, 3, 5 to 17, a 7 is the
        // fourth lowest and becomes 4.
        const auto ranked = any_blank ? std::nullopt : handicap::nine_hole_indexes(typed);
        if (!ranked) {
            r.error = "Indexes: 1-9 each once, or nine 18-hole ones";
            // The row is judged as a whole, so the first index field stands for it whichever hole
            // is wrong.
            r.field = 1;
            return r;
        }
        d.index = *ranked;
    }
    r.data = d;
    return r;
}

void HandicapData() {
    const int n = PickCourseToChange();
    if (n < 0) return;
    const course_rec course = league.courses[static_cast<std::size_t>(n)];
    const std::string name(field_text(course.course_name));
    const auto all = handicap::read_course_data(settings.datafilepath);
    if (!all) {
        Error("HCPCOURS.DAT cannot be read", 30, 1);
        return;
    }
    // Points into `all`, which must stay unchanged while `had` is in use; null when the course has
    // no entry.
    const handicap::CourseData* had = handicap::find_course_data(*all, name);
    const int window = OpenWindow(8, 10, 17, 58, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Handicap Data ", TLEFT, attrs.windows.attr);
    draw(course);
    HandicapForm form = form_of(had);
    for (;;) {
        define(form);
        if (winpread() != 0) break;
        const HandicapFormResult read = ReadHandicapForm(form, name);
        if (!read.data) {
            Error(read.error.c_str(), 20, 1);
            winpfield(read.field);
            continue;
        }
        // The form shows what is kept: the slope, and the indexes ranked 1-9.
        form = form_of(&*read.data);
        // Nothing to ask or write when the data equals the stored entry. Without an entry, even a
        // blank form goes on to the question and can be stored.
        if (had && *had == *read.data) break;
        whelpushc(help::kHandicapData);
        const int answer = YesNoBox(10, 55, " Save Handicap Data ", 1);
        whelpclr();
        if (answer == 0) continue;
        // Esc does as Yes, as in the course forms.
        store(*read.data, *all);
        // The window closes whether or not the data was stored, as store has already told the user
        // of a failure.
        break;
    }
    wclosewin(window);
}
