// A record changed where it stands under its journal: the bytes are what a
// whole rewrite would give, a file that is not as expected is left alone, and
// a kill or a failure at any file step leaves the old record or the new one,
// never a mix, once the journal is finished.
#include "data/record_update.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "data/record_codec.h"
#include "support/league_fixture.h"
#include "sys/file_io.h"

namespace {

namespace faults = file_io::file_faults;
using file_io::Op;

// Holds one planned change, the middle of three members before and after, and passes it to
// UpdateRecordInPlace as encoded bytes. The fixture below writes the `before` members to a fresh
// file. The tests then run the change normally, against altered files, from a prepared journal,
// with a kill before each file operation, or with one operation failing. They compare the whole
// file's bytes, not just the record, so a stray write to a neighbour shows too.
struct Update {
    std::vector<member_rec> before, after;
    std::string path, journal;
    std::string old_record() const { return record(before[1]); }
    std::string new_record() const { return record(after[1]); }
    // The buffer is sized before encoding because EncodeMember gets only a bare pointer. The
    // result is exactly kMemberRecSize bytes, zero bytes included.
    static std::string record(const member_rec& m) {
        std::string bytes(kMemberRecSize, '\0');
        EncodeMember(m, reinterpret_cast<unsigned char*>(bytes.data()));
        return bytes;
    }
    // The offset is one record length, so the change falls on member 1, counting from 0. The size
    // passed is that of the whole file before the change.
    RecordUpdate run() const {
        return UpdateRecordInPlace(path, kMemberRecSize, old_record(), new_record(),
                                   static_cast<long long>(before.size() * kMemberRecSize), journal);
    }
};

class RecordUpdates : public ::testing::Test {
protected:
    void SetUp() override {
        u.before = {ft::member(1, "Al", "Ames"), ft::member(2, "Bo", "Baker", 1, 3.5f, 6, 4),
                    ft::member(3, "Cy", "Cole")};
        // Only three fields of the middle record differ, so the members on either side must come
        // through byte for byte.
        u.after = u.before;
        u.after[1].avg = 4.25f;
        u.after[1].points = 8;
        u.after[1].num_of_entrys = 5;
        u.path = (dir / "FRLMEMBR.DAT").string();
        u.journal = (dir / "FRLRECRD.JNL").string();
        ft::write_file(u.path, EncodeMemberFile(u.before));
        faults::clear();
    }
    void TearDown() override {
        faults::clear();
        faults::on_operation({});
    }
    std::string file() const { return ft::read_file(u.path); }
    ft::TempDir dir;
    Update u;
};

TEST_F(RecordUpdates, TheFileIsWhatAWholeRewriteWouldHaveWritten) {
    EXPECT_EQ(u.run(), RecordUpdate::Written);
    EXPECT_EQ(file(), EncodeMemberFile(u.after));
    EXPECT_FALSE(std::filesystem::exists(u.journal)) << "the journal goes once the record is on disk";
    // A second change finds the first one there.
    Update again = u;
    // The old record has to be what is on disk now. With the first `before` still in place, this
    // run would be a Mismatch.
    again.before = u.after;
    again.after[1].points = 10;
    EXPECT_EQ(again.run(), RecordUpdate::Written);
    EXPECT_EQ(file(), EncodeMemberFile(again.after));
}

TEST_F(RecordUpdates, WithTheCallersOwnJournalTheRecordAloneIsWritten) {
    EXPECT_EQ(UpdateRecordInPlace(u.path, kMemberRecSize, u.old_record(), u.new_record(),
                                  static_cast<long long>(u.before.size() * kMemberRecSize), ""),
              RecordUpdate::Written);
    EXPECT_EQ(file(), EncodeMemberFile(u.after));
    EXPECT_FALSE(std::filesystem::exists(u.journal));
    // Offset 0 is Al's record while the old bytes given are Bo's, so nothing may be written and
    // the earlier update must stand.
    EXPECT_EQ(UpdateRecordInPlace(u.path, 0, u.old_record(), u.new_record(),
                                  static_cast<long long>(u.before.size() * kMemberRecSize), ""),
              RecordUpdate::Mismatch)
        << "another record at that place";
    EXPECT_EQ(file(), EncodeMemberFile(u.after));
}

TEST_F(RecordUpdates, AFileThatIsNotAsExpectedIsLeftAlone) {
    // The first and third cases still have the right record at its offset, so only the file's
    // length gives them away: four records or two instead of three. The second has the right
    // length but Cy where Bo should be.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a player more on disk", EncodeMemberFile({u.before[0], u.before[1], u.before[2], u.before[0]})},
        {"another record there", EncodeMemberFile({u.before[0], u.before[2], u.before[1]})},
        {"cut short", EncodeMemberFile(u.before).substr(0, 2 * kMemberRecSize)},
    };
    for (const Case& c : cases) {
        ft::write_file(u.path, c.bytes);
        EXPECT_EQ(u.run(), RecordUpdate::Mismatch) << c.what;
        EXPECT_EQ(file(), c.bytes) << c.what;
    }
    // A file that cannot be opened is Failed, kept apart from a Mismatch in its contents.
    std::filesystem::remove(u.path);
    EXPECT_EQ(u.run(), RecordUpdate::Failed) << "no file";
}

