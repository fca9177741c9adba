// Loading and rewriting the master files (a whole rewrite through the change
// door), and what a failure at any step of a rewrite leaves on disk.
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
    SaveMemberFile("Roster saved", DiagWindow::Quiet);
    SaveCourseFile("Courses saved", DiagWindow::Quiet);
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), EncodeMemberFile(league.members));
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), EncodeCourseFile(league.courses));
    EXPECT_EQ(tmp.files(), (std::vector<std::string>{"FRLCORSE.DAT", "FRLMEMBR.DAT"}));
}

TEST_F(MasterFiles, RewritingAnEmptyListLeavesAnEmptyFile) {
    tmp.write_members({member(1, "Adam", "Smith")});
    SaveMemberFile("Roster saved", DiagWindow::Quiet);
    EXPECT_TRUE(tmp.has("FRLMEMBR.DAT"));
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), "");
}

TEST_F(MasterFiles, LoadedBytesInTheLinkSlotsNeverComeBack) {
    std::string bytes = EncodeMemberFile({member(1, "Adam", "Smith")});
    bytes.replace(46, 4, "\x01\x02\x03\x04");
    tmp.write("FRLMEMBR.DAT", bytes);
    ReadMemberFile();
    SaveMemberFile("Roster saved", DiagWindow::Quiet);
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), EncodeMemberFile({member(1, "Adam", "Smith")}));
}

// A load says whether the file is byte for byte the list it gave: only then
// may the writer take the file for its list without reading it again.
TEST_F(MasterFiles, ALoadSaysWhetherTheFileIsExactlyItsList) {
    const std::string two = EncodeMemberFile({member(1, "Adam", "Smith"), member(2, "Bob", "Smith")});
    std::string odd_slot = two;
    odd_slot.replace(46, 4, "\x01\x02\x03\x04");
    const struct {
        const char* what;
        std::string bytes;
        bool into_empty;
        bool exact;
    } cases[] = {
        {"the list as written", two, true, true},
        {"a partial record after it", two + std::string(20, 'x'), true, false},
        {"bytes a rewrite would not write", odd_slot, true, false},
        {"loaded after other players", two, false, false},
        {"no players", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.write("FRLMEMBR.DAT", c.bytes);
        std::vector<member_rec> list;
        if (!c.into_empty) list.push_back(member(9, "Cy", "Cole"));
        bool exact = !c.exact;
        EXPECT_EQ(LoadMemberFile(tmp.datapath() + "FRLMEMBR.DAT", list, &exact), MasterLoad::Loaded);
        EXPECT_EQ(exact, c.exact);
    }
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

// Every file operation of a rewrite made to fail in turn (the journal's own
// too): the save says so and leaves the old file byte for byte and the list
// as it was, or it is made whole; nothing is left beside the file.
TEST_F(MasterFiles, AFailureAtAnyStepLeavesTheOldFileOrTheNew) {
    const std::string old_bytes = EncodeMemberFile(kOld);
    int failed = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("operation " + std::to_string(nth));
        tmp.write("FRLMEMBR.DAT", old_bytes);
        league.members = kNew;
        faults::clear();
        faults::fail_nth_any(nth, ENOSPC);
        const bool saved = SaveMemberFile("Roster saved", DiagWindow::Quiet);
        const int done = faults::count_all();
        faults::clear();
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), saved ? EncodeMemberFile(kNew) : old_bytes);
        EXPECT_EQ(tmp.files(), std::vector<std::string>{"FRLMEMBR.DAT"});
        failed += saved ? 0 : 1;
        if (done < nth) break;
    }
    EXPECT_GE(failed, 3);
    // A disk that stays full never tears the file either.
    tmp.write_members(kOld);
    faults::fail_always(Op::Write, ENOSPC);
    league.members = kNew;
    EXPECT_FALSE(SaveMemberFile("Roster saved", DiagWindow::Quiet));
    faults::clear();
    EXPECT_EQ(tmp.members().size(), 2u);
    EXPECT_EQ(league.nummembers(), 3);   // the list in memory is as it was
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
        members.push_back(member(999967233 + i, "First", last, i & 1, -1.25f, 32767, 32767, 32767));
        courses.push_back(course(name, 99.9f, {9, 9, 9, 9, 9, 9, 9, 9, 9}));
    }
    tmp.write_members(members);
    tmp.write_courses(courses);
    // A partial record after them: the file is not its list, and a save
    // writes it whole.
    tmp.write("FRLMEMBR.DAT", tmp.bytes("FRLMEMBR.DAT") + "partial");
    ReadMemberFile();
    ReadCourseFile();
    ASSERT_EQ(league.nummembers(), 32767);
    ASSERT_EQ(league.numcourses(), 32767);
    EXPECT_EQ(league.members.back().clocknum, 999967233 + 32766);
    EXPECT_EQ(league.members.back().num_of_entrys, 32767);
    EXPECT_STREQ(league.courses.back().course_name, "Course 32766");

    league.members.push_back(member(5, "Last", "Zzz"));   // one more than a 16-bit count holds
    SaveMemberFile("Roster saved", DiagWindow::Quiet);
    SaveCourseFile("Courses saved", DiagWindow::Quiet);
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT").size(), 32768u * kMemberRecSize);
    EXPECT_EQ(tmp.bytes("FRLCORSE.DAT"), EncodeCourseFile(courses));
    league = League{};
    ReadMemberFile();
    EXPECT_EQ(league.nummembers(), 32768);
}

}  // namespace
