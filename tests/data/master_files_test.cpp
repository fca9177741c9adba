// Loading and rewriting the master files, and what a failure or a crash at any
// step of a rewrite leaves on disk.
#include "data/master_files.h"
#include "ui/league.h"
#include "ui/master_file_writes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "data/record_codec.h"
#include "ui/settings.h"
#include "support/faults.h"
#include "support/league_fixture.h"

namespace {

using ft::course;
using ft::member;
using file_io::Op;
namespace faults = file_io::file_faults;

// Runs the load and rewrite functions against the master files of a temporary league and compares
// the bytes on disk with what the record codec makes of the same lists. The tests share the global
// league, the settings and the fault counters, so the fixture puts these in a known state before
// each test and takes its faults away afterwards. The fault tests first count the steps of an
// undisturbed save, then repeat that save with one step failing or the program stopped in front of
// it.
class MasterFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before it is changed, because the settings are global and TearDown has to put back
        // the value found here.
        saved_diag = settings.diag_flg;
        settings.diag_flg = 0;   // no diagnostic window: these tests have no screen
        faults::clear();
        tmp.activate();
    }
    void TearDown() override {
        faults::clear();
        // An empty function takes off any hook a test has set, so it cannot run during the next
        // test.
        faults::on_operation({});
        settings.diag_flg = saved_diag;
    }
    ft::TempLeague tmp{{}, {}, ft::LeagueOptions{false, {}}};
    int saved_diag = 1;
};

TEST_F(MasterFiles, NoFilesGiveEmptyLists) {
    ReadMemberFile();
    ReadCourseFile();
    EXPECT_EQ(league.nummembers(), 0);
    EXPECT_EQ(league.numcourses(), 0);
}

TEST_F(MasterFiles, AnEmptyFileGivesAnEmptyList) {
    tmp.write("FRLMEMBR.DAT", "");
    ReadMemberFile();
    EXPECT_EQ(league.nummembers(), 0);
}

TEST_F(MasterFiles, A120ByteFileGivesTwoPlayers) {
    // A player record is 50 bytes: two make 100, and the 20 bytes of x are too few for a third, so
    // they must be dropped rather than decoded.
    tmp.write("FRLMEMBR.DAT", EncodeMemberFile({member(1, "Adam", "Smith"), member(2, "Bob", "Smith")}) +
                                  std::string(20, 'x'));
    ReadMemberFile();
    ASSERT_EQ(league.nummembers(), 2);
    EXPECT_STREQ(league.members[0].first_name, "Adam");
    EXPECT_STREQ(league.members[1].first_name, "Bob");
}

TEST_F(MasterFiles, LoadingKeepsTheFilesOrder) {
    // West before East is the reverse of name order, so a load that sorted its records would fail
    // here.
    tmp.write_courses({course("West"), course("East")});
    ReadCourseFile();
    ASSERT_EQ(league.numcourses(), 2);
    EXPECT_STREQ(league.courses[0].course_name, "West");
}

TEST_F(MasterFiles, ADirectoryInPlaceOfTheFileLoadsNothing) {
    // On POSIX systems a directory can be opened for reading and only the read itself fails, so a
    // check of the open alone would not be enough.
    std::filesystem::create_directory(tmp / "FRLMEMBR.DAT");
    ReadMemberFile();
    EXPECT_EQ(league.nummembers(), 0);
}

TEST_F(MasterFiles, RewriteHoldsTheListInOrder) {
    league.members = {member(1, "Adam", "Smith"), member(2, "Bob", "Smith")};
    league.courses = {course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})};
    WriteMemberFile();
    WriteCourseFile();
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), EncodeMemberFile(league.members));
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), EncodeCourseFile(league.courses));
    EXPECT_EQ(tmp.files(), (std::vector<std::string>{"FRLCORSE.DAT", "FRLMEMBR.DAT"}));
}

TEST_F(MasterFiles, RewritingAnEmptyListLeavesAnEmptyFile) {
    // The old file holds one 50-byte record while the list in memory is empty, so the rewrite has
    // to replace it with nothing, not skip the save.
    tmp.write_members({member(1, "Adam", "Smith")});
    WriteMemberFile();
    EXPECT_TRUE(tmp.has("FRLMEMBR.DAT"));
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), "");
}

