#include "shell/menu_tree.h"

#include "ui/help_categories.h"

#include <span>

#include "kit/kit.h"
#include "ui/attributes.h"
#include "shell/exit.h"
#include "shell/handlers.h"
#include "shell/phone_notice.h"
#include "shell/spine.h"

namespace {

// One entry of a pull-down or submenu: it sits on inside row `row`, column 1.
struct Entry {
    int row;
    const char* text;
    int letter;
    // Tags grow by one digit per level: bar entry 6 leads to 61 in its pull-down and 611 in that
    // entry's submenu. Lines that cannot be selected have 0.
    int tag;
    int help;
    int flags;
    // Null where choosing the entry runs nothing, as for headings and for "No" in the Exit
    // submenu.
    void (*handler)();
};

// Inside column of every pull-down and submenu entry.
constexpr int kEntryCol = 1;

// The corners include the border, which takes one row and one column on each side. A box needs two
// rows more than it has entries.
struct Box {
    int srow, scol, erow, ecol;
};

void entries(std::span<const Entry> list) {
    // Entry holds help before flags, while wmenuitem takes flags earlier and help last. Both are
    // int, so swapping them would still compile.
    for (const Entry& e : list)
        wmenuitem(e.row, kEntryCol, e.text, e.letter, e.tag, e.flags, e.handler, e.help);
}

// A pull-down (or submenu) in a double-line window of its own at the corners
// given, in the current colours.
void begin_menu(Box b) {
    wmenubeg(b.srow, b.scol, b.erow, b.ecol, BOX_DOUBLE, attrs.borders.attr,
             attrs.windows.attr);
}

// `first_tag` is the menu's first selectable entry in each call here, so Exit passes 631 and skips
// its two heading lines. `highlight` is the width of the selection bar, fixed so that short texts
// are marked as widely as long ones.
void end_menu(int first_tag, int kind, int highlight) {
    wmenuend(first_tag, kind, highlight, 0, attrs.windows.attr, attrs.Qsel.attr,
             attrs.nosel.attr, attrs.bars.attr);
}

// Pull-downs move to their neighbours with Left and Right; the submenus of the
// Options pull-down are plain vertical menus.
constexpr int kPullDown = M_VERT | M_PD;
constexpr int kSubmenu = M_VERT;

// The descriptions are padded to one length, so that writing one covers the whole of a longer one
// shown before it. Keep the padding when changing a text.
void bar_entry(int col, const char* text, int letter, int tag, int help, int flags,
               void (*handler)(), const char* description) {
    wmenuitem(0, col, text, letter, tag, flags, handler, help);
    // The description goes on the bar window's third inside row, under the line.
    wmenuitxt(2, 2, attrs.desc.attr, description);
}

void roster_pulldown() {
    static constexpr Entry kRoster[] = {
        {0, "Add A Player        ", 'A', 11, help::kAddPlayer, 0, AddMember},
        {1, "Delete A Player     ", 'D', 12, help::kDeletePlayer, 0, DelMember},
        {2, "Change Player Status", 'C', 13, help::kChangeStatus, 0, ChangeMember},
        {3, "Edit A Player       ", 'E', 18, help::kEditPlayer, 0, EditMember},
        {4, "  -- REPORTS --     ", '-', 0, help::kConfirmExit, M_NOSEL, nullptr},
        {5, "Full Roster         ", 'F', 14, help::kFullRoster, 0, FullRoster},
        {6, "League Roster       ", 'L', 15, help::kLeagueRoster, 0, MemberRoster},
        {7, "PlaYer History      ", 'Y', 16, help::kPlayerHistory, 0, MemberHistory},
        {8, "Per Course History  ", 'P', 17, help::kPerCourseHistory, 0, PerCourseHistory},
        // League nights' entries take tags of their own (190; 24-27, 390, 690 below).
        {9, "Cards Of A Player   ", 'O', 190, help::kCardsOfAPlayer, 0, CardsOfAPlayer},
        {10, "Handicap Record     ", 'H', 19, help::kHandicapRecord, 0, HandicapRecord},
    };
    begin_menu({6, 0, 18, 23});
    entries(kRoster);
    end_menu(11, kPullDown, 20);
}

void team_pulldown() {
    static constexpr Entry kTeam[] = {
        {0, "Define a Team  ", 'D', 21, help::kDefineTeam, 0, DefineTeam},
        {1, "Clear All Teams", 'C', 22, help::kClearTeams, 0, ClearTeams},
        // League nights' entries.
        {2, "Schedule Weeks ", 'S', 24, help::kScheduleWeeks, 0, ScheduleWeeks},
        {3, "Absences and Subs", 'A', 25, help::kAbsencesAndSubs, 0, AbsencesAndSubs},
        {4, " -- REPORTS -- ", '-', 0, help::kConfirmExit, M_NOSEL, nullptr},
        {5, "Team Scores    ", 'T', 23, help::kTeamScores, 0, TeamScores},
        {6, "Match Standings", 'M', 26, help::kMatchStandings, 0, MatchStandings},
        {7, "Weekly Results ", 'W', 27, help::kWeeklyResults, 0, WeeklyResults},
    };
    // Two columns wider than the first four entries needed, for "Absences and
    // Subs"; each entry's bar as wide as its text, so the others look as they did.
    begin_menu({6, 16, 15, 36});
    entries(kTeam);
    end_menu(21, kPullDown, 0);
}

void league_pulldown() {
    static constexpr Entry kLeague[] = {
        {0, "Points List   ", 'P', 31, help::kPointsList, 0, PointsList},
        {1, "Average Scores", 'A', 32, help::kAverageScores, 0, AverageList},
        {2, "A,B,C,D List  ", 'B', 33, help::kAbcdList, 0, ABCDCaller},
        {3, "A,B,C,D,E List", 'C', 34, help::kAbcdeList, 0, ABCDECaller},
        {4, "Foursome List ", 'F', 35, help::kFoursomeList, 0, FoursomeCaller},
        {5, "FiVesome List ", 'V', 36, help::kFivesomeList, 0, FivesomeCaller},
        {6, "Rotating Pairs", 'R', 37, help::kRotatingPairs, 0, RotatingPairsCaller},
        {7, "Entry Codes   ", 'E', 38, help::kEntryCodes, 0, EntryCodesCaller},
        {8, "Skins         ", 'S', 390, help::kSkins, 0, SkinsReport},
        {9, "Handicap List ", 'H', 391, help::kHandicapList, 0, HandicapList},
    };
    begin_menu({6, 30, 17, 47});
    entries(kLeague);
    end_menu(31, kPullDown, 14);
}

void courses_pulldown() {
    static constexpr Entry kCourses[] = {
        {0, "Add a Course  ", 'A', 41, help::kAddCourse, 0, AddCourse},
        {1, "Edit a Course  ", 'E', 43, help::kEditCourse, 0, EditCourse},
        {2, "Delete a Course", 'D', 44, help::kDeleteCourse, 0, DeleteCourse},
        {3, "Course Ranking", 'C', 42, help::kCourseRanking, 0, RankCourse},
        {4, "Handicap Data  ", 'H', 45, help::kHandicapData, 0, HandicapData},
    };
    begin_menu({6, 41, 12, 59});
    entries(kCourses);
    end_menu(41, kPullDown, 15);
}

void setup_submenu() {
    static constexpr Entry kSetup[] = {
        {0, "Points Equivalents           ", 'P', 611, help::kPointsEquivalents, 0, PointsEq},
        {1, "Number of Scores to Keep     ", 'N', 612, help::kNumberOfScores, 0, NumScores},
        // The colour editor ends every menu so the tree is rebuilt in the new colours.
        {2, "Screen Colors                ", 'C', 613, help::kScreenColors, M_CLALL, ColorSetup},
        {3, "Diagnostics On/Off           ", 'D', 614, help::kDiagnostics, 0, Diagnostics},
        {4, "Directory Path for Data Files", 'F', 615, help::kDataPath, 0, FilePath},
        {5, "Header Definition            ", 'H', 616, help::kHeader, 0, HeaderString},
        {6, "Save Set-up to Disk          ", 'S', 617, help::kSaveSetup, 0, SaveSetup},
        {7, "Handicap Rules               ", 'R', 618, help::kHandicapRules, 0, HandicapRules},
    };
    begin_menu({8, 40, 17, 72});
    entries(kSetup);
    end_menu(611, kSubmenu, 29);
}

void exit_submenu() {
    // This submenu is itself the confirmation: "Yes" reaches ExitOut while
    // exitprompt is 0, so the program ends without a second question; "No" has
    // nothing to run and closes the submenu.
    static constexpr Entry kExit[] = {
        {0, "   Confirm Exit", ' ', 0, help::kConfirmExit, M_NOSEL, nullptr},
        {1, "   ------------", ' ', 0, help::kConfirmExit, M_NOSEL, nullptr},
        {2, "       Yes", 'Y', 631, help::kConfirmExit, M_CLALL, ExitOut},
        {3, "       No", 'N', 632, help::kConfirmExit, 0, nullptr},
    };
    begin_menu({8, 50, 13, 70});
    entries(kExit);
    end_menu(631, kSubmenu, 17);
}

void options_pulldown() {
    // Two columns wider than the nine-letter entries of old, for Phone Cards;
    // each entry's bar is as wide as its text, so the others look as they did.
    // A row longer for New Season, just before Exit.
    begin_menu({6, 63, 13, 77});
    wmenuitem(0, kEntryCol, "Set-up   ", 'S', 61, M_HASPD, nullptr, help::kSetup);
    setup_submenu();
    wmenuitem(1, kEntryCol, "DOS Shell", 'D', 62, 0, DosShell, help::kDosShell);
    wmenuitem(2, kEntryCol, "Undo     ", 'U', 64, 0, UndoChange, help::kUndo);
    wmenuitem(3, kEntryCol, "Phone Cards", 'P', 66, 0, PhoneCards, help::kPhoneCards);
    wmenuitem(4, kEntryCol, "New Season", 'N', 690, 0, NewSeason, help::kNewSeason);
    wmenuitem(5, kEntryCol, "Exit     ", 'E', 63, M_HASPD, nullptr, help::kExit);
    exit_submenu();
    end_menu(61, kPullDown, 0);
}

}  // namespace

