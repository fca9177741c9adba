// The file layer: writes that fail on demand, and whole-file replacement.
#include "sys/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "support/league_fixture.h"

namespace {

using file_io::Op;
namespace faults = file_io::file_faults;

class FileIo : public ::testing::Test {
protected:
    void SetUp() override { faults::clear(); }
    void TearDown() override {
        faults::clear();
        faults::on_operation({});
    }
    std::string path(const char* name) const { return (tmp / name).string(); }
    ft::TempLeague tmp{{}, {}, ft::LeagueOptions{false, {}}};
};

TEST_F(FileIo, ReplaceWritesTheWholeFileAndLeavesNoTemporary) {
    ASSERT_TRUE(file_io::replace_file(path("A.DAT"), "first"));
    ASSERT_TRUE(file_io::replace_file(path("A.DAT"), "second"));
    EXPECT_EQ(tmp.bytes("A.DAT"), "second");
    EXPECT_EQ(tmp.files(), std::vector<std::string>{"A.DAT"});
    ASSERT_TRUE(file_io::replace_file(path("A.DAT"), ""));
    EXPECT_TRUE(tmp.has("A.DAT"));
    EXPECT_EQ(tmp.bytes("A.DAT"), "");
}

TEST_F(FileIo, ArmedFaultsFailTheChosenOperationWithTheChosenError) {
    struct {
        Op op;
        int n;
        int err;
    } cases[] = {{Op::Open, 1, EACCES}, {Op::Write, 1, ENOSPC}, {Op::Flush, 1, EIO}, {Op::Rename, 1, EIO}};
    for (const auto& c : cases) {
        tmp.write("A.DAT", "old");
        faults::clear();
        faults::fail_nth(c.op, c.n, c.err);
        int err = 0;
        EXPECT_FALSE(file_io::replace_file(path("A.DAT"), "new", &err));
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(tmp.bytes("A.DAT"), "old");
        EXPECT_EQ(tmp.files(), std::vector<std::string>{"A.DAT"});
    }
    faults::clear();
    EXPECT_TRUE(file_io::replace_file(path("A.DAT"), "new"));   // the fault fired once only
}

TEST_F(FileIo, CountsAndTheNthOperation) {
    EXPECT_TRUE(file_io::replace_file(path("A.DAT"), "x"));
    EXPECT_EQ(faults::count(Op::Open), 1);
    EXPECT_EQ(faults::count(Op::Write), 1);
    EXPECT_EQ(faults::count(Op::Flush), 2);   // the file, then its directory
    EXPECT_EQ(faults::count(Op::Rename), 1);
    EXPECT_EQ(faults::count_all(), 5);

    faults::clear();
    faults::fail_nth_any(2, ENOSPC);   // the write
    EXPECT_FALSE(file_io::replace_file(path("A.DAT"), "y"));
    EXPECT_EQ(tmp.bytes("A.DAT"), "x");

    faults::clear();
    faults::fail_always(Op::Write, ENOSPC);
    EXPECT_FALSE(file_io::replace_file(path("A.DAT"), "y"));
    EXPECT_FALSE(file_io::replace_file(path("A.DAT"), "y"));
    faults::clear();
    EXPECT_TRUE(file_io::replace_file(path("A.DAT"), "y"));
}

TEST_F(FileIo, TheObserverSeesEveryOperationInOrder) {
    std::vector<Op> seen;
    faults::on_operation([&](Op op, const std::string&) { seen.push_back(op); });
    EXPECT_TRUE(file_io::replace_file(path("A.DAT"), "x"));
    EXPECT_EQ(seen, (std::vector<Op>{Op::Open, Op::Write, Op::Flush, Op::Rename, Op::Flush}));
}

TEST_F(FileIo, AppendsCanBeRolledBack) {
    tmp.write("S.DAT", "line\r\n");
    file_io::OutFile f = file_io::OutFile::open(path("S.DAT"), file_io::OutFile::Mode::Append);
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.size_at_open(), 6);
    EXPECT_EQ(f.last_byte_at_open(), '\n');
    EXPECT_EQ(f.tail_at_open(100), "line\r\n");
    EXPECT_EQ(f.tail_at_open(2), "\r\n");
    ASSERT_TRUE(f.write("more"));
    ASSERT_TRUE(f.rollback());
    f.close();
    EXPECT_EQ(tmp.bytes("S.DAT"), "line\r\n");
}

TEST_F(FileIo, ReadingAndRemoving) {
    tmp.write("R.DAT", "abcdef");
    EXPECT_EQ(file_io::read_file(path("R.DAT")).value(), "abcdef");
    EXPECT_EQ(file_io::read_file(path("R.DAT"), 3).value(), "abc");
    int err = 0;
    EXPECT_FALSE(file_io::read_file(path("none"), 10, &err).has_value());
    EXPECT_EQ(err, ENOENT);
    faults::fail_next(Op::Read, EIO);
    EXPECT_FALSE(file_io::read_file(path("R.DAT")).has_value());
    EXPECT_TRUE(file_io::exists(path("R.DAT")));
    EXPECT_FALSE(file_io::exists(tmp.dir().string()));
    faults::fail_next(Op::Remove, EACCES);
    EXPECT_FALSE(file_io::remove_file(path("R.DAT"), &err));
    EXPECT_EQ(err, EACCES);
    EXPECT_TRUE(file_io::remove_file(path("R.DAT")));
    EXPECT_FALSE(file_io::remove_file(path("R.DAT"), &err));
    EXPECT_EQ(err, ENOENT);
    EXPECT_EQ(file_io::dir_of("FRLSETUP.DAT"), "./");
    EXPECT_EQ(file_io::dir_of("/a/b/C.DAT"), "/a/b/");
}

TEST_F(FileIo, ADirectoryIsNeitherReadNorWritten) {
    std::filesystem::create_directory(tmp / "D.DAT");
    EXPECT_FALSE(file_io::OutFile::open(path("D.DAT"), file_io::OutFile::Mode::Append).ok());
    file_io::InFile in(path("D.DAT"));
    EXPECT_FALSE(in.ok());
    EXPECT_FALSE(file_io::replace_file(path("D.DAT"), "x"));
}

TEST_F(FileIo, APipeInAFilesPlaceNeverBlocks) {
    ASSERT_EQ(::mkfifo(path("P.DAT").c_str(), 0600), 0);
    int err = 0;
    EXPECT_FALSE(file_io::read_file(path("P.DAT"), 100, &err).has_value());
    EXPECT_FALSE(file_io::InFile(path("P.DAT")).ok());
    // Nobody reads the pipe: opening it to write fails at once instead of waiting.
    EXPECT_FALSE(file_io::OutFile::open(path("P.DAT"), file_io::OutFile::Mode::Append).ok());
}

TEST_F(FileIo, ADeviceOpensForWriting) {
    file_io::OutFile f = file_io::OutFile::open("/dev/null", file_io::OutFile::Mode::Append);
    ASSERT_TRUE(f.ok());
    EXPECT_TRUE(f.write("report"));
    EXPECT_EQ(f.last_byte_at_open(), -1);
}

}  // namespace
