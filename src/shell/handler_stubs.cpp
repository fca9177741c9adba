// Placeholders for handlers not written yet: an entry whose handler is missing
// simply returns to the menu. A real definition anywhere in the program replaces
// its placeholder here at link time.
#include "shell/handlers.h"

#define FAIRLOG_PLACEHOLDER(name) __attribute__((weak)) void name() {}

FAIRLOG_PLACEHOLDER(AddMember)
FAIRLOG_PLACEHOLDER(DelMember)
FAIRLOG_PLACEHOLDER(ChangeMember)
FAIRLOG_PLACEHOLDER(FullRoster)
FAIRLOG_PLACEHOLDER(MemberRoster)
FAIRLOG_PLACEHOLDER(MemberHistory)
FAIRLOG_PLACEHOLDER(PerCourseHistory)
FAIRLOG_PLACEHOLDER(DefineTeam)
FAIRLOG_PLACEHOLDER(ClearTeams)
FAIRLOG_PLACEHOLDER(TeamScores)
FAIRLOG_PLACEHOLDER(PointsList)
FAIRLOG_PLACEHOLDER(AverageList)
FAIRLOG_PLACEHOLDER(ABCDCaller)
FAIRLOG_PLACEHOLDER(ABCDECaller)
FAIRLOG_PLACEHOLDER(FoursomeCaller)
FAIRLOG_PLACEHOLDER(FivesomeCaller)
FAIRLOG_PLACEHOLDER(AddCourse)
FAIRLOG_PLACEHOLDER(RankCourse)
FAIRLOG_PLACEHOLDER(EnterScores)
FAIRLOG_PLACEHOLDER(PointsEq)
FAIRLOG_PLACEHOLDER(NumScores)
FAIRLOG_PLACEHOLDER(ColorSetup)
FAIRLOG_PLACEHOLDER(Diagnostics)
FAIRLOG_PLACEHOLDER(FilePath)
FAIRLOG_PLACEHOLDER(HeaderString)