TEST_F(MasterFiles, LoadedBytesInTheLinkSlotsNeverComeBack) {
    std::string bytes = EncodeMemberFile({member(1, "Adam", "Smith")});
    // The link slot is the last 4 bytes of the record, at 4 + 15 + 15 + 2 + 4 + 2 + 2 + 2 = 46.
    bytes.replace(46, 4, "\x01\x02\x03\x04");
    tmp.write("FRLMEMBR.DAT", bytes);
    ReadMemberFile();
    WriteMemberFile();
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), EncodeMemberFile({member(1, "Adam", "Smith")}));
}

TEST_F(MasterFiles, DiagnosticLinesReadAsTheWindowShowsThem) {
    // The 17 blanks are a fixed tail, not padding to a width: the same number follows "Smith,
    // Adam" and the shorter "Smith, ".
    EXPECT_EQ(MemberDiagLine(member(1, "Adam", "Smith")),
              "Now writing record for: Smith, Adam" + std::string(17, ' '));
    EXPECT_EQ(MemberDiagLine(member(1, "", "Smith")), "Now writing record for: Smith, " + std::string(17, ' '));
    EXPECT_EQ(CourseDiagLine(course("North Nine")), "Now writing record for: North Nine       ");
}

// ---- faults ------------------------------------------------------------------------

const std::vector<member_rec> kOld = {member(1, "Adam", "Smith"), member(2, "Bob", "Smith")};
// The added player stands in the middle, so the new file differs from the old both in length (150
// bytes against 100) and in its second record. A mixture of the two cannot pass for either.
const std::vector<member_rec> kNew = {member(1, "Adam", "Smith"), member(3, "Cy", "Smith"),
                                      member(2, "Bob", "Smith")};

// Every operation of a rewrite, one kind at a time, made to fail: the save says
// so, the old file is there byte for byte, and no temporary file is left.
TEST_F(MasterFiles, AFailureAtAnyStepLeavesTheOldFile) {
    const std::string path = MemberFilePath();
    const std::string old_bytes = EncodeMemberFile(kOld);
    // Both ways of writing: record by record (as with diagnostics) and whole.
    const std::function<void(const member_rec&)> modes[] = {[](const member_rec&) {}, {}};
    int tried = 0;
    for (const auto& each : modes) {
        tmp.write("FRLMEMBR.DAT", old_bytes);
        faults::clear();
        ASSERT_TRUE(SaveMembers(path, kNew, each));
        // The undisturbed save above gives the number of operations of each kind, indexed by the
        // value of Op. These are the bounds of the loop over n, and they are taken anew for each
        // mode because the two may write in a different number of steps.
        int steps[7];
        for (int k = 0; k < 7; ++k) steps[k] = faults::count(static_cast<Op>(k));
        for (Op op : {Op::Open, Op::Write, Op::Flush, Op::Rename}) {
            for (int n = 1; n <= steps[static_cast<int>(op)]; ++n) {
                for (int err : {ENOSPC, EIO, EACCES}) {
                    SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + " #" + std::to_string(n));
                    // An earlier round may have saved the new list, so the old file is put back
                    // each time. The counters are cleared after that, so that n counts from the
                    // start of the save.
                    tmp.write("FRLMEMBR.DAT", old_bytes);
                    faults::clear();
                    faults::fail_nth(op, n, err);
                    const bool saved = SaveMembers(path, kNew, each);
                    const std::string now = tmp.bytes("FRLMEMBR.DAT");
                    if (saved) {
                        // Only the directory sync, after the rename, may fail
                        // without undoing the save.
                        EXPECT_EQ(op, Op::Flush);
                        // Just the last flush may fail in a save that still reports success; an
                        // earlier one must make it report failure.
                        EXPECT_EQ(n, steps[static_cast<int>(Op::Flush)]);
                        EXPECT_EQ(now, EncodeMemberFile(kNew));
                    } else {
                        EXPECT_EQ(now, old_bytes);
                    }
                    EXPECT_EQ(tmp.files(), std::vector<std::string>{"FRLMEMBR.DAT"});
                    ++tried;
                }
            }
        }
    }
    // Guards against loops that ran over nothing: each step adds 3, one for each error code, so at
    // least 7 steps must have been tried.
    EXPECT_GT(tried, 20);
    // Once the fault is gone the next rewrite works.
    faults::clear();
    EXPECT_TRUE(SaveMembers(path, kNew));
    EXPECT_EQ(tmp.members().size(), 3u);
}

