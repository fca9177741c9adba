// The order of the two lists and sorted insertion into them. Players stand in
// ascending order of last name, then first name; courses of name; both compared
// case-blind, byte by byte, so a space sorts before any letter ("Van Dyke"
// before "Vance"). An accented letter sorts with its plain letter (Müller
// among the Mu- names, after a Muller). Names equal under that comparison
// (so equal but for case) are duplicates.
//
// The n-th element of a list is the n-th record from the head.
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

// ---- changing and searching a list ------------------------------------------------
// Reserves room for one more record in `list` before a form is filled in for
// it; false when memory has run out (the list is unchanged either way). Room
// grows by half the list at a time, so adding players one after another
// costs amortised constant time, not a copy of the whole list each.
template <class Rec>
bool RoomForOneMore(std::vector<Rec>& list) {
    if (list.size() < list.capacity()) return true;
    try {
        list.reserve(list.size() + list.size() / 2 + 16);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Sorted insertion of a complete new player: true when inserted (its index in
// *where); false for a duplicate, the list unchanged.
bool InsertMemberSorted(std::vector<member_rec>& list, const member_rec& rec,
                        std::size_t* where = nullptr);
// The same for a new course.
bool InsertCourseSorted(std::vector<course_rec>& list, const course_rec& rec,
                        std::size_t* where = nullptr);

// Index of the first player with this clock number, or -1.
int FindMemberByClock(const std::vector<member_rec>& list, std::int32_t clocknum);
