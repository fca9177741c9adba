/*
 * Turns a change to the member or course list into a plan of file writes and keeps track of
 * whether the file on disk still holds the list in memory. A load records the file's identity or
 * marks the file as one not to be replaced. The planners consult that record: a matching file gets
 * a splice of the records concerned, another is replaced whole. The Save functions plan, commit
 * and then note the new identity; a caller that uses a planner directly has to commit and note it
 * itself, once the list matches the file.
 */
#include "ui/master_file_writes.h"

#include <sys/stat.h>

#include "data/file_names.h"
#include "data/master_files.h"
#include "data/record_codec.h"
#include "kit/kit.h"
#include "sys/file_io.h"
#include "ui/attributes.h"
#include "ui/commit_change.h"
#include "ui/dialogs.h"
#include "ui/league.h"
#include "ui/settings.h"

namespace {

// The diagnostic window names every record, but a rewrite never waits more
// than this in all: at 100 ms a player a league of 32,767 would stand for 55
// minutes. Up to 30 players (12 courses) each still waits its full pause.
constexpr unsigned kDiagBudgetMs = 3000;

// Shows the records one after another in a single message window, written over the same row, and
// closes it at the end. Does nothing when the window is not asked for.
template <class Rec>
void show_diagnostics(const std::vector<Rec>& list, std::string (*diag_line)(const Rec&), unsigned wait_ms,
                      DiagWindow diagnostics) {
    if (diagnostics != DiagWindow::Shown) return;
    const unsigned pause = DiagPauseMs(wait_ms, list.size());
    // Error leaves its window open here, so a changed active handle is the sign that it opened;
    // the handle from before is kept to tell the two apart.
    const int before = whandle();
    Error(" ", 0, 0);
    // Should the window not have opened, nobody else's window is written
    // into or closed.
    const int window = whandle() != before ? whandle() : 0;
    if (window) wtitle(" Diagnostic Window ", TRIGHT, attrs.borders.attr);
    for (const Rec& rec : list) {
        // Tested again for each record, because wprints writes to whichever window is active. The
        // pauses run even when no window opened.
        if (window && whandle() == window) wprints(0, 1, attrs.windows.attr, diag_line(rec).c_str());
        if (pause) delay(pause);
    }
    if (window) wclosewin(window);
}

// What the program knows of a master file: whether it could not be read at
// the start (then never replaced), and the identity of the file it last read
// or wrote while that file held the list.
struct Known {
    // Set by a load that failed for a reason other than absence of trouble with the content's
    // place: while it stands, the planners refuse the file.
    bool kept = false;
    bool valid = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec mtime {};
    struct timespec ctime {};
};
Known members_known;
Known courses_known;

// Compares device, inode, size and both times to the nanosecond. The change time is included
// because a program can set the modification time back, but a write still moves the change time.
bool same(const Known& k, const struct stat& st) {
    return k.valid && k.dev == st.st_dev && k.ino == st.st_ino && k.size == st.st_size &&
           k.mtime.tv_sec == st.st_mtim.tv_sec && k.mtime.tv_nsec == st.st_mtim.tv_nsec &&
           k.ctime.tv_sec == st.st_ctim.tv_sec && k.ctime.tv_nsec == st.st_ctim.tv_nsec;
}

// Takes down the file's identity without looking at its contents, so call it only when the file is
// known to hold the list; otherwise is_list would later accept a wrong file unread. A symbolic
// link or a missing file leaves the record invalid, which forces a byte comparison next time.
void note(Known& k, const std::string& path) {
    struct stat st {};
    k.valid = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (!k.valid) return;
    k.dev = st.st_dev;
    k.ino = st.st_ino;
    k.size = st.st_size;
    k.mtime = st.st_mtim;
    k.ctime = st.st_ctim;
}

// Whether the file holds the list: the same file as last known, or bytes equal.
template <class Rec>
bool is_list(Known& k, const std::string& path, const std::vector<Rec>& list,
             std::string (*encode_all)(const std::vector<Rec>&)) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    // The cheap way out: an unchanged identity spares reading and encoding the whole list.
    if (same(k, st)) return true;
    // The cap follows the list, twice its size in memory plus 4096 bytes, so an empty list still
    // allows a small read. A read that yields nothing counts as a mismatch.
    const auto now = file_io::read_bounded(path, list.size() * sizeof(Rec) * 2 + 4096);
    if (!now || *now != encode_all(list)) return false;
    note(k, path);
    return true;
}