void BuildMenuTree() {
    wmenubegc();
    bar_entry(2, "Roster Maint.", 'R', 1, help::kRosterMaint, M_HASPD, nullptr,
              "Add Players, Print Rosters or Histories                   ");
    roster_pulldown();
    bar_entry(18, "Team Maint.", 'T', 2, help::kTeamMaint, M_HASPD, nullptr,
              "Define a team, Erase all teams, Print team scores         ");
    team_pulldown();
    bar_entry(32, "League Reports", 'L', 3, help::kLeagueReports, M_HASPD, nullptr,
              "Points list, Avg scores, ABCD & E list, Four/Fivesome list");
    league_pulldown();
    bar_entry(49, "Courses", 'C', 4, help::kCourses, M_HASPD, nullptr,
              "Add a course, Course ranking printout                     ");
    courses_pulldown();
    // Scores has no pull-down: without M_HASPD and with a handler, it runs EnterScores straight
    // from the bar.
    bar_entry(59, "Scores", 'S', 5, help::kScores, 0, EnterScores,
              "Enter current scores                                      ");
    bar_entry(68, "Options", 'O', 6, help::kOptions, M_HASPD, nullptr,
              "Set-up, DOS Shell, Exit program                           ");
    options_pulldown();
    // Each bar entry's highlight is as wide as its text; the bar remembers its
    // place while the tree lives.
    wmenuend(1, M_HORZ | M_SAVE, 0, 0, attrs.windows.attr, attrs.Qsel.attr,
             attrs.nosel.attr, attrs.bars.attr);
}

void MenuLoop() {
    for (bool first = true;; first = false) {
        const int bar = wopen(4, 0, 8, 79, BOX_SINGLE, attrs.borders.attr, attrs.windows.attr);
        whline(1, 0, 79, BOX_SINGLE, attrs.borders.attr);
        // Cards from phones waiting: said once at start-up, then kept on
        // the bar's lower border (shell/phone_notice.h).
        ShowPhoneNotice(bar, first);
        BuildMenuTree();
        if (wmenuget() == -1) {
            exitprompt = 1;
            ExitOut();
        }
        wclose();
    }
}
