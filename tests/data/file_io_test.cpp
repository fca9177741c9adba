// The file layer: writes that fail on demand, and whole-file replacement.
#include "sys/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "support/faults.h"
#include "support/league_fixture.h"

namespace {

using file_io::Op;
namespace faults = file_io::file_faults;

// These tests drive the file layer against a temporary directory and compare three things: the
// returned result, the error code and what is left on disk. Failures come from the fault seam, a
// process-wide state that counts operations, fails the armed one and reports each to an observer,
// so it has to be reset around every test. Most tests go through replace_file, whose sequence of
// open, write, flush, rename and directory flush is pinned here. The rest cover appends, reads,
// directories, pipes, devices, links and read limits.
class FileIo : public ::testing::Test {
protected:
    // The directory member is built before SetUp runs, so clearing here starts the counts at zero
    // whatever building it did.
    void SetUp() override { faults::clear(); }
    void TearDown() override {
        faults::clear();
        // An observer can capture a test's local vector by reference, so it is replaced by an
        // empty function before another test touches a file.
        faults::on_operation({});
    }
    std::string path(const char* name) const { return (tmp / name).string(); }
    ft::TempLeague tmp{{}, {}, ft::LeagueOptions{false, {}}};
};

TEST_F(FileIo, ReplaceWritesTheWholeFileAndLeavesNoTemporary) {
    ASSERT_TRUE(file_io::replace_file(path("A.DAT"), "first"));
    ASSERT_TRUE(file_io::replace_file(path("A.DAT"), "second"));
    EXPECT_EQ(tmp.bytes("A.DAT"), "second");
    // Comparing the whole listing makes a leftover temporary show up as a second entry.
    EXPECT_EQ(tmp.files(), std::vector<std::string>{"A.DAT"});
    // Empty content is still a replacement: the file stays, with a length of zero.
    ASSERT_TRUE(file_io::replace_file(path("A.DAT"), ""));
    EXPECT_TRUE(tmp.has("A.DAT"));
    EXPECT_EQ(tmp.bytes("A.DAT"), "");
}

TEST_F(FileIo, ArmedFaultsFailTheChosenOperationWithTheChosenError) {
    // Each n is 1. For Flush that picks the file's own flush, which comes before the rename; the
    // directory's flush comes after it, when the old bytes could no longer be found under the
    // name.
    struct {
        Op op;
        int n;
        int err;
    } cases[] = {{Op::Open, 1, EACCES}, {Op::Write, 1, ENOSPC}, {Op::Flush, 1, EIO}, {Op::Rename, 1, EIO}};
    for (const auto& c : cases) {
        tmp.write("A.DAT", "old");
        faults::clear();
        faults::fail_nth(c.op, c.n, c.err);
        // Reset in each round because the last two cases both expect EIO, and a value kept from
        // one could pass for the other.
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
    // 1 open + 1 write + 2 flushes + 1 rename = 5, so a plain replacement performs no other
    // counted operation.
    EXPECT_EQ(faults::count_all(), 5);

    faults::clear();
    // fail_nth_any counts across kinds: the open is 1, the write 2, the file's flush 3.
    faults::fail_nth_any(2, ENOSPC);   // the write
    EXPECT_FALSE(file_io::replace_file(path("A.DAT"), "y"));
    EXPECT_EQ(tmp.bytes("A.DAT"), "x");

    faults::clear();
    // Unlike the one-shot faults this one stays armed, so both attempts below fail and only
    // clear() lets the third succeed.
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
    // The order is what makes it durable: the bytes are flushed before the rename gives them the
    // final name, and the directory is flushed last so that the rename itself is kept.
    EXPECT_EQ(seen, (std::vector<Op>{Op::Open, Op::Write, Op::Flush, Op::Rename, Op::Flush}));
}

TEST_F(FileIo, AppendsCanBeRolledBack) {
    tmp.write("S.DAT", "line\r\n");
    file_io::OutFile f = file_io::OutFile::open(path("S.DAT"), file_io::OutFile::Mode::Append);
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.size_at_open(), 6);
    EXPECT_EQ(f.last_byte_at_open(), '\n');
    // Asking for more than the file holds gives the whole file, here 6 bytes for a request of 100.
    EXPECT_EQ(f.tail_at_open(100), "line\r\n");
    EXPECT_EQ(f.tail_at_open(2), "\r\n");
    ASSERT_TRUE(f.write("more"));
    // The file has grown from 6 to 10 bytes; rollback must take away just the 4 of this write.
    ASSERT_TRUE(f.rollback());
    f.close();
    EXPECT_EQ(tmp.bytes("S.DAT"), "line\r\n");
}

TEST_F(FileIo, ReadingAndRemoving) {
    tmp.write("R.DAT", "abcdef");
    EXPECT_EQ(file_io::read_file(path("R.DAT")).value(), "abcdef");
    // The limit of read_file cuts the result short without failing, where read_bounded refuses the
    // file.
    EXPECT_EQ(file_io::read_file(path("R.DAT"), 3).value(), "abc");
    int err = 0;
    EXPECT_FALSE(file_io::read_file(path("none"), 10, &err).has_value());
    EXPECT_EQ(err, ENOENT);
    faults::fail_next(Op::Read, EIO);
    EXPECT_FALSE(file_io::read_file(path("R.DAT")).has_value());
    EXPECT_TRUE(file_io::exists(path("R.DAT")));
    // A directory does not count as an existing file.
    EXPECT_FALSE(file_io::exists(tmp.dir().string()));
    faults::fail_next(Op::Remove, EACCES);
    EXPECT_FALSE(file_io::remove_file(path("R.DAT"), &err));
    EXPECT_EQ(err, EACCES);
    EXPECT_TRUE(file_io::remove_file(path("R.DAT")));
    // Removing a missing file is a failure, whereas remove_dir accepts a directory that is already
    // gone.
    EXPECT_FALSE(file_io::remove_file(path("R.DAT"), &err));
    EXPECT_EQ(err, ENOENT);
    // A bare name gives the current directory, and the result ends in a slash, so a file name can
    // be appended directly.
    EXPECT_EQ(file_io::dir_of("FRLSETUP.DAT"), "./");
    EXPECT_EQ(file_io::dir_of("/a/b/C.DAT"), "/a/b/");
}

TEST_F(FileIo, ADirectoryIsNeitherReadNorWritten) {
    std::filesystem::create_directory(tmp / "D.DAT");
    EXPECT_FALSE(file_io::OutFile::open(path("D.DAT"), file_io::OutFile::Mode::Append).ok());
    file_io::InFile in(path("D.DAT"));
    // The system lets a directory be opened for reading, so the refusal cannot rest on a plain
    // open failing.
    EXPECT_FALSE(in.ok());
    EXPECT_FALSE(file_io::replace_file(path("D.DAT"), "x"));
}

TEST_F(FileIo, APipeInAFilesPlaceNeverBlocks) {
    // Opening a pipe for reading normally waits for a writer. None exists here, so a blocking open
    // would hang the test, not fail it.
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
    // -1 stands for no last byte and cannot be confused with a byte value.
    EXPECT_EQ(f.last_byte_at_open(), -1);
}

// Directories: made (one's own only when asked, or there already), removed
// when empty (gone already counts), each through the fault seam; and a tree's
// one sync, whose files a power cut then keeps.
TEST_F(FileIo, DirectoriesAreMadeAndRemovedThroughTheSeamAndATreeSyncsInOneStep) {
    const std::string dir = path("site.new");
    int err = 0;
    ASSERT_TRUE(file_io::make_dir(dir, &err, true));
    // Without the third argument an existing directory is a success; the same call with true
    // reports EEXIST.
    EXPECT_TRUE(file_io::make_dir(dir));
    EXPECT_FALSE(file_io::make_dir(dir, &err, true));
    EXPECT_EQ(err, EEXIST);
    tmp.write("A.DAT", "a");
    // The name is taken by a file, so even the lenient form fails.
    EXPECT_FALSE(file_io::make_dir(path("A.DAT"), &err));
    EXPECT_EQ(err, ENOTDIR);
    // Making a directory passes the seam as Op::Open, so that is the kind to arm.
    faults::fail_next(Op::Open, ENOSPC);
    EXPECT_FALSE(file_io::make_dir(path("other"), &err));
    EXPECT_EQ(err, ENOSPC);
    EXPECT_FALSE(std::filesystem::exists(tmp / "other"));

    ft::write_file(std::filesystem::path(dir) / "page.html", "x");
    EXPECT_FALSE(file_io::remove_dir(dir, &err)) << "not empty";
    EXPECT_EQ(err, ENOTEMPTY);
    faults::fail_next(Op::Flush, EIO);
    EXPECT_FALSE(file_io::sync_tree(dir, &err));
    EXPECT_EQ(err, EIO);
    EXPECT_TRUE(file_io::sync_tree(dir));
    // The directory has to be empty first, or the next failure could come from its content and not
    // from the armed fault.
    std::filesystem::remove(std::filesystem::path(dir) / "page.html");
    faults::fail_next(Op::Remove, EACCES);
    EXPECT_FALSE(file_io::remove_dir(dir, &err));
    EXPECT_TRUE(file_io::remove_dir(dir));
    EXPECT_FALSE(std::filesystem::exists(dir));
    EXPECT_TRUE(file_io::remove_dir(dir)) << "gone already";

    // Under the power-cut model: a file written and never synced on its own
    // is kept by the tree's sync, and one written after it is not.
    const std::string site = path("tree");
    // The steps perform far fewer than 1000 operations, so all of them run and what survives
    // depends on what was synced.
    ASSERT_TRUE(ft::run_power_cut_before(1000, [&] {
        file_io::make_dir(site);
        file_io::replace_file(site + "/kept.html", "kept");   // synced by itself too
        file_io::OutFile f = file_io::OutFile::open(site + "/page.html", file_io::OutFile::Mode::CreateNew);
        f.write("page");
        f.close();
        // Closing page.html does not sync it; this call does.
        file_io::sync_tree(site);
        file_io::OutFile later = file_io::OutFile::open(site + "/later.html", file_io::OutFile::Mode::CreateNew);
        later.write("later");
        later.close();
    }));
    EXPECT_EQ(tmp.bytes("tree/page.html"), "page");
    EXPECT_FALSE(tmp.has("tree/later.html"));
}

}  // namespace

