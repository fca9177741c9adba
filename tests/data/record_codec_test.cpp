// The master files' record layouts, byte for byte.
#include "data/record_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/league_fixture.h"

namespace {

using ft::course;
using ft::member;

// Checks the encoders and decoders against record images put together by hand from the helpers
// below, so that an error made alike in both directions cannot cancel itself out. Bytes are given
// as ints because values such as 0xD2 do not fit a signed char without a cast.
std::string bytes_of(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
}

// Fills up with NULs, as a stored name field is; a text longer than n would be cut without notice.
std::string pad(std::string_view text, std::size_t n) {
    std::string out(text);
    out.resize(n, '\0');
    return out;
}

// The pointer lives no longer than the string. Passing a temporary, as in raw(encode(m)), works
// because it lasts until the end of the full expression.
const unsigned char* raw(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string encode(const member_rec& m) {
    // The buffer starts as 0x55 rather than zero, so a byte the encoder forgets to write shows up
    // in the comparison, even in the slots that must be zero.
    std::string out(kMemberRecSize, '\x55');
    EncodeMember(m, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

std::string encode(const course_rec& c) {
    std::string out(kCourseRecSize, '\x55');
    EncodeCourse(c, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// A player, field by field: clock number, names, status, the float average, the
// three 16-bit counters, and zeros in the link slot.
const std::string kMemberBytes = bytes_of({0xD2, 0x04, 0x00, 0x00}) + pad("Adam", 15) + pad("Smith", 15) +
                                 bytes_of({0x01, 0x00}) + bytes_of({0x00, 0x00, 0xC0, 0xBF}) +
                                 bytes_of({0x0C, 0x00}) + bytes_of({0x03, 0x00}) + bytes_of({0xFE, 0xFF}) +
                                 bytes_of({0, 0, 0, 0});

// A course: name, the rating as a float, pars at 35 + 2h, zeros in entry 0,
// other_info and the link slot.
const std::string kCourseBytes = pad("North Nine", 31) + bytes_of({0x00, 0x00, 0x0E, 0x42}) +
                                 bytes_of({0, 0, 4, 0, 4, 0, 3, 0, 5, 0, 4, 0, 4, 0, 4, 0, 3, 0, 5, 0}) +
                                 bytes_of({0, 0}) + bytes_of({0, 0, 0, 0});

TEST(RecordCodec, PlayerEncodesFieldByField) {
    // Low bytes come first: 1234 is 0x04D2 and is stored as D2 04 00 00, -1.5f is 0xBFC00000 and
    // ends in C0 BF, and -2 becomes FE FF.
    const member_rec m = member(1234, "Adam", "Smith", 1, -1.5f, 12, 3, -2);
    ASSERT_EQ(kMemberBytes.size(), kMemberRecSize);
    EXPECT_EQ(encode(m), kMemberBytes);
}

TEST(RecordCodec, PlayerDecodesEveryField) {
    const member_rec m = DecodeMember(raw(kMemberBytes));
    EXPECT_EQ(m.clocknum, 1234);
    EXPECT_STREQ(m.first_name, "Adam");
    EXPECT_STREQ(m.last_name, "Smith");
    EXPECT_EQ(m.status, 1);
    EXPECT_EQ(m.avg, -1.5f);
    EXPECT_EQ(m.points, 12);
    EXPECT_EQ(m.num_of_entrys, 3);
    EXPECT_EQ(m.other_info, -2);
}

TEST(RecordCodec, CourseEncodesFieldByField) {
    const course_rec c = course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
    // The sizes add up to 31 + 4 + 20 + 2 + 4 = 61 bytes; checking this first keeps a wrong image
    // from being blamed on the encoder.
    ASSERT_EQ(kCourseBytes.size(), kCourseRecSize);
    EXPECT_EQ(encode(c), kCourseBytes);
}

TEST(RecordCodec, CourseDecodesEveryField) {
    const course_rec c = DecodeCourse(raw(kCourseBytes));
    EXPECT_STREQ(c.course_name, "North Nine");
    EXPECT_EQ(c.course_slope, 35.5f);
    // Nine pars are given for ten entries: hole h is at index h, and entry 0 stays zero.
    const int pars[10] = {0, 4, 4, 3, 5, 4, 4, 4, 3, 5};
    for (int h = 0; h < 10; ++h) EXPECT_EQ(c.pars[h], pars[h]) << "entry " << h;
}

TEST(RecordCodec, ExtremeValuesRoundTrip) {
    // "Fourteen Chars" is the longest name that fits, 14 characters and a NUL in 15 bytes.
    member_rec m = member(999999999, "Fourteen Chars", "Mc Donald", 0, 123.25f, -32768, 32767, 32767);
    const member_rec back = DecodeMember(raw(encode(m)));
    EXPECT_EQ(back.clocknum, 999999999);
    EXPECT_STREQ(back.first_name, "Fourteen Chars");
    EXPECT_STREQ(back.last_name, "Mc Donald");
    EXPECT_EQ(back.avg, 123.25f);
    EXPECT_EQ(back.points, -32768);
    EXPECT_EQ(back.num_of_entrys, 32767);

    m.clocknum = -2;
    EXPECT_EQ(encode(m).substr(0, 4), bytes_of({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(DecodeMember(raw(encode(m))).clocknum, -2);
}

TEST(RecordCodec, NameWithoutNulIsCutAndNeverReadPast) {
    std::string b = kMemberBytes;
    std::memset(b.data() + 4, 'F', 15);    // first name fills its field: no NUL
    std::memset(b.data() + 19, 'L', 15);   // so does the last name
    // The two fields touch, at bytes 4 to 18 and 19 to 33, so a read past the first name would
    // bring in the L's. Each name keeps 14 of its 15 characters because the last byte is needed
    // for the NUL.
    const member_rec m = DecodeMember(raw(b));
    EXPECT_EQ(std::string(m.first_name), std::string(14, 'F'));
    EXPECT_EQ(std::string(m.last_name), std::string(14, 'L'));

    std::string c = kCourseBytes;
    std::memset(c.data(), 'N', 31);
    EXPECT_EQ(std::string(DecodeCourse(raw(c)).course_name), std::string(30, 'N'));
}

TEST(RecordCodec, BytesAfterANamesNulAreDropped) {
    std::string b = kMemberBytes;
    // The length of 8 takes in the NUL and the four letters behind it, which a string copy would
    // have left out.
    std::memcpy(b.data() + 4, "Bob\0junk", 8);
    const member_rec m = DecodeMember(raw(b));
    EXPECT_STREQ(m.first_name, "Bob");
    EXPECT_EQ(encode(m).substr(4, 15), pad("Bob", 15));
}

TEST(RecordCodec, InsignificantBytesAreIgnoredAndWrittenAsZeros) {
    std::string b = kMemberBytes;
    std::memcpy(b.data() + 46, "\xDE\xAD\xBE\xEF", 4);   // link slot
    // Decoding and encoding again must give the clean image, so whatever stood in the link slot is
    // lost on the way.
    EXPECT_EQ(encode(DecodeMember(raw(b))), kMemberBytes);

    std::string c = kCourseBytes;
    std::memcpy(c.data() + 35, "\x77\x77", 2);              // pars entry 0
    std::memcpy(c.data() + 55, "\x34\x12", 2);              // other_info
    std::memcpy(c.data() + 57, "\xDE\xAD\xBE\xEF", 4);      // link slot
    const course_rec back = DecodeCourse(raw(c));
    EXPECT_EQ(back.pars[0], 0);
    EXPECT_EQ(back.other_info, 0);
    EXPECT_EQ(encode(back), kCourseBytes);
}

TEST(RecordCodec, InsignificantInMemoryFieldsAreNotWritten) {
    course_rec c = course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
    // Here the values are set in memory instead of in the file bytes, so it is the encoder alone
    // that must write zeros for them.
    c.pars[0] = 99;
    c.other_info = 7;
    EXPECT_EQ(encode(c), kCourseBytes);
}

TEST(RecordCodec, FilesHoldWholeRecordsOnly) {
    EXPECT_TRUE(DecodeMemberFile("").empty());
    const std::string two = kMemberBytes + encode(member(7, "Bob", "Jones")) + std::string(20, '\x99');
    ASSERT_EQ(two.size(), 120u);
    const auto members = DecodeMemberFile(two);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_STREQ(members[0].last_name, "Smith");
    EXPECT_STREQ(members[1].last_name, "Jones");

    // The second course is one byte short of its 61, and even that is enough for it to be left
    // out.
    EXPECT_EQ(DecodeCourseFile(kCourseBytes + kCourseBytes.substr(0, 60)).size(), 1u);
}

TEST(RecordCodec, WholeFilesAreTheRecordsInOrder) {
    const std::vector<member_rec> list = {member(1234, "Adam", "Smith", 1, -1.5f, 12, 3, -2),
                                          member(7, "Bob", "Smith")};
    EXPECT_EQ(EncodeMemberFile(list), kMemberBytes + encode(list[1]));
    EXPECT_EQ(EncodeCourseFile({course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})}), kCourseBytes);
    EXPECT_EQ(EncodeMemberFile({}), "");
}

TEST(NameFields, StoredTextIsCutTrimmedAndPadded) {
    char f[15];
    // Filled with x first, so the comparison of all 15 bytes shows that the rest of the field is
    // overwritten with NULs and not just ended by one.
    std::memset(f, 'x', sizeof f);
    set_field_text(f, "Smith   ");
    EXPECT_EQ(std::string(f, 15), pad("Smith", 15));
    // Of these 17 letters 14 are kept, leaving the last byte for the NUL.
    set_field_text(f, "Abcdefghijklmnopq");
    EXPECT_EQ(field_text(f), "Abcdefghijklmn");
    std::memset(f, 'y', sizeof f);   // no NUL at all: the view stops at the field's end
    // The view may span all 15 bytes, one more than set_field_text stores, since it needs no NUL
    // to end it.
    EXPECT_EQ(field_text(f).size(), 15u);
}

}  // namespace
