// The arrays the kit's pick list (wpickstr) shows when the user picks a player
// or a course: entry n is the n-th record of its list, then a null pointer.
//
//   char** names = BuildMemberPickList();
//   if (!names) return;                       // message already shown
//   int n = wpickstr(10, 12, 10 + h, 47, 1, ..., names, AddTitle);
//   ... league.members[n] when n >= 0 ...
//   FreePickList(names);
#pragma once

#include <cstddef>

#include "data/records.h"
#include "ui/league.h"

// Every entry of a list is a slot of this many bytes, NUL-terminated. A dialog
// may write marks into the mark area of a player entry while it holds the
// list; the rest of an entry is the list's own.
constexpr std::size_t kMemberSlot = 36;
constexpr std::size_t kCourseSlot = 31;
// The mark area every player entry begins with: a typed letter in a player
// list looks past it, at the last name (wpickkeycol).
constexpr int kMemberMarkArea = 3;

// "   Smith, Adam": three blanks (the mark area for ticks and team marks), the
// last name, a comma and a blank, the first name; for every player in list
// order. Null when memory ran out ("Error allocating memory for pick string"
// shown for 2 s). The array is kept for the next opening once it is given
// back (FreePickList): that opening writes again only the entries whose
// records' names changed, whatever changed them, and blanks every mark area,
// so it costs a comparison of the names rather than a new list. A list built
// while another of the same kind is out is made apart.
char** BuildMemberPickList();
// The course names alone, in list order. Null as above.
char** BuildCoursePickList();
// Releases an array built above (null is allowed).
void FreePickList(char** list);

// Entry n of the player list as BuildMemberPickList writes it, made from
// league.members[n] as it is now: for wpickfn, which makes only the rows in
// view, so a dialog that writes no marks opens in the same time in a league
// of 32,767 players as in one of ten. The text lives in a buffer the next
// call reuses.
const char* MemberPickEntry(int n);

// The texts of single entries, as the builders write them.
void MemberPickText(const member_rec& rec, char out[kMemberSlot]);
void CoursePickText(const course_rec& rec, char out[kCourseSlot]);

// Open callbacks for wpickstr: the title at the left of the top border in the
// border colour, the opening chirp, and a shadow. AddTitle: " <RETURN> to
// select "; AddCrsTitle: " Select Player ".
void AddTitle();
void AddCrsTitle();

// The two pickers the roster and course dialogs open before their forms,
// each the index of the record picked, or -1 on Esc or when the list is
// empty ("No members found on file" / "No courses found on file" shown).
// A player from the list at rows 10 on, columns 12 to 47, made as it is
// shown (MemberPickEntry), a typed letter finding a last name; the mouse
// kept to the list while it stands.
int PickPlayerFromRoster();
// A course from the list at rows 6 on, columns 38 to 78, opening with the chirp.
int PickCourseToChange();