// ---- links and limits ------------------------------------------------------------

namespace links {

// A file outside the directory, and a link to it planted under `name`.
struct Planted {
    std::filesystem::path outside;
    std::filesystem::path link;
};

// Resets the outside file's text on each call, so a test can tell whether anything was written
// through the link. create_symlink throws if the name is taken, so a caller reusing a name must
// remove the old link first.
Planted Plant(const ft::TempLeague& tmp, const ft::TempDir& elsewhere, const char* name) {
    Planted p{elsewhere / (std::string(name) + ".victim"), tmp / name};
    ft::write_file(p.outside, "outside\n");
    std::filesystem::create_symlink(p.outside, p.link);
    return p;
}

}  // namespace links

TEST_F(FileIo, NothingIsEverWrittenThroughALink) {
    ft::TempDir elsewhere;
    // Appends and in-place writes refuse the link itself.
    for (const auto mode : {file_io::OutFile::Mode::Append, file_io::OutFile::Mode::Truncate,
                            file_io::OutFile::Mode::CreateNew}) {
        const links::Planted p = links::Plant(tmp, elsewhere, "7.DAT");
        file_io::OutFile f = file_io::OutFile::open(p.link.string(), mode);
        EXPECT_FALSE(f.ok());
        // An exclusive create fails because the name exists, link or not; the other modes reach
        // the link and refuse to follow it.
        EXPECT_EQ(f.error(), mode == file_io::OutFile::Mode::CreateNew ? EEXIST : ELOOP);
        EXPECT_EQ(ft::read_file(p.outside), "outside\n");
        // Removes the link, not its target, and frees the name for the next round.
        std::filesystem::remove(p.link);
    }
    // A link under the temporary's name: the rewrite goes on in a file of its
    // own and leaves what the link points at alone.
    {
        tmp.write("A.DAT", "old");
        const links::Planted p = links::Plant(tmp, elsewhere, "A.DAT.tmp");
        ASSERT_TRUE(file_io::replace_file(path("A.DAT"), "new"));
        EXPECT_EQ(tmp.bytes("A.DAT"), "new");
        EXPECT_FALSE(std::filesystem::is_symlink(tmp / "A.DAT"));
        EXPECT_EQ(ft::read_file(p.outside), "outside\n");
        // The planted A.DAT.tmp link is gone as well.
        EXPECT_EQ(tmp.files(), std::vector<std::string>{"A.DAT"});
    }
    // A link in the target's place is refused and left as it is.
    {
        const links::Planted p = links::Plant(tmp, elsewhere, "B.DAT");
        int err = 0;
        EXPECT_FALSE(file_io::replace_file(path("B.DAT"), "new", &err));
        EXPECT_EQ(err, ELOOP);
        EXPECT_TRUE(std::filesystem::is_symlink(p.link));
        EXPECT_EQ(ft::read_file(p.outside), "outside\n");
        EXPECT_TRUE(file_io::is_symlink(p.link.string()));
    }
}

