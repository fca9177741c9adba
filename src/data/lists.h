// The order of the two lists and sorted insertion into them. Players stand in
// ascending order of last name, then first name; courses of name; both compared
// case-blind, byte by byte, so a space sorts before any letter ("Van Dyke"
// before "Vance"). Names equal under that comparison are duplicates.
//
// The lists are league.members and league.courses (data/records.h): the n-th
// element is the n-th record from the head, and a "cursor" below is an index
// into the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "data/records.h"

// ---- comparison (pure) ----------------------------------------------------------
// Negative when a sorts before b, 0 when equal, positive after: last names
// first, then first names.
int CompareMemberNames(const member_rec& a, const member_rec& b);
// The same for course names.
int CompareCourseNames(const course_rec& a, const course_rec& b);

// Where sorted insertion puts a new record: the list is walked from its head and
// the record goes in front of the first one it sorts before (at the end when
// there is none); meeting an equal name on the way makes it a duplicate.
struct InsertPlace {
    bool duplicate = false;
    std::size_t index = 0;   // the cursor the record goes in front of (size(): at the end)
};
InsertPlace FindMemberPlace(const std::vector<member_rec>& list, const member_rec& rec);
InsertPlace FindCoursePlace(const std::vector<course_rec>& list, const course_rec& rec);

// ---- the list operations, on `league` -----------------------------------------------
// 1 when `rec` sorts before the player at `cursor`, 0 when after; -1 when the
// two are equal: "This is a duplicate record" has been shown for 2 seconds and
// the caller drops the record. A cursor past the last record gives 0.
int CheckForInsert(const member_rec& rec, std::size_t cursor);
// Puts `rec` in front of the player at `cursor` (at the end when cursor is the
// list's size). Always 1.
int InsertRecord(const member_rec& rec, std::size_t cursor);
// The same two for courses, comparing names alone.
int CheckForCourseInsert(const course_rec& rec, std::size_t cursor);
int InsertCourseRecord(const course_rec& rec, std::size_t cursor);

// Reserves room for one more record in `list` before a form is filled in for
// it; false when memory has run out (the list is unchanged either way).
template <class Rec>
bool RoomForOneMore(std::vector<Rec>& list) {
    try {
        list.reserve(list.size() + 1);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Sorted insertion of a complete new player: 1 inserted (its index in *where),
// -1 a duplicate: "This is a duplicate record" shown 2 s, the list unchanged.
int InsertMemberSorted(const member_rec& rec, std::size_t* where = nullptr);
// The same for a new course.
int InsertCourseSorted(const course_rec& rec, std::size_t* where = nullptr);

// ---- look-ups --------------------------------------------------------------------
// Index of the first player with this clock number, or -1.
int FindMemberByClock(std::int32_t clocknum);
