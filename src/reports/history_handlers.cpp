/*
 * Prints a player's score history, for all courses or for a single one, and returns to the member
 * list for the next player. HistoryReport checks that there are members, courses and a ready
 * printer, builds both pick lists once, then loops: member, course if asked for, archive or recent
 * data, print. print_history joins the archive's section and the latest file's section into one
 * text and sends it through a print sequence made for that job.
 */
#include "reports/history_handlers.h"

#include <optional>
#include <string>

#include "ui/pick_lists.h"
#include "data/records.h"
#include "ui/league.h"
#include "data/score_file.h"
#include "kit/kit.h"
#include "kit/printer.h"
#include "data/reports/histories.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "handlers/menu_handlers.h"
#include "ui/print_sequence.h"
#include "ui/score_steps.h"
#include "ui/settings.h"
#include "data/file_names.h"
#include "text/cp437.h"

namespace {

// Both pick lists live as long as the report and go on every way out.
struct PickLists {
    // Both start null because HistoryReport can return after building only the first list, and the
    // destructor still reads both.
    char** names = nullptr;
    char** courses = nullptr;
    ~PickLists() {
        FreePickList(names);
        FreePickList(courses);
    }
};

// One pick window of the report, the mouse kept inside it while it is up;
// a typed letter looks at each entry from `key_col` on.
int pick(char** strs, int srow, int erow, int ecol, int key_col) {
    // The mouse limits are the rows between the top and bottom border. Afterwards fixed limits are
    // set, rows 5 to 23 and columns 0 to 79, not whatever was in force before the call.
    msvbounds(srow + 1, erow - 1);
    mshbounds(12, ecol);
    wpickkeycol(key_col);
    const int chosen = wpickstr(srow, 12, erow, ecol, BOX_DOUBLE, attrs.borders.attr,
                                attrs.windows.attr, attrs.bars.attr, strs, AddTitle);
    msvbounds(5, 23);
    mshbounds(0, 79);
    return chosen;
}

// The "Which Data" menu: 1 All, 0 Recent (the bar starts there), -1 Esc.
int which_data() {
    const int window = OpenWindow(12, 20, 15, 40, BOX_DOUBLE, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    // A window that cannot be opened counts as Esc, so the caller goes back to the member list.
    if (window == 0) return -1;
    wtitle(" Which Data ", TLEFT, attrs.windows.attr);
    wmenubegc();
    wmenuitem(0, 1, "       All      ", 'A', 1, 0, nullptr, 0);
    wmenuitem(1, 1, "      Recent    ", 'R', 0, 0, nullptr, 0);
    wmenuend(0, M_VERT, 0, 0, attrs.windows.attr, attrs.Qsel.attr, attrs.nosel.attr,
             attrs.bars.attr);
    // The tags given to wmenuitem come back as the answer, so they must match the 1 and 0 that
    // HistoryReport tests; anything else becomes -1.
    const int input = wmenuget();
    wclosewin(window);
    return input == 0 || input == 1 ? input : -1;
}

std::string section(ScoreReader& in, const char* title, const member_rec& player,
                    const std::optional<std::string>& only_course) {
    // The points table is the one in settings at print time, for archived cards as well as recent
    // ones.
    return reports::history_section_text(settings.headerstr, title, player,
                                         reports::history_cards(in), settings.points_eq,
                                         only_course);
}

// The report's title where it becomes a file (a PDF's name and title):
// "Score History - Anderson, Tom", and for one course "Score History -
// Anderson, Tom - Oak Hills", in UTF-8.
std::string history_title(const member_rec& player, const std::optional<std::string>& only_course) {
    std::string title = "Score History - " + std::string(field_text(player.last_name));
    // Without a first name the comma is dropped too: "Score History - Anderson".
    if (const std::string_view first = field_text(player.first_name); !first.empty()) title += ", " + std::string(first);
    if (only_course) title += " - " + *only_course;
    // Converted once, after joining: the name fields and the course name are still in code page
    // 437 up to here.
    return text::cp437_to_utf8(title);
}

// The sections of one player's history, as one printer job.
void print_history(const member_rec& player, bool all,
                   const std::optional<std::string>& only_course) {
    const std::string title = history_title(player, only_course);
    const auto send = [&title](const std::string& bytes) {
        PrintSequence(kPrinterErrorTryAgain2s).send(bytes, title);
    };
    std::string bytes;
    if (all) {
        // An archive that cannot be read does not stop the report: a message is shown and the
        // latest scores follow alone. The general message is skipped only when the file is too
        // large and ScoreFileTooLarge returned true.
        ScoreReader old(ArchiveFileName(settings.datafilepath, player.clocknum));
        if (old.ok())
            bytes = section(old, reports::kOldScoresTitle, player, only_course);
        else if (!old.too_large() || !ScoreFileTooLarge(ArchiveFileName(settings.datafilepath, player.clocknum)))
            Error("Cannot open old data file... retrieving new data", 30, 1);
    }
    ScoreReader latest(ScoreFileName(settings.datafilepath, player.clocknum));
    if (!latest.ok()) {
        // What the archive gave is printed all the same.
        send(bytes);
        if (!latest.too_large() || !ScoreFileTooLarge(ScoreFileName(settings.datafilepath, player.clocknum)))
            Error("Cannot open scores file for data retrieval", 30, 1);
        return;
    }
    // Appended, not assigned: the archive's section, when there is one, must come first in the
    // same job.
    bytes += section(latest, reports::kLatestScoresTitle, player, only_course);
    send(bytes);
}

}  // namespace

void HistoryReport(int whichreport) {
    if (league.nummembers() == 0) {
        Error("No members found on file", 20, 1);
        return;
    }
    if (league.numcourses() == 0) {
        Error("No courses found on file", 20, 1);
        return;
    }
    // This sequence only tests the printer, before any list is built; each job later makes its
    // own.
    if (!PrintSequence(kPrinterErrorTryAgain2s).ready()) return;
    PickLists lists;
    lists.names = BuildMemberPickList();
    if (!lists.names) return;
    lists.courses = BuildCoursePickList();
    if (!lists.courses) return;
    const int members = league.nummembers();
    const int courses = league.numcourses();
    // Offsets from each window's top row, 10 for members and 12 for courses. Five members give 6,
    // so the window spans rows 10 to 16 with five lines inside. Both windows end at row 22 at the
    // latest.
    const int wbottom = members < 12 ? members + 1 : 12;
    const int c_wbottom = courses < 10 ? courses + 1 : 10;

    for (;;) {
        const int namenum = pick(lists.names, 10, wbottom + 10, 47, kMemberMarkArea);
        if (namenum < 0 || namenum >= members) return;
        // The picked index is used directly on league.members, so the pick list must keep the
        // members' order and the league must not change while the loop runs.
        const member_rec player = league.members[static_cast<std::size_t>(namenum)];
        if (!FileExists(ScoreFileName(settings.datafilepath, player.clocknum).c_str())) {
            Error("No Score data found for selected member", 20, 1);
            return;
        }
        // Declared inside the loop so that a course chosen for one player does not carry over to
        // the next.
        std::optional<std::string> only_course;
        if (whichreport == kOneCourse) {
            const int coursenum = pick(lists.courses, 12, c_wbottom + 12, 55, 0);
            if (coursenum < 0 || coursenum >= courses) return;
            only_course = std::string(
                field_text(league.courses[static_cast<std::size_t>(coursenum)].course_name));
        }
        // Stays 0, recent scores only, when the player has no archive file; the menu is then not
        // shown.
        int input = 0;
        if (FileExists(ArchiveFileName(settings.datafilepath, player.clocknum).c_str())) {
            input = which_data();
            // Esc here goes back to the member list, while Esc in either pick window ends the
            // report.
            if (input < 0) continue;
        }
        print_history(player, input == 1, only_course);
    }
}

void MemberHistory() { HistoryReport(kAllCourses); }

void PerCourseHistory() { HistoryReport(kOneCourse); }
