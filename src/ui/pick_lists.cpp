#include "ui/pick_lists.h"
#include "ui/league.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"

namespace {

// One allocation holds the pointer array and, after it, the string block, so
// the array can always be released whole, even when the list is empty.
char** allocate(std::size_t capacity, std::size_t slot) {
    const std::size_t pointers = (capacity + 1) * sizeof(char*);
    void* memory = std::calloc(1, pointers + (capacity + 1) * slot);
    if (!memory) {
        Error("Error allocating memory for pick string", 20, 1);
        return nullptr;
    }
    auto** array = static_cast<char**>(memory);
    char* block = static_cast<char*>(memory) + pointers;
    for (std::size_t n = 0; n <= capacity; ++n) array[n] = block + n * slot;
    return array;
}

// What an entry's text is made from: the name fields whole, as the record
// holds them. A record whose fields still hold these bytes makes the same
// text; any other byte (even past a field's NUL) counts as a change.
struct MemberKey {
    char first[sizeof member_rec::first_name];
    char last[sizeof member_rec::last_name];
};
struct CourseKey {
    char name[sizeof course_rec::course_name];
};

bool same(const MemberKey& key, const member_rec& rec) {
    return std::memcmp(key.first, rec.first_name, sizeof key.first) == 0 &&
           std::memcmp(key.last, rec.last_name, sizeof key.last) == 0;
}
void keep(MemberKey& key, const member_rec& rec) {
    std::memcpy(key.first, rec.first_name, sizeof key.first);
    std::memcpy(key.last, rec.last_name, sizeof key.last);
}
bool same(const CourseKey& key, const course_rec& rec) {
    return std::memcmp(key.name, rec.course_name, sizeof key.name) == 0;
}
void keep(CourseKey& key, const course_rec& rec) { std::memcpy(key.name, rec.course_name, sizeof key.name); }

// The list of one kind of record, kept from one opening to the next: a
// dialog in a league of 32,767 players would otherwise format and allocate
// every entry each time it opens. Whatever changed the league's list since
// (players added, deleted, renamed, an undo reloading the lists, a test
// putting in a league of its own), each opening compares every record's name
// fields with those its entry was made from and writes again only the entries
// that differ; nothing has to tell the list that its records changed, so no
// way of changing them can leave a stale name. The mark areas go back to
// blanks at every opening, so no tick or team mark reaches the next dialog.
template <class Rec, class Key, std::size_t Slot, std::size_t Marks>
class KeptList {
public:
    using Text = void (*)(const Rec&, char*);
    explicit KeptList(Text text) : text_(text) {}
    KeptList(const KeptList&) = delete;
    KeptList& operator=(const KeptList&) = delete;
    ~KeptList() { std::free(array_); }

    char** lend(const std::vector<Rec>& list) {
        const std::size_t count = list.size();
        // A second list of the same records while the first is out (never in
        // this program, but allowed) is built apart and released whole.
        if (lent_) return fresh(list);
        if (!array_ || count > capacity_) {
            char** grown = allocate(count, Slot);
            if (!grown) return nullptr;
            try {
                keys_.resize(count);
            } catch (const std::bad_alloc&) {
                std::free(grown);
                Error("Error allocating memory for pick string", 20, 1);
                return nullptr;
            }
            std::free(array_);
            array_ = grown;
            capacity_ = count;
            end_ = count;
            built_ = 0;
        }
        // The end mark moves with the count; the slot it stood on is an
        // entry again, written below like any other.
        array_[end_] = slot(end_);
        array_[count] = nullptr;
        end_ = count;
        for (std::size_t n = 0; n < count; ++n) {
            if (n < built_ && same(keys_[n], list[n])) {
                std::memset(array_[n], ' ', Marks);
            } else {
                keep(keys_[n], list[n]);
                text_(list[n], array_[n]);
            }
        }
        built_ = std::max(built_, count);
        lent_ = true;
        return array_;
    }

    // True when the list was this one's (now back for the next opening).
    bool take_back(char** list) {
        if (!list || list != array_) return false;
        lent_ = false;
        return true;
    }

private:
    char* slot(std::size_t n) const {
        return reinterpret_cast<char*>(array_) + (capacity_ + 1) * sizeof(char*) + n * Slot;
    }

    char** fresh(const std::vector<Rec>& list) const {
        char** array = allocate(list.size(), Slot);
        if (!array) return nullptr;
        for (std::size_t n = 0; n < list.size(); ++n) text_(list[n], array[n]);
        array[list.size()] = nullptr;
        return array;
    }

    Text text_;
    char** array_ = nullptr;
    std::vector<Key> keys_;      // what entry n was made from, below built_
    std::size_t capacity_ = 0;   // entries the allocation holds
    std::size_t end_ = 0;        // where the end mark stands
    std::size_t built_ = 0;      // entries below this hold a text
    bool lent_ = false;
};

void copy_text(char*& out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    out += text.size();
}

void member_text(const member_rec& rec, char* out) { MemberPickText(rec, out); }
void course_text(const course_rec& rec, char* out) { CoursePickText(rec, out); }

KeptList<member_rec, MemberKey, kMemberSlot, kMemberMarkArea>& member_list() {
    static KeptList<member_rec, MemberKey, kMemberSlot, kMemberMarkArea> list(member_text);
    return list;
}

KeptList<course_rec, CourseKey, kCourseSlot, 0>& course_list() {
    static KeptList<course_rec, CourseKey, kCourseSlot, 0> list(course_text);
    return list;
}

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

const char* MemberPickEntry(int n) {
    static char text[kMemberSlot];
    MemberPickText(league.members.at(static_cast<std::size_t>(n)), text);
    return text;
}

char** BuildMemberPickList() { return member_list().lend(league.members); }

char** BuildCoursePickList() { return course_list().lend(league.courses); }

void FreePickList(char** list) {
    if (member_list().take_back(list) || course_list().take_back(list)) return;
    std::free(list);
}

void AddTitle() { dress(" <RETURN> to select "); }

void AddCrsTitle() { dress(" Select Player "); }

int PickPlayerFromRoster() {
    if (league.nummembers() == 0) {
        Error("No members found on file", 20, 1);
        return -1;
    }
    const int height = league.nummembers() < 12 ? league.nummembers() + 1 : 12;
    msvbounds(11, height + 9);
    mshbounds(12, 47);
    wpickkeycol(kMemberMarkArea);
    const int n = wpickfn(10, 12, height + 10, 47, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr,
                          attrs.bars.attr, league.nummembers(), MemberPickEntry, AddTitle);
    msvbounds(5, 23);
    mshbounds(0, 79);
    return n >= 0 && n < league.nummembers() ? n : -1;
}

int PickCourseToChange() {
    if (league.numcourses() == 0) {
        Error("No courses found on file", 20, 1);
        return -1;
    }
    char** names = BuildCoursePickList();
    if (!names) return -1;
    const int bottom = league.numcourses() < 12 ? league.numcourses() + 7 : 18;
    const int n = wpickstr(6, 38, bottom, 78, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, attrs.bars.attr,
                           names, OpenSound);
    FreePickList(names);
    return n >= 0 && n < league.numcourses() ? n : -1;
}
