#include "ui/pick_lists.h"
#include "ui/league.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"

namespace {

// One allocation holds the pointer array and, after it, the string block, so
// the array can always be released whole, even when the list is empty.
template <class Rec>
char** build(const std::vector<Rec>& list, std::size_t slot, void (*text)(const Rec&, char*)) {
    const std::size_t count = list.size();
    const std::size_t pointers = (count + 1) * sizeof(char*);
    const std::size_t total = pointers + (count + 1) * slot;
    void* memory = std::calloc(1, total);
    if (!memory) {
        Error("Error allocating memory for pick string", 20, 1);
        return nullptr;
    }
    auto** array = static_cast<char**>(memory);
    char* block = static_cast<char*>(memory) + pointers;
    for (std::size_t n = 0; n < count; ++n) {
        array[n] = block + n * slot;
        text(list[n], array[n]);
    }
    array[count] = nullptr;
    return array;
}

void copy_text(char*& out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    out += text.size();
}

void member_text(const member_rec& rec, char* out) { MemberPickText(rec, out); }
void course_text(const course_rec& rec, char* out) { CoursePickText(rec, out); }

void dress(const char* title) {
    wtitle(title, TLEFT, attrs.borders.attr);
    OpenSound();
    wshadow(attrs.shadow.attr);
}

}  // namespace

void MemberPickText(const member_rec& rec, char out[kMemberSlot]) {
    // 3 + 14 + 2 + 14 characters at most: always fits its slot.
    char* p = out;
    copy_text(p, "   ");
    copy_text(p, field_text(rec.last_name).substr(0, 14));
    copy_text(p, ", ");
    copy_text(p, field_text(rec.first_name).substr(0, 14));
    *p = '\0';
}

void CoursePickText(const course_rec& rec, char out[kCourseSlot]) {
    char* p = out;
    copy_text(p, field_text(rec.course_name).substr(0, kCourseSlot - 1));
    *p = '\0';
}

char** BuildMemberPickList() { return build(league.members, kMemberSlot, member_text); }

char** BuildCoursePickList() { return build(league.courses, kCourseSlot, course_text); }

void FreePickList(char** list) { std::free(list); }

void AddTitle() { dress(" <RETURN> to select "); }

void AddCrsTitle() { dress(" Select Player "); }
