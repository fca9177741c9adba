#include "data/master_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "data/record_codec.h"
#include "sys/file_io.h"

namespace {

// Records are read a block at a time and decoded as they come, so the file's
// bytes are never held whole beside the list: at start-up, with the largest
// league, that copy would double the memory obtained and the time it takes.
constexpr std::size_t kLoadBlockRecords = 1024;

// `encode` and `exact` (both or neither): *exact says whether the file is
// byte for byte the records it gave (no partial record, every record as
// encoding it writes it), so that a writer may take the file for its list.
template <class Rec>
bool load(const std::string& path, std::size_t rec_size, Rec (*decode)(const unsigned char*),
          std::vector<Rec>& out, void (*encode)(const Rec&, unsigned char*) = nullptr, bool* exact = nullptr) {
    if (exact) *exact = false;
    bool same = exact != nullptr && out.empty();
    std::vector<unsigned char> again(rec_size);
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
        for (std::size_t i = 0; i < whole; ++i) {
            records.push_back(decode(block.data() + i * rec_size));
            if (same) {
                encode(records.back(), again.data());
                same = std::memcmp(again.data(), block.data() + i * rec_size, rec_size) == 0;
            }
        }
        std::memmove(block.data(), block.data() + whole * rec_size, held - whole * rec_size);
        held -= whole * rec_size;
        if (got == 0) {
            // A read error leaves the list as it was, as a file that cannot
            // be opened does; the end of the file drops a partial record.
            if (std::ferror(in.stream())) return false;
            break;
        }
    }
    if (exact) *exact = same && held == 0;
    if (out.empty()) out = std::move(records);
    else out.insert(out.end(), records.begin(), records.end());
    return true;
}

template <class Rec>
MasterLoad load_checked(const std::string& path, std::size_t rec_size, Rec (*decode)(const unsigned char*),
                        std::vector<Rec>& out, void (*encode)(const Rec&, unsigned char*), bool* exact) {
    if (exact) *exact = false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return MasterLoad::Missing;
    if (S_ISLNK(st.st_mode)) return MasterLoad::Link;
    if (!S_ISREG(st.st_mode)) return MasterLoad::Missing;
    if (static_cast<unsigned long long>(st.st_size) / rec_size > kMaxLoadRecords) return MasterLoad::TooLarge;
    return load(path, rec_size, decode, out, encode, exact) ? MasterLoad::Loaded : MasterLoad::Unreadable;
}

}  // namespace

bool LoadMembers(const std::string& path, std::vector<member_rec>& out) {
    return load(path, kMemberRecSize, DecodeMember, out);
}

bool LoadCourses(const std::string& path, std::vector<course_rec>& out) {
    return load(path, kCourseRecSize, DecodeCourse, out);
}

MasterLoad LoadMemberFile(const std::string& path, std::vector<member_rec>& out, bool* exact) {
    return load_checked(path, kMemberRecSize, DecodeMember, out, exact ? EncodeMember : nullptr, exact);
}

MasterLoad LoadCourseFile(const std::string& path, std::vector<course_rec>& out, bool* exact) {
    return load_checked(path, kCourseRecSize, DecodeCourse, out, exact ? EncodeCourse : nullptr, exact);
}
