// A record written in place under its own journal, as an earlier version of
// the program left it when a crash cut the write short: the journal is
// replayed when whole (the old record there, or the new one already),
// discarded when cut short, and a file changed since is left alone.
#include "data/record_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/record_codec.h"
#include "support/earlier_version.h"
#include "support/league_fixture.h"

namespace {

std::string record(const member_rec& m) {
    std::string bytes(kMemberRecSize, '\0');
    EncodeMember(m, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

TEST(RecordUpdateLeftByAnEarlierVersion, IsReplayedDiscardedOrPassedOver) {
    ft::TempDir dir;
    const std::string path = (dir / "FRLMEMBR.DAT").string(), journal = (dir / "FRLRECRD.JNL").string();
    const std::vector<member_rec> before = {ft::member(1, "Al", "Ames"), ft::member(2, "Bo", "Baker", 1, 3.5f, 6, 4),
                                            ft::member(3, "Cy", "Cole")};
    std::vector<member_rec> after = before;
    after[1].avg = 4.25f;
    after[1].points = 8;
    after[1].num_of_entrys = 5;
    const std::string text =
        earlier::RecordUpdateJournal("FRLMEMBR.DAT", 50, 150, record(before[1]), record(after[1]));
    const std::string moved = EncodeMemberFile({before[2], before[0], before[1]});
    struct Case {
        const char* what;
        std::string file_before, journal;
        std::string file_after;
    } cases[] = {
        {"whole journal, old record", EncodeMemberFile(before), text, EncodeMemberFile(after)},
        {"whole journal, new record already there", EncodeMemberFile(after), text, EncodeMemberFile(after)},
        {"journal cut short", EncodeMemberFile(before), text.substr(0, 80), EncodeMemberFile(before)},
        {"a file changed since", moved, text, moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::write_file(path, c.file_before);
        ft::write_file(journal, c.journal);
        EXPECT_TRUE(FinishRecordUpdate(journal));
        EXPECT_EQ(ft::read_file(path), c.file_after);
        EXPECT_FALSE(std::filesystem::exists(journal));
        EXPECT_TRUE(FinishRecordUpdate(journal)) << "none left: nothing to do";
    }
}

}  // namespace
