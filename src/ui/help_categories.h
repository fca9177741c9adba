// The help categories: the number the help file knows each topic by, in one
// place. The menu tree gives each entry its category, and a dialog pushes its
// own while it waits for keys, so F1 always opens the page about what is on
// screen. The help sources (help/*.help) hold the texts under the same numbers;
// the built-help test checks every number here has its page.
#pragma once

namespace help {

// The menu bar
inline constexpr int kRosterMaint = 1;
inline constexpr int kTeamMaint = 2;
inline constexpr int kLeagueReports = 3;
inline constexpr int kCourses = 4;   // also the Add a Course form
inline constexpr int kScores = 5;
inline constexpr int kOptions = 6;
// Roster Maint.
inline constexpr int kAddPlayer = 7;
inline constexpr int kDeletePlayer = 8;
inline constexpr int kChangeStatus = 9;
inline constexpr int kFullRoster = 10;
inline constexpr int kLeagueRoster = 11;
inline constexpr int kPlayerHistory = 12;
inline constexpr int kPerCourseHistory = 13;
// Team Maint.
inline constexpr int kDefineTeam = 14;
inline constexpr int kClearTeams = 15;
inline constexpr int kTeamScores = 16;
// League Reports
inline constexpr int kPointsList = 17;
inline constexpr int kAverageScores = 18;
inline constexpr int kAbcdList = 19;
inline constexpr int kAbcdeList = 20;
inline constexpr int kFoursomeList = 21;
inline constexpr int kFivesomeList = 22;
// Courses
inline constexpr int kAddCourse = 23;
inline constexpr int kCourseRanking = 24;
// Options
inline constexpr int kSetup = 25;
inline constexpr int kPointsEquivalents = 26;
inline constexpr int kNumberOfScores = 27;
inline constexpr int kScreenColors = 28;
inline constexpr int kDiagnostics = 29;
inline constexpr int kDataPath = 30;
inline constexpr int kHeader = 31;
inline constexpr int kSaveSetup = 32;
inline constexpr int kDosShell = 33;
inline constexpr int kExit = 34;
inline constexpr int kConfirmExit = 100;   // also the menu's headings and the exit submenu
// Questions and lists inside the score entry
inline constexpr int kLeagueScoreQuestion = 35;
inline constexpr int kRecordScoreQuestion = 36;
inline constexpr int kSelectCourse = 37;
// Undo and the corrections
inline constexpr int kUndo = 38;
inline constexpr int kEditPlayer = 39;
inline constexpr int kEditCourse = 40;
inline constexpr int kDeleteCourse = 41;
inline constexpr int kRotatingPairs = 42;
// Handicaps
inline constexpr int kHandicapData = 60;
inline constexpr int kHandicapRules = 61;
inline constexpr int kHandicapList = 62;
inline constexpr int kHandicapRecord = 63;
// Cards from phones
inline constexpr int kEntryCodes = 43;
inline constexpr int kPhoneCards = 44;
// League nights (a range of their own)
inline constexpr int kScheduleWeeks = 70;
inline constexpr int kAbsencesAndSubs = 71;
inline constexpr int kMatchStandings = 72;
inline constexpr int kWeeklyResults = 73;
inline constexpr int kSkins = 74;
inline constexpr int kCardsOfAPlayer = 75;
inline constexpr int kNewSeason = 76;

// Every category above, for the test that each has its page.
inline constexpr int kAll[] = {
    kRosterMaint, kTeamMaint, kLeagueReports, kCourses, kScores, kOptions, kAddPlayer,
    kDeletePlayer, kChangeStatus, kFullRoster, kLeagueRoster, kPlayerHistory, kPerCourseHistory,
    kDefineTeam, kClearTeams, kTeamScores, kPointsList, kAverageScores, kAbcdList, kAbcdeList,
    kFoursomeList, kFivesomeList, kAddCourse, kCourseRanking, kSetup, kPointsEquivalents,
    kNumberOfScores, kScreenColors, kDiagnostics, kDataPath, kHeader, kSaveSetup, kDosShell, kExit,
    kConfirmExit, kLeagueScoreQuestion, kRecordScoreQuestion, kSelectCourse, kUndo, kEditPlayer,
    kEditCourse, kDeleteCourse, kRotatingPairs,
    kHandicapData, kHandicapRules, kHandicapList, kHandicapRecord, kEntryCodes, kPhoneCards,
    kScheduleWeeks, kAbsencesAndSubs, kMatchStandings, kWeeklyResults, kSkins, kCardsOfAPlayer, kNewSeason};

}  // namespace help