// Returns true when the change must stop, after showing the reason for 3 s.
bool refused(bool kept, const char* name) {
    if (!kept) return false;
    const std::string message = std::string(name) + " could not be read - not changed";
    Error(message.c_str(), 30, 1);
    return true;
}

// The image could not be taken: the file cannot be read now.
bool unreadable(const char* name) {
    // The constant false lets a planner end in "replace_whole(...) || unreadable(name)", giving
    // the message and the failure together.
    const std::string message = std::string(name) + " could not be read - not changed";
    Error(message.c_str(), 30, 1);
    return false;
}

template <class Rec>
void read_master(const std::string& path, std::vector<Rec>& list,
                 MasterLoad (*load)(const std::string&, std::vector<Rec>&, bool*), const char* name, Known& known) {
    bool exact = false;
    const MasterLoad r = load(path, list, &exact);
    // Cleared first, so a reading that succeeds lifts a refusal left by an earlier one.
    known = Known{};
    // A file the load found byte for byte the list is taken for it; else
    // whether it is is found out at the first change (a lenient load may
    // have passed over bytes a rewrite would not write).
    if (r == MasterLoad::Loaded && exact) note(known, path);
    // Results other than these three leave the file open to being written.
    known.kept = r == MasterLoad::Unreadable || r == MasterLoad::TooLarge || r == MasterLoad::Link;
    if (!known.kept) return;
    const char* why = r == MasterLoad::TooLarge ? " is too large to read"
                      : r == MasterLoad::Link   ? " is a symbolic link"
                                                : " could not be read";
    const std::string message = std::string(name) + why + " - changes refused";
    Error(message.c_str(), 30, 1);
}

// A file of fixed-size records changed from `list` by putting `added` in
// place of `gone` records from `at`: the least the door need write when the
// file is the list, else the whole new list.
template <class Rec>
bool plan_records(door::Plan& plan, const char* name, Known& known, const std::string& path,
                  const std::vector<Rec>& list, std::size_t at, std::size_t gone, const std::vector<Rec>& added,
                  std::string (*encode_all)(const std::vector<Rec>&), std::size_t rec_size) {
    // `list` has to be the list before the change, since it is both what the file is compared with
    // and what the new contents are built from. The range from `at` to `at + gone` must lie within
    // it.
    if (refused(known.kept, name)) return false;
    const auto slice = [&](std::size_t from, std::size_t to) {
        return encode_all(std::vector<Rec>(list.begin() + static_cast<std::ptrdiff_t>(from),
                                           list.begin() + static_cast<std::ptrdiff_t>(to)));
    };
    if (file_io::exists(path) && is_list(known, path, list, encode_all)) {
        const bool same_length = gone == added.size();
        // Offsets are plain multiples of rec_size, so the encoding must be the records end to end.
        // With five records, an insertion at 2 gives offset 2 * rec_size, no old bytes, one new
        // record, and records 2 to 4 as the tail that shifts. When as many come as go, nothing
        // shifts and the tail is empty.
        door::splice(plan, name, list.size() * rec_size, at * rec_size, slice(at, at + gone), encode_all(added),
                     same_length ? std::string() : slice(at + gone, list.size()));
        return true;
    }
    std::vector<Rec> now(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(at));
    now.insert(now.end(), added.begin(), added.end());
    now.insert(now.end(), list.begin() + static_cast<std::ptrdiff_t>(at + gone), list.end());
    return door::replace_whole(plan, LeaguePlaces(), name, encode_all(now)) || unreadable(name);
}

