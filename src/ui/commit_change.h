// The program's side of the change door (data/change_door.h): the league the
// program has open, and a planned change committed in it, stamped with the
// terminal's clock.
//
//   door::Plan plan("Status of Smith, John: league member");
//   if (!PlanMemberRecord(plan, index, after)) return;   // ui/master_file_writes.h (says why)
//   const door::Result r = CommitChange(plan);
//   if (!r.made()) return Error(CommitMessage(r).c_str(), 20, 1);
//   ...the lists follow the files...
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/change_door.h"
#include "data/records.h"

// The data directory and the set-up file in force.
changelog::Places LeaguePlaces();

// What the user is told when the league cannot be opened for changes.
inline constexpr const char* kLogFolderIsLink = "FRLLOG is a symbolic link - Fairlog cannot start";
inline constexpr const char* kLeagueNotRecovered = "The league could not be recovered - changes refused";

// Opens the league at LeaguePlaces() through the door (its lock taken, its
// recovery run), closing the one open before (its writes made durable) once
// the new one is had; `notes` as League::open gives them. InUse keeps the
// league open before as it was.
door::Opening OpenLeague(std::vector<std::string>& notes);
// The league closed: its writes made durable, its lock let go.
void CloseLeague();
// The league the program has open (null: none could be).
door::League* OpenedLeague();
// Every write so far made durable: before the program leaves a data directory.
void SettleLeague();

// Commits `plan` in the open league. Shows nothing: the caller says what the
// result means to the user (see CommitMessage).
door::Result CommitChange(door::Plan& plan);
// A message for a change that was not made: the file and the reason, and that
// nothing was changed; empty for a change that was made.
std::string CommitMessage(const door::Result& result);

// Says why a change was not made, for 2 s: the log's trouble when it could
// not take the change, else `file_message` (the message the usual writer
// of that file gives, "Error opening FRLMEMBR.DAT file" say).
void SayNotMade(const door::Result& result, const char* file_message);

// The time an entry is stamped with: the terminal's clock, "MM-DD-YYYY HH:MM:SS".
std::string ChangeTime();

// "Smith, John (I.D. 12)" and "Smith, John": how descriptions name a player.
std::string PlayerText(const member_rec& rec);
std::string PlayerName(const member_rec& rec);

// Benchmarks turn the log's images off for their baseline; on by default.
void SetChangeLogging(bool on);

// The lists whose files were among `images` (every list with `every_list`:
// after an undo that failed, when a file may not be as it was) and the
// settings when the set-up file was among them, read again from the files
// after an undo put them back.
void ReloadAfterUndo(const std::vector<changelog::Image>& images, bool every_list = false);
