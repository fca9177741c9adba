// The master files' records, byte by byte: a 50-byte player record and a
// 61-byte course record, little-endian integers, IEEE single floats, NUL-padded
// names, no padding. Encoded field by field, so a file written on the PC loads
// here unchanged and ours load there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

constexpr std::size_t kMemberRecSize = 50;
constexpr std::size_t kCourseRecSize = 61;

// The 50 bytes of a player: clocknum 0, first_name 4, last_name 19, status 34,
// avg 36, points 40, num_of_entrys 42, other_info 44, link slot 46 (zeros).
void EncodeMember(const member_rec& rec, unsigned char out[kMemberRecSize]);
// A player from 50 bytes. A name without a NUL in its 15 bytes is cut at 14
// characters; bytes after a name's NUL and the link slot are ignored.
member_rec DecodeMember(const unsigned char in[kMemberRecSize]);

// The 61 bytes of a course: course_name 0, course_slope 31, pars 35 (entry h at
// 35 + 2h), other_info 55, link slot 57. Entry 0 of pars, other_info and the
// link slot are written as zeros.
void EncodeCourse(const course_rec& rec, unsigned char out[kCourseRecSize]);
// A course from 61 bytes. A name without a NUL in its 31 bytes is cut at 30
// characters; entry 0 of pars, other_info and the link slot are ignored (0).
course_rec DecodeCourse(const unsigned char in[kCourseRecSize]);

// Whether a name field holds its terminating NUL, as every record the program
// writes does; a lenient reader cuts such a name short, a strict one refuses it.
bool MemberFirstNameEnds(const unsigned char in[kMemberRecSize]);
bool MemberLastNameEnds(const unsigned char in[kMemberRecSize]);
bool CourseNameEnds(const unsigned char in[kCourseRecSize]);

// Whole files: records in list order, no header, no trailer.
std::string EncodeMemberFile(const std::vector<member_rec>& members);
std::string EncodeCourseFile(const std::vector<course_rec>& courses);
// Every whole record of a file's bytes; a trailing partial record is ignored.
std::vector<member_rec> DecodeMemberFile(std::string_view bytes);
std::vector<course_rec> DecodeCourseFile(std::string_view bytes);