// `to` is the place in the list after the record has been taken out, and `rec` may differ from the
// record it replaces. Moving from 1 to 3 gives lo 1 and hi 4: three records are replaced by three,
// and those outside keep their offsets.
template <class Rec>
bool plan_move(door::Plan& plan, const char* name, Known& known, const std::string& path, const std::vector<Rec>& list,
               std::size_t from, std::size_t to, const Rec& rec, std::string (*encode_all)(const std::vector<Rec>&),
               std::size_t rec_size) {
    // The records from the lower place to the higher change; the file's
    // length does not.
    std::vector<Rec> without = list;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(from));
    without.insert(without.begin() + static_cast<std::ptrdiff_t>(to), rec);
    const std::size_t lo = std::min(from, to), hi = std::max(from, to) + 1;
    return plan_records(plan, name, known, path, list, lo, hi - lo,
                        std::vector<Rec>(without.begin() + static_cast<std::ptrdiff_t>(lo),
                                         without.begin() + static_cast<std::ptrdiff_t>(hi)),
                        encode_all, rec_size);
}

}  // namespace

// Shares the 3000 ms budget among the records, never above wait_ms. At 100 ms, 30 records get 100
// each, 31 get 96, and more than 3000 get 0, which skips the delay. The zero test prevents a
// division by zero.
unsigned DiagPauseMs(unsigned wait_ms, std::size_t records) {
    if (records == 0) return wait_ms;
    const std::size_t share = kDiagBudgetMs / records;
    return share < wait_ms ? static_cast<unsigned>(share) : wait_ms;
}

std::string MemberFilePath() { return settings.datafilepath + kMemberFileName; }
std::string CourseFilePath() { return settings.datafilepath + kCourseFileName; }

// The closing blanks, 17 with the single one, wipe what a longer name left on the row when the
// next line is written over it.
std::string MemberDiagLine(const member_rec& rec) {
    std::string line = "Now writing record for: ";
    line += field_text(rec.last_name);
    line += ", ";
    line += field_text(rec.first_name);
    line += ' ';
    line.append(16, ' ');
    return line;
}

std::string CourseDiagLine(const course_rec& rec) {
    std::string line = "Now writing record for: ";
    line += field_text(rec.course_name);
    line.append(7, ' ');
    return line;
}

DiagWindow SettingsDiagWindow() {
    return settings.diag_flg != 0 ? DiagWindow::Shown : DiagWindow::Quiet;
}

void ReadMemberFile() { read_master(MemberFilePath(), league.members, LoadMemberFile, kMemberFileName, members_known); }
void ReadCourseFile() { read_master(CourseFilePath(), league.courses, LoadCourseFile, kCourseFileName, courses_known); }

bool MemberFileKept() { return members_known.kept; }
bool CourseFileKept() { return courses_known.kept; }

// Can read the whole file when its identity has changed, and renews the noted identity if the
// bytes match.
bool MemberFileIsList() { return is_list(members_known, MemberFilePath(), league.members, EncodeMemberFile); }
bool CourseFileIsList() { return is_list(courses_known, CourseFilePath(), league.courses, EncodeCourseFile); }

// Call after a commit and once the list holds the change: the identity is noted without comparing
// bytes.
void MemberFileWritten() { note(members_known, MemberFilePath()); }
void CourseFileWritten() { note(courses_known, CourseFilePath()); }

void ShowMemberDiagnostics(const std::vector<member_rec>& list, DiagWindow diagnostics) {
    show_diagnostics<member_rec>(list, MemberDiagLine, 100, diagnostics);
}

void ShowCourseDiagnostics(const std::vector<course_rec>& list, DiagWindow diagnostics) {
    show_diagnostics<course_rec>(list, CourseDiagLine, 250, diagnostics);
}

