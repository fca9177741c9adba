#include "courses/rank_course.h"

#include <new>
#include <string>

#include "data/records.h"
#include "kit/printer.h"
#include "reports/course_ranking.h"
#include "shell/dialogs.h"
#include "shell/handlers.h"
#include "shell/print_sequence.h"
#include "shell/settings.h"

void RankCourse() {
    if (!PrinterReady(kPrinterFault3s)) return;
    // The courses are sorted before the prompt: should memory run short, the
    // user is not asked to load paper for nothing.
    std::string bytes;
    try {
        bytes = reports::course_ranking_text(league, settings.headerstr);
    } catch (const std::bad_alloc&) {
        Error("Cannot allocate memory for course rank sort", 20, 1);
        return;
    }
    const int prompt = PaperPrompt();
    if (prompt == 0) return;
    CloseNotice(prompt);
    const int notice = OpenNotice(kCourseRankNotice);
    const bool sent = printer::Send(ReportPrinter(), bytes, "Course Ranking") == printer::Status::Ok;
    CloseNotice(notice);
    // The printer gave out part way (a full disk, a failing command, a device
    // gone): whatever it took stays printed, and the user is told.
    if (!sent) Error(kPrinterFault3s.message, kPrinterFault3s.tenths, 1);
}
