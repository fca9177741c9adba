#include "data/lists.h"

#include <string_view>

#include "text/letter_fold.h"

namespace {

// Byte comparison through a fold: folded bytes in turn, the shorter text
// first when one is the start of the other.
template <class Fold>
int compare_through(std::string_view a, std::string_view b, Fold fold) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = fold(static_cast<unsigned char>(a[i]));
        const unsigned char y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Case-blind, with an accented letter standing with its plain letter (Müller
// among the Mu- names); names the same but for their accents then go plain
// first ("Muller" before "Müller"), and only names equal but for case are
// the same name.
int compare_folded(std::string_view a, std::string_view b) {
    if (const int c = compare_through(a, b, text::base_letter)) return c;
    return compare_through(a, b, text::small_letter);
}

template <class Rec, class Compare>
InsertPlace find_place(const std::vector<Rec>& list, const Rec& rec, Compare compare) {
    InsertPlace place;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int c = compare(rec, list[i]);
        if (c == 0) {
            place.duplicate = true;
            place.index = i;
            return place;
        }
        if (c < 0) {
            place.index = i;
            return place;
        }
    }
    place.index = list.size();
    return place;
}

}  // namespace

int CompareMemberNames(const member_rec& a, const member_rec& b) {
    if (const int c = compare_folded(field_text(a.last_name), field_text(b.last_name))) return c;
    return compare_folded(field_text(a.first_name), field_text(b.first_name));
}

int CompareCourseNames(const course_rec& a, const course_rec& b) {
    return compare_folded(field_text(a.course_name), field_text(b.course_name));
}

InsertPlace FindMemberPlace(const std::vector<member_rec>& list, const member_rec& rec) {
    // In a long list most records sort before the new one by the first letter
    // of their last name alone: a record whose last name is empty, or begins
    // with a letter that folds lower, compares below a new last name that is
    // not empty, so it is passed without the whole comparison (the walk, and
    // so its answer in any list, sorted or not, is the same).
    const unsigned char first = static_cast<unsigned char>(rec.last_name[0]);
    if (first == 0) return find_place(list, rec, CompareMemberNames);
    const unsigned char folded = text::base_letter(first);
    std::size_t i = 0;
    for (;;) {
        while (i < list.size()) {
            const unsigned char other = static_cast<unsigned char>(list[i].last_name[0]);
            if (other != 0 && text::base_letter(other) >= folded) break;
            ++i;
        }
        if (i == list.size()) return InsertPlace{false, list.size()};
        const int c = CompareMemberNames(rec, list[i]);
        if (c <= 0) return InsertPlace{c == 0, i};
        ++i;
    }
}

InsertPlace FindCoursePlace(const std::vector<course_rec>& list, const course_rec& rec) {
    return find_place(list, rec, CompareCourseNames);
}

bool InsertMemberSorted(std::vector<member_rec>& list, const member_rec& rec, std::size_t* where) {
    const InsertPlace place = FindMemberPlace(list, rec);
    if (place.duplicate) return false;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place.index), rec);
    if (where) *where = place.index;
    return true;
}

bool InsertCourseSorted(std::vector<course_rec>& list, const course_rec& rec, std::size_t* where) {
    const InsertPlace place = FindCoursePlace(list, rec);
    if (place.duplicate) return false;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place.index), rec);
    if (where) *where = place.index;
    return true;
}

int FindMemberByClock(const std::vector<member_rec>& list, std::int32_t clocknum) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].clocknum == clocknum) return static_cast<int>(i);
    return -1;
}
