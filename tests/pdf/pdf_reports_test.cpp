// The program's own printing with FAIRPRN=pdf:DIR: each report handler, as
// the user runs it, leaves one PDF named for its report and prints nothing
// to the printer file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "courses/rank_course.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "kit/kit.h"
#include "pdf_fixture.h"
#include "reports/history_handlers.h"
#include "reports/rank_handlers.h"
#include "roster/roster_print.h"
#include "ui/attributes.h"
#include "ui/settings.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;
using ft::course;
using ft::member;

// Runs as the body of a session: the colours, both data files and the page header are set up
// before the handler is called. Its exit status is the one result handed back, 0 when whandle() is
// 0 once the handler has returned and 1 otherwise.
void RunReport(void (*handler)()) {
    InitColors();
    ReadMemberFile();
    ReadCourseFile();
    settings.headerstr = "The Fairlog";
    handler();
    kit::terminal().exit_program(whandle() == 0 ? 0 : 1);
}

TEST(PdfReports, EachReportIsOnePdfNamedForIt) {
    struct Case {
        void (*handler)();
        const char* title;   // UTF-8, as the file's name has it
        std::vector<int> keys;
    };
    // The histories pick the player (Müller, the second) and the course,
    // print at once and then offer the next player, where Esc leaves.
    const std::vector<int> kEnter = {key::Enter};
    const Case cases[] = {
        {PointsList, "Points Ranking", kEnter},
        {AverageList, "Averages Ranking", kEnter},
        {FullRoster, "Full Roster", kEnter},
        {MemberRoster, "Member Roster", kEnter},
        {RankCourse, "Course Ranking", kEnter},
        {MemberHistory, "Score History - Müller, Jürgen", {key::Down, key::Enter, key::Esc}},
        {PerCourseHistory, "Score History - Müller, Jürgen - South Nine",
         {key::Down, key::Enter, key::Down, key::Enter, key::Esc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ft::TempLeague tmp({member(7, "Carl", "Adams", 1, 0.0f, 20), member(12, "J\x81rgen", "M\x81ller", 0, 1.5f, 4)},
                           {course("North Nine", 35.5f), course("South Nine", 36.0f)});
        tmp.write_scores(12, {ft::score_line({5, 4, 4, 5, 4, 4, 4, 4, 5}, tmp.course_at(1))});
        fs::create_directory(tmp / "pdf");
        ft::SessionOptions o = tmp.options();
        o.env.push_back({"FAIRPRN", "pdf:" + (tmp / "pdf").string()});
        o.env.push_back({"FAIRPAPER", "letter"});
        ft::Session app([h = c.handler] { RunReport(h); }, o);
        for (int k : c.keys) app.type(k);
        EXPECT_EQ(app.exit_status(), 0);
        EXPECT_EQ(app.shown_for("Printer"), 0);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(tmp / "pdf")) names.push_back(e.path().filename().string());
        ASSERT_EQ(names.size(), 1u);
        const std::string suffix = std::string(" ") + c.title + ".pdf";
        EXPECT_TRUE(names[0].size() > suffix.size() && names[0].substr(names[0].size() - suffix.size()) == suffix)
            << names[0];
        EXPECT_EQ(pdftest::info(tmp / "pdf" / names[0]), (pdftest::Info{1, "612 x 792"}));
        // The document's title is the report's too.
        EXPECT_EQ(pdftest::title_of(tmp / "pdf" / names[0]), c.title);
        EXPECT_FALSE(fs::exists(tmp / "FAIRLOG.PRN"));
    }
}

}  // namespace
