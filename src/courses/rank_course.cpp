#include "courses/rank_course.h"

#include <new>
#include <string>

#include "data/records.h"
#include "ui/league.h"
#include "kit/printer.h"
#include "data/reports/course_ranking.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"

void RankCourse() {
    PrintSequence print(kPrinterFault3s);
    if (!print.ready()) return;
    // The courses are sorted before the prompt: should memory run short, the
    // user is not asked to load paper for nothing.
    std::string bytes;
    try {
        bytes = reports::course_ranking_text(league, settings.headerstr);
    } catch (const std::bad_alloc&) {
        Error("Cannot allocate memory for course rank sort", 20, 1);
        return;
    }
    if (!print.prompt()) return;
    print.close_prompt();
    print.notice(kCourseRankNotice);
    print.send(bytes, "Course Ranking");
}
