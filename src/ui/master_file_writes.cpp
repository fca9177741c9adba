#include "ui/master_file_writes.h"
#include "ui/league.h"

#include "data/file_names.h"
#include "data/master_files.h"
#include "data/record_codec.h"
#include "data/record_update.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/settings.h"

namespace {

// Rewrites a master file for the user: the diagnostic window (when
// diagnostics are on) from the moment the new file is started until the last
// record, then the commit; any failure is reported as a failed open would be.
// The diagnostic window names every record, but a rewrite never waits more
// than this in all: at 100 ms a player a league of 32,767 would stand for 55
// minutes. Up to 30 players (12 courses) each still waits its full pause.
constexpr unsigned kDiagBudgetMs = 3000;

template <class Rec>
bool write_master(const std::string& path, const std::vector<Rec>& list,
                  bool (*save)(const std::string&, const std::vector<Rec>&,
                               const std::function<void(const Rec&)>&, const std::function<void()>&),
                  const char* failure, std::string (*diag_line)(const Rec&), unsigned wait_ms,
                  DiagWindow diagnostics) {
    int window = 0;   // the diagnostic window's handle, once it is open
    std::function<void()> opened;
    std::function<void(const Rec&)> each;
    // Outside the branch: the record callback below outlives it.
    const unsigned pause = DiagPauseMs(wait_ms, list.size());
    if (diagnostics == DiagWindow::Shown) {
        opened = [&] {
            const int before = whandle();
            Error(" ", 0, 0);
            // Should the window not have opened, nobody else's window is
            // written into or closed.
            if (whandle() != before) window = whandle();
            if (window) wtitle(" Diagnostic Window ", TRIGHT, attrs.borders.attr);
        };
        each = [&](const Rec& rec) {
            if (window && whandle() == window) wprints(0, 1, attrs.windows.attr, diag_line(rec).c_str());
            if (pause) delay(pause);
        };
    }
    const bool ok = save(path, list, each, opened);
    if (window) wclosewin(window);
    if (!ok) Error(failure, 20, 1);
    return ok;
}

}  // namespace

unsigned DiagPauseMs(unsigned wait_ms, std::size_t records) {
    if (records == 0) return wait_ms;
    const std::size_t share = kDiagBudgetMs / records;
    return share < wait_ms ? static_cast<unsigned>(share) : wait_ms;
}

std::string MemberFilePath() { return settings.datafilepath + kMemberFileName; }
std::string CourseFilePath() { return settings.datafilepath + kCourseFileName; }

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

namespace {

// Files found at the last read that could not be read: never replaced from
// lists that lack what they hold.
bool members_kept = false;
bool courses_kept = false;

template <class Rec>
void read_master(const std::string& path, std::vector<Rec>& list,
                 MasterLoad (*load)(const std::string&, std::vector<Rec>&), const char* name, bool& kept) {
    const MasterLoad r = load(path, list);
    kept = r == MasterLoad::Unreadable || r == MasterLoad::TooLarge || r == MasterLoad::Link;
    if (!kept) return;
    const char* why = r == MasterLoad::TooLarge ? " is too large to read"
                      : r == MasterLoad::Link   ? " is a symbolic link"
                                                : " could not be read";
    const std::string message = std::string(name) + why + " - changes refused";
    Error(message.c_str(), 30, 1);
}

bool refused(bool kept, const char* name) {
    if (!kept) return false;
    const std::string message = std::string(name) + " could not be read - not changed";
    Error(message.c_str(), 30, 1);
    return true;
}

}  // namespace

void ReadMemberFile() { read_master(MemberFilePath(), league.members, LoadMemberFile, kMemberFileName, members_kept); }
void ReadCourseFile() { read_master(CourseFilePath(), league.courses, LoadCourseFile, kCourseFileName, courses_kept); }

bool MemberFileKept() { return members_kept; }

bool WriteMemberFile(DiagWindow diagnostics) {
    if (refused(members_kept, kMemberFileName)) return false;
    return write_master<member_rec>(MemberFilePath(), league.members, SaveMembers,
                                    "Error opening FRLMEMBR.DAT file", MemberDiagLine, 100, diagnostics);
}

bool WriteMemberRecord(std::size_t index, const member_rec& before, bool logged) {
    if (refused(members_kept, kMemberFileName)) return false;
    if (index >= league.members.size()) return WriteMemberFile(DiagWindow::Quiet);
    unsigned char old_bytes[kMemberRecSize], new_bytes[kMemberRecSize];
    EncodeMember(before, old_bytes);
    EncodeMember(league.members[index], new_bytes);
    const auto bytes = [](const unsigned char* b) {
        return std::string_view(reinterpret_cast<const char*>(b), kMemberRecSize);
    };
    switch (UpdateRecordInPlace(MemberFilePath(), static_cast<long long>(index * kMemberRecSize), bytes(old_bytes),
                                bytes(new_bytes), static_cast<long long>(league.members.size() * kMemberRecSize),
                                logged ? std::string() : settings.datafilepath + kRecordJournalName)) {
    case RecordUpdate::Written: return true;
    // The file is not the list (an earlier rewrite failed, say): the whole
    // list goes, as every rewrite did.
    case RecordUpdate::Mismatch: return WriteMemberFile(DiagWindow::Quiet);
    case RecordUpdate::Failed: break;
    }
    Error("Error opening FRLMEMBR.DAT file", 20, 1);
    return false;
}

bool RecoverRecordUpdate() { return FinishRecordUpdate(settings.datafilepath + kRecordJournalName); }

bool WriteCourseFile(DiagWindow diagnostics) {
    if (refused(courses_kept, kCourseFileName)) return false;
    return write_master<course_rec>(CourseFilePath(), league.courses, SaveCourses,
                                    "Error opening FRLCORSE.DAT file", CourseDiagLine, 250, diagnostics);
}
