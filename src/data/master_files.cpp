#include "data/master_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "data/file_io.h"
#include "data/record_codec.h"
#include "kit/kit.h"
#include "shell/attributes.h"
#include "shell/dialogs.h"
#include "shell/settings.h"

namespace {

// Records are read a block at a time and decoded as they come, so the file's
// bytes are never held whole beside the list: at start-up, with the largest
// league, that copy would double the memory obtained and the time it takes.
constexpr std::size_t kLoadBlockRecords = 1024;

template <class Rec>
bool load(const std::string& path, std::size_t rec_size, Rec (*decode)(const unsigned char*),
          std::vector<Rec>& out) {
    if (!file_io::exists(path)) return false;
    file_io::InFile in(path);
    if (!in.ok()) return false;
    std::vector<Rec> records;
    struct stat st {};
    if (::fstat(::fileno(in.stream()), &st) == 0 && st.st_size > 0)
        records.reserve(std::min(static_cast<std::size_t>(st.st_size) / rec_size, kMaxLoadRecords));
    std::vector<unsigned char> block(rec_size * kLoadBlockRecords);
    std::size_t held = 0;   // bytes of a record begun in the last block
    while (records.size() < kMaxLoadRecords) {
        const std::size_t got = std::fread(block.data() + held, 1, block.size() - held, in.stream());
        held += got;
        const std::size_t whole = std::min(held / rec_size, kMaxLoadRecords - records.size());
        for (std::size_t i = 0; i < whole; ++i) records.push_back(decode(block.data() + i * rec_size));
        std::memmove(block.data(), block.data() + whole * rec_size, held - whole * rec_size);
        held -= whole * rec_size;
        if (got == 0) {
            // A read error leaves the list as it was, as a file that cannot
            // be opened does; the end of the file drops a partial record.
            if (std::ferror(in.stream())) return false;
            break;
        }
    }
    if (out.empty()) out = std::move(records);
    else out.insert(out.end(), records.begin(), records.end());
    return true;
}

// The one way a master file is rewritten: the new version is started beside
// the old one, `opened` runs once it has been started, `each` after every
// record written (without it the records go out in one piece), and only a
// complete, synced new version replaces the old file.
template <class Rec>
bool save(const std::string& path, const std::vector<Rec>& list, std::size_t rec_size,
          void (*encode)(const Rec&, unsigned char*), std::string (*encode_all)(const std::vector<Rec>&),
          const std::function<void()>& opened, const std::function<void(const Rec&)>& each) {
    file_io::AtomicFile out(path);
    if (!out.ok()) return false;
    if (opened) opened();
    if (each) {
        std::string bytes(rec_size, '\0');
        for (const Rec& rec : list) {
            encode(rec, reinterpret_cast<unsigned char*>(bytes.data()));
            if (!out.write(bytes)) return false;
            each(rec);
        }
    } else if (!list.empty() && !out.write(encode_all(list))) {
        return false;
    }
    return out.commit();
}

// Rewrites a master file for the user: the diagnostic window (when
// diagnostics are on) from the moment the new file is started until the last
// record, then the commit; any failure is reported as a failed open would be.
template <class Rec>
void write_master(const std::string& path, const std::vector<Rec>& list, std::size_t rec_size,
                  void (*encode)(const Rec&, unsigned char*),
                  std::string (*encode_all)(const std::vector<Rec>&), const char* failure,
                  std::string (*diag_line)(const Rec&), unsigned wait_ms) {
    int window = 0;   // the diagnostic window's handle, once it is open
    std::function<void()> opened;
    std::function<void(const Rec&)> each;
    if (settings.diag_flg != 0) {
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
            delay(wait_ms);
        };
    }
    const bool ok = save(path, list, rec_size, encode, encode_all, opened, each);
    if (window) wclosewin(window);
    if (!ok) Error(failure, 20, 1);
}

}  // namespace

std::string MemberFilePath() { return settings.datafilepath + "FRLMEMBR.DAT"; }
std::string CourseFilePath() { return settings.datafilepath + "FRLCORSE.DAT"; }

bool LoadMembers(const std::string& path, std::vector<member_rec>& out) {
    return load(path, kMemberRecSize, DecodeMember, out);
}

bool LoadCourses(const std::string& path, std::vector<course_rec>& out) {
    return load(path, kCourseRecSize, DecodeCourse, out);
}

bool SaveMembers(const std::string& path, const std::vector<member_rec>& list,
                 const std::function<void(const member_rec&)>& each) {
    return save(path, list, kMemberRecSize, EncodeMember, EncodeMemberFile, {}, each);
}

bool SaveCourses(const std::string& path, const std::vector<course_rec>& list,
                 const std::function<void(const course_rec&)>& each) {
    return save(path, list, kCourseRecSize, EncodeCourse, EncodeCourseFile, {}, each);
}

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

void ReadMemberFile() { LoadMembers(MemberFilePath(), league.members); }

void ReadCourseFile() { LoadCourses(CourseFilePath(), league.courses); }

void WriteMemberFile() {
    write_master<member_rec>(MemberFilePath(), league.members, kMemberRecSize, EncodeMember,
                             EncodeMemberFile, "Error opening FRLMEMBR.DAT file", MemberDiagLine, 100);
}

void WriteCourseFile() {
    write_master<course_rec>(CourseFilePath(), league.courses, kCourseRecSize, EncodeCourse,
                             EncodeCourseFile, "Error opening FRLCORSE.DAT file", CourseDiagLine, 250);
}