TEST_F(MasterFiles, ADiskThatStaysFullNeverTearsTheFile) {
    tmp.write_members(kOld);
    // Unlike fail_nth, this fault stays on, so trying the write again cannot get round it.
    faults::fail_always(Op::Write, ENOSPC);
    league.members = kNew;
    EXPECT_FALSE(SaveMembers(MemberFilePath(), league.members));
    EXPECT_EQ(tmp.members().size(), 2u);
    EXPECT_EQ(league.nummembers(), 3);   // the list in memory is as it was
}

// The program killed before each step of a rewrite (and after the last): the
// file is always the old one or the new one, whole.
TEST_F(MasterFiles, AKillAtAnyInstantLeavesTheOldOrTheNewFile) {
    const std::string old_bytes = EncodeMemberFile(kOld);
    const std::string new_bytes = EncodeMemberFile(kNew);
    tmp.write("FRLMEMBR.DAT", old_bytes);
    faults::clear();
    ASSERT_TRUE(SaveMembers(MemberFilePath(), kNew, [](const member_rec&) {}));
    // The number of steps holds only for this way of writing, so the killed save below passes a
    // callback for each record too.
    const int total = faults::count_all();
    bool saw_old = false, saw_new = false;
    // One past the last step means the save is never stopped, which gives the case of a finished
    // rewrite.
    for (int stop = 1; stop <= total + 1; ++stop) {
        tmp.write("FRLMEMBR.DAT", old_bytes);
        ASSERT_TRUE(ft::run_killed_before(stop, [] { SaveMembers(MemberFilePath(), kNew, [](const member_rec&) {}); }));
        const std::string now = tmp.bytes("FRLMEMBR.DAT");
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << "stopped before step " << stop;
        saw_old = saw_old || now == old_bytes;
        saw_new = saw_new || now == new_bytes;
        // A stray temporary file never stands in the way of the next rewrite.
        faults::clear();
        ASSERT_TRUE(SaveMembers(MemberFilePath(), kNew));
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), new_bytes);
        EXPECT_EQ(tmp.files(), std::vector<std::string>{"FRLMEMBR.DAT"});
    }
    // Both outcomes must turn up, or the either-or check above could pass with a save that never
    // replaced the file.
    EXPECT_TRUE(saw_old);
    EXPECT_TRUE(saw_new);
}

// ---- league scale -----------------------------------------------------------------

TEST_F(MasterFiles, ALeagueOf32767PlayersAndCoursesLoadsAndRewrites) {
    std::vector<member_rec> members;
    std::vector<course_rec> courses;
    members.reserve(32767);
    for (int i = 0; i < 32767; ++i) {
        char last[16], name[32];
        std::snprintf(last, sizeof last, "P%05d", i);
        std::snprintf(name, sizeof name, "Course %05d", i);
        // Clock numbers end at 999967233 + 32766 = 999999999, and the three counters hold the
        // largest signed 16-bit value.
        members.push_back(member(999967233 + i, "First", last, i & 1, -1.25f, 32767, 32767, 32767));
        courses.push_back(course(name, 99.9f, {9, 9, 9, 9, 9, 9, 9, 9, 9}));
    }
    tmp.write_members(members);
    tmp.write_courses(courses);
    ReadMemberFile();
    ReadCourseFile();
    ASSERT_EQ(league.nummembers(), 32767);
    ASSERT_EQ(league.numcourses(), 32767);
    EXPECT_EQ(league.members.back().clocknum, 999967233 + 32766);
    EXPECT_EQ(league.members.back().num_of_entrys, 32767);
    EXPECT_STREQ(league.courses.back().course_name, "Course 32766");

    league.members.push_back(member(5, "Last", "Zzz"));   // one more than a 16-bit count holds
    WriteMemberFile();
    WriteCourseFile();
    // 32768 records of 50 bytes are 1638400 bytes; a count kept in a signed 16-bit variable would
    // have turned negative.
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT").size(), 32768u * kMemberRecSize);
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), EncodeCourseFile(courses));
    // Emptied first, so that the 32768 players counted below can only have come from the file.
    league = League{};
    ReadMemberFile();
    EXPECT_EQ(league.nummembers(), 32768);
}

}  // namespace
