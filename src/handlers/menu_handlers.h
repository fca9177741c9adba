// The menu handlers of the roster, courses, scores, reports and teams: one per
// selectable entry of the menu tree (shell/menu_tree.cpp). Each takes no
// arguments, runs with the menus on screen, opens and closes its own windows,
// reports its own failures and returns to the entry that called it. Each is
// written in the folder its pull-down names; shell/handlers.h adds the
// Options entries that belong to the shell.
#pragma once

// Roster (roster/)
void AddMember();
void DelMember();
void ChangeMember();
void EditMember();   // roster/edit_member.cpp
void FullRoster();
void MemberRoster();
// Player histories (reports/history_handlers.cpp)
void MemberHistory();
void PerCourseHistory();
// Teams (teams/)
void DefineTeam();
void ClearTeams();
void TeamScores();
// League nights (teams/): the schedule, absences, and the nights' reports
void ScheduleWeeks();     // teams/schedule_weeks.cpp
void AbsencesAndSubs();   // teams/absences_subs.cpp
void MatchStandings();    // teams/night_reports.cpp
void WeeklyResults();     // teams/night_reports.cpp
void SkinsReport();       // reports/skins_report.cpp
void CardsOfAPlayer();    // roster/cards_of_player.cpp
void NewSeason();         // handlers/new_season.cpp
// League reports (reports/)
void PointsList();
void AverageList();
void ABCDCaller();
void ABCDECaller();
void FoursomeCaller();
void FivesomeCaller();
void RotatingPairsCaller();
void EntryCodesCaller();   // reports/entry_codes.cpp
// Courses (courses/)
void AddCourse();
void EditCourse();     // courses/edit_course.cpp
void DeleteCourse();
void RankCourse();
// Scores (scoring/)
void EnterScores();
// Options, Undo (handlers/undo_change.cpp): the latest change taken back
void UndoChange();
// Handicaps (data/handicap/): a course's slope and stroke indexes
// (courses/handicap_data.cpp), the Handicap List (reports/handicap_list.cpp)
// and a player's Handicap Record (roster/handicap_record.cpp)
void HandicapData();
void HandicapList();
void HandicapRecord();
// Options, Phone Cards (scoring/phone_cards.cpp): the cards posted from
// phones, approved or rejected one at a time
void PhoneCards();