// Works from the list as it stands after the change, unlike the record planners below. The refusal
// comes before the diagnostic window, so no record is announced for a file that will not be
// written. True with nothing added to the plan means the file already holds the list.
bool PlanMemberFile(door::Plan& plan, DiagWindow diagnostics) {
    if (refused(members_known.kept, kMemberFileName)) return false;
    ShowMemberDiagnostics(league.members, diagnostics);
    if (file_io::exists(MemberFilePath()) && MemberFileIsList()) return true;
    return door::replace_whole(plan, LeaguePlaces(), kMemberFileName, EncodeMemberFile(league.members)) ||
           unreadable(kMemberFileName);
}

bool PlanCourseFile(door::Plan& plan, DiagWindow diagnostics) {
    if (refused(courses_known.kept, kCourseFileName)) return false;
    ShowCourseDiagnostics(league.courses, diagnostics);
    if (file_io::exists(CourseFilePath()) && CourseFileIsList()) return true;
    return door::replace_whole(plan, LeaguePlaces(), kCourseFileName, EncodeCourseFile(league.courses)) ||
           unreadable(kCourseFileName);
}

// One record out and one in, so the file keeps its length.
bool PlanMemberRecord(door::Plan& plan, std::size_t index, const member_rec& rec) {
    return plan_records<member_rec>(plan, kMemberFileName, members_known, MemberFilePath(), league.members, index, 1,
                                    {rec}, EncodeMemberFile, kMemberRecSize);
}

// An index equal to the list's size appends: the tail is then empty.
bool PlanMemberInsert(door::Plan& plan, std::size_t index, const member_rec& rec) {
    return plan_records<member_rec>(plan, kMemberFileName, members_known, MemberFilePath(), league.members, index, 0,
                                    {rec}, EncodeMemberFile, kMemberRecSize);
}

bool PlanCourseInsert(door::Plan& plan, std::size_t index, const course_rec& rec) {
    return plan_records<course_rec>(plan, kCourseFileName, courses_known, CourseFilePath(), league.courses, index, 0,
                                    {rec}, EncodeCourseFile, kCourseRecSize);
}

// Nothing is put in, so the records after `index` form the tail and move down by one.
bool PlanMemberErase(door::Plan& plan, std::size_t index) {
    return plan_records<member_rec>(plan, kMemberFileName, members_known, MemberFilePath(), league.members, index, 1,
                                    {}, EncodeMemberFile, kMemberRecSize);
}

bool PlanCourseErase(door::Plan& plan, std::size_t index) {
    return plan_records<course_rec>(plan, kCourseFileName, courses_known, CourseFilePath(), league.courses, index, 1,
                                    {}, EncodeCourseFile, kCourseRecSize);
}

bool PlanMemberMove(door::Plan& plan, std::size_t from, std::size_t to, const member_rec& rec) {
    return plan_move<member_rec>(plan, kMemberFileName, members_known, MemberFilePath(), league.members, from, to, rec,
                                 EncodeMemberFile, kMemberRecSize);
}

bool PlanCourseMove(door::Plan& plan, std::size_t from, std::size_t to, const course_rec& rec) {
    return plan_move<course_rec>(plan, kCourseFileName, courses_known, CourseFilePath(), league.courses, from, to, rec,
                                 EncodeCourseFile, kCourseRecSize);
}

// Expects league.members to be changed already. A failed plan has shown its own message, so only a
// failed commit is reported here. The list is not put back on failure; that is left to the caller.
bool SaveMemberFile(const std::string& what, DiagWindow diagnostics) {
    door::Plan plan(what);
    if (!PlanMemberFile(plan, diagnostics)) return false;
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        SayNotMade(r, kMemberFileError);
        return false;
    }
    // Noted only after a commit that was made, when the file holds the list.
    MemberFileWritten();
    return true;
}

bool SaveCourseFile(const std::string& what, DiagWindow diagnostics) {
    door::Plan plan(what);
    if (!PlanCourseFile(plan, diagnostics)) return false;
    const door::Result r = CommitChange(plan);
    if (!r.made()) {
        SayNotMade(r, kCourseFileError);
        return false;
    }
    CourseFileWritten();
    return true;
}
