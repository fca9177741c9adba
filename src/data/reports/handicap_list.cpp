/*
 * Prints one row per player with his index and the handicap it gives on a single chosen course.
 * The course's rating and par are worked out once, before the rows, then combined with each
 * player's index and the slope from the terms. Ratings and indexes stay whole tenths until they
 * are printed.
 */
#include "data/reports/handicap_list.h"

#include <cmath>

#include "data/handicap/index.h"
#include "data/handicap/numbers.h"
#include "data/reports/player_text.h"
#include "text/print_text.h"

namespace reports {

namespace {

int par_of(const course_rec& c) {
    int par = 0;
    for (int h = 1; h <= 9; ++h) par += c.pars[h];
    return par;
}

}  // namespace

std::string handicap_list_text(const std::string& header, const std::vector<HandicapRow>& rows,
                               const course_rec& course, const handicap::CourseTerms& terms) {
    PrintText out;
    PageLines lines(out);
    const std::string name(field_text(course.course_name));
    // The rating is read from course_slope; the slope itself comes from terms. A float 35.3 is
    // stored slightly low, so times 10 a plain cast would give 352 where rounding gives 353.
    const int rating10 = static_cast<int>(std::lround(static_cast<double>(course.course_slope) * 10.0));
    const int par = par_of(course);
    out.lprintf("                %s - Handicap List\n", header.c_str());
    out.put("          Handicap index (league, nine holes)\n");
    out.lprintf("          Course handicap on %s\n", name.c_str());
    if (terms.given)
        out.lprintf("          Rating %s, par %d, slope %d\n\n", handicap::tenths_text(rating10).c_str(), par,
                    terms.data.slope);
    else
        out.lprintf("          Rating %s, par %d; no handicap data: slope 113, indexes 1-9\n\n",
                    handicap::tenths_text(rating10).c_str(), par);
    out.put("          Name                   Player #   Index  Course Hcp  Scores\n\n");
    lines.add(7);
    for (const HandicapRow& r : rows) {
        print_name_field(out, *r.player);
        const std::string index = r.index10 ? handicap::index_text(*r.index10) : "--";
        // This slope is used even when terms.given is false, so it must then hold the 113 that the
        // heading names.
        const std::string ch =
            r.index10 ? handicap::strokes_text(handicap::course_handicap(*r.index10, terms.data.slope, rating10, par))
                      : "--";
        out.lprintf("%9ld  %6s  %10s  %6d\n", static_cast<long>(r.player->clocknum), index.c_str(), ch.c_str(),
                    r.scores);
        lines.row();
    }
    out.formfeed();
    return out.release();
}

}  // namespace reports
