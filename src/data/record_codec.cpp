/*
 * Converts player and course records to and from the fixed-size byte images kept in the master
 * files. Small put and get helpers assemble each number from single bytes, so the host's byte
 * order and struct padding never reach the file. The record functions place those helpers at fixed
 * offsets, and the whole-file functions step through a buffer one record at a time. An encoder and
 * its decoder must keep the same offsets, or existing files would be misread.
 */
#include "data/record_codec.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

void put_u16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void put_u32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

std::uint16_t get_u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Works from the top byte down: 78 56 34 12 gives 0x12, then 0x1234, and ends as 0x12345678.
std::uint32_t get_u32(const unsigned char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The unsigned cast keeps the bit pattern of a negative number: -2 becomes 0xFFFE, is stored as FE
// FF, and get_i16 turns it back into -2.
void put_i16(unsigned char* p, std::int16_t v) { put_u16(p, static_cast<std::uint16_t>(v)); }
void put_i32(unsigned char* p, std::int32_t v) { put_u32(p, static_cast<std::uint32_t>(v)); }
// The float's bits are stored, not a converted value: 1.0f is 0x3F800000 and goes out as 00 00 80
// 3F.
void put_f32(unsigned char* p, float v) { put_u32(p, std::bit_cast<std::uint32_t>(v)); }
std::int16_t get_i16(const unsigned char* p) { return static_cast<std::int16_t>(get_u16(p)); }
std::int32_t get_i32(const unsigned char* p) { return static_cast<std::int32_t>(get_u32(p)); }
float get_f32(const unsigned char* p) { return std::bit_cast<float>(get_u32(p)); }

// A name field as stored: its text up to the first NUL (at most N - 1 bytes),
// then NULs to the end.
template <std::size_t N>
void put_name(unsigned char* p, const char (&field)[N]) {
    std::string_view text = field_text(field);
    if (text.size() > N - 1) text = text.substr(0, N - 1);
    // Clearing all N bytes first supplies both the terminator and the padding, since the copy
    // below writes at most N - 1.
    std::memset(p, 0, N);
    std::memcpy(p, text.data(), text.size());
}

// A name field from the file: never read past its N bytes; without a NUL the
// text is cut at N - 1, and whatever followed the NUL is dropped.
template <std::size_t N>
void get_name(char (&field)[N], const unsigned char* p) {
    std::memset(field, 0, N);
    // The last byte need not be searched: a NUL found only there would give the same length, N -
    // 1.
    const void* nul = std::memchr(p, 0, N - 1);
    const std::size_t len = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - p) : N - 1;
    std::memcpy(field, p, len);
}

}  // namespace

void EncodeMember(const member_rec& rec, unsigned char out[kMemberRecSize]) {
    // No field below covers bytes 46 to 49, so without this they would keep whatever the caller's
    // buffer held.
    std::memset(out, 0, kMemberRecSize);
    put_i32(out + 0, rec.clocknum);
    put_name(out + 4, rec.first_name);
    put_name(out + 19, rec.last_name);
    put_i16(out + 34, rec.status);
    put_f32(out + 36, rec.avg);
    put_i16(out + 40, rec.points);
    put_i16(out + 42, rec.num_of_entrys);
    put_i16(out + 44, rec.other_info);
    // 46..49: the link slot, meaningless outside the PC's memory: zeros.
}

member_rec DecodeMember(const unsigned char in[kMemberRecSize]) {
    member_rec rec;
    rec.clocknum = get_i32(in + 0);
    get_name(rec.first_name, in + 4);
    get_name(rec.last_name, in + 19);
    rec.status = get_i16(in + 34);
    rec.avg = get_f32(in + 36);
    rec.points = get_i16(in + 40);
    rec.num_of_entrys = get_i16(in + 42);
    rec.other_info = get_i16(in + 44);
    return rec;
}

void EncodeCourse(const course_rec& rec, unsigned char out[kCourseRecSize]) {
    std::memset(out, 0, kCourseRecSize);
    put_name(out + 0, rec.course_name);
    // Offset 31 is odd, which is harmless here because the float is written byte by byte.
    put_f32(out + 31, rec.course_slope);
    // Entry 0 of pars (offset 35) is unused: left as zeros.
    for (int h = 1; h <= 9; ++h) put_i16(out + 35 + 2 * h, rec.pars[h]);
    // 55..56 other_info and 57..60 the link slot carry nothing: zeros.
}

course_rec DecodeCourse(const unsigned char in[kCourseRecSize]) {
    course_rec rec;
    get_name(rec.course_name, in + 0);
    rec.course_slope = get_f32(in + 31);
    // Hole 1 is read from offset 37 and hole 9 from 53, so the pars end at byte 54.
    for (int h = 1; h <= 9; ++h) rec.pars[h] = get_i16(in + 35 + 2 * h);
    return rec;
}

std::string EncodeMemberFile(const std::vector<member_rec>& members) {
    std::string out(members.size() * kMemberRecSize, '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    for (const member_rec& m : members) {
        EncodeMember(m, p);
        p += kMemberRecSize;
    }
    return out;
}

std::string EncodeCourseFile(const std::vector<course_rec>& courses) {
    std::string out(courses.size() * kCourseRecSize, '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    for (const course_rec& c : courses) {
        EncodeCourse(c, p);
        p += kCourseRecSize;
    }
    return out;
}

std::vector<member_rec> DecodeMemberFile(std::string_view bytes) {
    std::vector<member_rec> out;
    // Integer division drops a partial tail: 120 bytes give 2 records and leave 20 unread.
    const std::size_t n = bytes.size() / kMemberRecSize;
    out.reserve(n);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < n; ++i) out.push_back(DecodeMember(p + i * kMemberRecSize));
    return out;
}

std::vector<course_rec> DecodeCourseFile(std::string_view bytes) {
    std::vector<course_rec> out;
    const std::size_t n = bytes.size() / kCourseRecSize;
    out.reserve(n);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < n; ++i) out.push_back(DecodeCourse(p + i * kCourseRecSize));
    return out;
}

// All 15 bytes are searched, so a 14-character name ended by a NUL in the last byte passes.
bool MemberFirstNameEnds(const unsigned char in[kMemberRecSize]) { return std::memchr(in + 4, 0, 15) != nullptr; }
bool MemberLastNameEnds(const unsigned char in[kMemberRecSize]) { return std::memchr(in + 19, 0, 15) != nullptr; }
bool CourseNameEnds(const unsigned char in[kCourseRecSize]) { return std::memchr(in, 0, 31) != nullptr; }