TEST_F(FileIo, ATemporaryNameThatCannotBeHadGivesWayToOneOfOurOwn) {
    std::filesystem::create_directory(tmp / "C.DAT.tmp");   // cannot be deleted as a file
    file_io::AtomicFile f(path("C.DAT"));
    ASSERT_TRUE(f.ok());
    // This check is needed beside the next one: "C.DAT.tmp" itself also starts with "C.DAT." and
    // ends with ".tmp".
    EXPECT_NE(f.temp(), path("C.DAT.tmp"));
    EXPECT_TRUE(f.temp().starts_with(path("C.DAT.")) && f.temp().ends_with(".tmp")) << f.temp();
    // The commit is attempted only after a successful write.
    ASSERT_TRUE(f.write("x") && f.commit());
    EXPECT_EQ(tmp.bytes("C.DAT"), "x");
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "C.DAT.tmp"));
}

TEST_F(FileIo, ABoundedReadRefusesAFileLargerThanItsLimit) {
    tmp.write("D.DAT", "12345");
    int err = 0;
    EXPECT_EQ(file_io::read_bounded(path("D.DAT"), 5, &err), std::optional<std::string>("12345"));
    EXPECT_EQ(err, 0);
    // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4, with no partial
    // text returned.
    EXPECT_EQ(file_io::read_bounded(path("D.DAT"), 4, &err), std::nullopt);
    EXPECT_EQ(err, EFBIG);
    // A sparse file that claims 100 GB costs a read of the limit, no more.
    std::filesystem::resize_file(tmp / "D.DAT", std::uintmax_t{100} << 30);
    EXPECT_EQ(file_io::read_bounded(path("D.DAT"), 1 << 20, &err), std::nullopt);
    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(file_io::read_file(path("D.DAT"), 10)->size(), 10u);
}