TEST_F(RecordUpdates, AJournalLeftBehindIsReplayedDiscardedOrPassedOver) {
    // A whole journal: the update is made.
    ASSERT_EQ(u.run(), RecordUpdate::Written);
    const std::string after = file();
    // Its bytes, as the crash would have left them, with the file still old.
    const auto journal_text = [&] {
        // The journal names the file without its directory, then gives the record's offset and the
        // file's size: with 50-byte records, member 1 starts at 50 and three members make 150.
        std::string out = "FRL record update\r\nFRLMEMBR.DAT\r\n50 150\r\n";
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (const std::string& rec : {u.old_record(), u.new_record()}) {
            for (const char ch : rec) {
                // Each byte becomes two hex digits, high half first, so 'B' (0x42) gives "42". The
                // cast matters where char is signed: a byte of 0x80 or more would otherwise give a
                // negative index.
                out += kHex[static_cast<unsigned char>(ch) >> 4];
                out += kHex[static_cast<unsigned char>(ch) & 15];
            }
            out += "\r\n";
        }
        return out + "END\r\n";
    }();
    // The cut journal keeps 80 bytes: 41 of heading lines and 39 of the old record's 100 hex
    // digits, so neither the new record nor END is there. In the last case the size is right, but
    // Al stands at offset 50, neither the old record nor the new.
    struct Case {
        const char* what;
        std::string file_before, journal;
        std::string file_after;
    } cases[] = {
        {"whole journal, old record", EncodeMemberFile(u.before), journal_text, after},
        {"whole journal, new record already there", after, journal_text, after},
        {"journal cut short", EncodeMemberFile(u.before), journal_text.substr(0, 80), EncodeMemberFile(u.before)},
        {"a file changed since", EncodeMemberFile({u.before[2], u.before[0], u.before[1]}), journal_text,
         EncodeMemberFile({u.before[2], u.before[0], u.before[1]})},
    };
    for (const Case& c : cases) {
        ft::write_file(u.path, c.file_before);
        ft::write_file(u.journal, c.journal);
        // True is expected for a discarded journal as well as a replayed one, and the journal is
        // gone either way.
        EXPECT_TRUE(FinishRecordUpdate(u.journal)) << c.what;
        EXPECT_EQ(file(), c.file_after) << c.what;
        EXPECT_FALSE(std::filesystem::exists(u.journal)) << c.what;
    }
}

TEST_F(RecordUpdates, AKillAtAnyFileStepLeavesTheOldRecordOrTheNewOne) {
    const std::string old_file = EncodeMemberFile(u.before), new_file = EncodeMemberFile(u.after);
    bool reached_the_end = false;
    // Each round kills one operation later, until the child gets through the whole update with
    // fewer than n operations.
    for (int n = 1; n < 40 && !reached_the_end; ++n) {
        ft::write_file(u.path, old_file);
        std::filesystem::remove(u.journal);
        // The hook and its counter live only in the child's copy of memory. The child leaves by
        // _exit, so it runs neither destructors nor the fixture's TearDown on the files the parent
        // still has to check.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            faults::on_operation([&](Op, const std::string&) {
                if (++seen == n) ::_exit(9);
            });
            ::_exit(u.run() == RecordUpdate::Written ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The planned kill is itself an exit, with status 9, so a child ended by a signal is a
        // real crash and fails the test.
        ASSERT_TRUE(WIFEXITED(status));
        reached_the_end = WEXITSTATUS(status) == 0;
        // The next start-up finishes what the kill left.
        ASSERT_TRUE(FinishRecordUpdate(u.journal)) << "killed before operation " << n;
        const std::string now = file();
        EXPECT_TRUE(now == old_file || now == new_file) << "killed before operation " << n;
        if (reached_the_end) {
            EXPECT_EQ(now, new_file);
        }
    }
    // An update that fails by itself exits with 1 and looks like a kill to the loop, so it is
    // caught here when the rounds run out.
    EXPECT_TRUE(reached_the_end);
}

TEST_F(RecordUpdates, AFailureAtAnyFileStepIsToldAndLeavesAWholeRecord) {
    const std::string old_file = EncodeMemberFile(u.before), new_file = EncodeMemberFile(u.after);
    for (const Op op : {Op::Open, Op::Write, Op::Flush, Op::Read}) {
        for (int n = 1; n <= 4; ++n) {
            ft::write_file(u.path, old_file);
            std::filesystem::remove(u.journal);
            faults::clear();
            // If the update makes fewer than n operations of this kind, the fault never strikes
            // and the run is an ordinary one.
            faults::fail_nth(op, n, EIO);
            const RecordUpdate r = u.run();
            // Cleared before the file is read back and the journal finished, so an unused fault
            // cannot strike there.
            faults::clear();
            const std::string now = file();
            if (r == RecordUpdate::Written) {
                EXPECT_EQ(now, new_file) << int(op) << " #" << n;
            }
            // Checked before the journal is finished, and again after, since finishing may itself
            // rewrite the record.
            EXPECT_TRUE(now == old_file || now == new_file) << int(op) << " #" << n;
            ASSERT_TRUE(FinishRecordUpdate(u.journal));
            const std::string settled = file();
            EXPECT_TRUE(settled == old_file || settled == new_file) << int(op) << " #" << n;
        }
    }
}

}  // namespace
