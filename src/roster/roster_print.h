// The two roster printouts of the Roster menu: every player (FullRoster) or
// the league members only (MemberRoster). The paper prompt stays on screen
// while the roster prints; the printer is tested once Enter is pressed.
#pragma once

#include <cstdint>
#include <string>

#include "data/records.h"
#include "ui/print_sequence.h"

// Menu handlers (also in handlers/menu_handlers.h): the prompt, the printer
// test with "Printer fauld detected... check printer" for 2 s, then PrintRoster.
void FullRoster();    // every player, " - Full Roster"
void MemberRoster();  // league members only, " - Member Roster"

// Prints the roster `whichone` (0 every player, 1 players whose status is 1)
// as one printer job, with the diagnostic window naming each printed player
// for 100 ms when diagnostics are on. A printer that fails part way is
// reported with the rosters' printer message; what it took stays printed.
// Returns true when the printer took the whole roster.
bool PrintRoster(PrintSequence& print, std::int16_t whichone);

// The diagnostic window's line for a player: "Now printing:  Smith, John" and
// blanks to the end of the window's line, so a shorter name never shows the
// tail of a longer one shown before it.
std::string RosterDiagLine(const member_rec& player);
