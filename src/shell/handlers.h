// The menu handlers: one per selectable entry of the menu tree. Each takes no
// arguments, runs with the menus on screen, opens and closes its own windows,
// reports its own failures and returns to the entry that called it.
#pragma once

// Roster
void AddMember();
void DelMember();
void ChangeMember();
void FullRoster();
void MemberRoster();
void MemberHistory();
void PerCourseHistory();
// Teams
void DefineTeam();
void ClearTeams();
void TeamScores();
// League reports
void PointsList();
void AverageList();
void ABCDCaller();
void ABCDECaller();
void FoursomeCaller();
void FivesomeCaller();
// Courses
void AddCourse();
void RankCourse();
// Scores
void EnterScores();
// Options, Set-up
void PointsEq();
void NumScores();
void ColorSetup();
void Diagnostics();
void FilePath();
void HeaderString();
void SaveSetup();
void DosShell();
void ExitOut();
