// The four reports of chosen players: the A,B,C,D and A,B,C,D,E class lists
// and the foursome and fivesome pairings. Each starts the same way: the
// printer test, the user ticks players in a pick list, the ticked players are
// sorted lowest average first, the paper prompt; then the report prints while
// the prompt stays on screen.
#pragma once

#include <vector>

#include "data/records.h"
#include "ui/print_sequence.h"

// Which report BuildSelectList prints (its `whichlist`).
inline constexpr int kAbcdList = 1;
inline constexpr int kAbcdeList = 2;
inline constexpr int kFoursomeList = 3;
inline constexpr int kFivesomeList = 4;

// The character a ticked player's pick entry carries in its second column
// (the check mark of code page 437).
inline constexpr char kTickMark = static_cast<char>(0xFB);

// Menu handlers (also in handlers/menu_handlers.h): BuildSelectList with 1, 2, 3, 4.
void ABCDCaller();
void ABCDECaller();
void FoursomeCaller();
void FivesomeCaller();

// The printer test, then the tick list: true with the ticked players in
// `chosen`, lowest average first; false when the printer is not ready, there
// are no players, nobody was ticked or memory ran out (the message shown).
// Every player's mark (other_info) is 0 again on every way out.
bool ChoosePlayers(PrintSequence& print, std::vector<const member_rec*>& chosen);

// The whole dialog. Printer not ready, no players, no memory for the sort and
// an unknown `whichlist` each show their message and print nothing; Esc with
// nobody ticked, or at the paper prompt, ends quietly. Each Enter in the pick
// list ticks or unticks that player and brings the list back with the bar on
// the next entry. Every player's mark (other_info) is 0 again on every way out.
void BuildSelectList(int whichlist);
// The tick list's opening callback: " Select Players for Report " at the left
// of the top border, the opening chirp, the shadow.
void AddListTitle();

// The reports, given the players sorted lowest average first. Each tests the
// printer again ("Printer fault detected... check printer", 3 s) and sends its
// bytes as one job; a printer failing part way gets the same message. The
// pairings first check there are enough players for one group (their own
// message, 3 s, and the printer is not tested).
void ABCDList(const std::vector<const member_rec*>& list, int num_of_groups);
void FoursomeList(const std::vector<const member_rec*>& list);
void FivesomeList(const std::vector<const member_rec*>& list);
