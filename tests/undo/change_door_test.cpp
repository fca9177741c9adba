// The change door's plans: whole files, appends and deletions committed as one
// change of the log; a record spliced into a file of records and taken out
// again; and Undo of each kind of image putting the files back byte for byte,
// refusing a file that is not as the change left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "door_fixture.h"

namespace {

using doortest::Dir;
using doortest::Open;

TEST(ChangeDoorPlan, AnyMixOfFilesIsMadeWholeAndUndoneWhole) {
    Dir d;
    d.put("FRLTEAMS.DAT", "old teams\r\n");
    d.put("12.DAT", "one\r\n");
    d.put("13.DAT", "gone\r\n");
    auto league = Open(d);
    ASSERT_TRUE(league);
    door::Plan plan("Four files at once");
    ASSERT_TRUE(door::replace_whole(plan, d.places, "FRLTEAMS.DAT", "new teams\r\n"));
    ASSERT_TRUE(door::append(plan, d.places, "12.DAT", "two\r\n"));
    ASSERT_TRUE(door::append(plan, d.places, "12.DAT", "three\r\n"));
    ASSERT_TRUE(door::remove(plan, d.places, "13.DAT"));
    ASSERT_TRUE(door::replace_whole(plan, d.places, "14B.DAT", "made\r\n"));
    EXPECT_EQ(plan.images.size(), 4u) << "a file's image is taken once, before the change";
    const door::Result r = league->commit(plan, "01-02-2027 10:00:00");
    ASSERT_TRUE(r.made());
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "new teams\r\n");
    EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\nthree\r\n");
    EXPECT_FALSE(d.has("13.DAT"));
    EXPECT_EQ(d.get("14B.DAT"), "made\r\n");
    ASSERT_TRUE(doortest::UndoNext(*league));
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "old teams\r\n");
    EXPECT_EQ(d.get("12.DAT"), "one\r\n");
    EXPECT_EQ(d.get("13.DAT"), "gone\r\n");
    EXPECT_FALSE(d.has("14B.DAT"));
}

TEST(ChangeDoorPlan, ANameOutsideTheLeagueIsRefusedAtPlanning) {
    Dir d;
    door::Plan plan("Elsewhere");
    EXPECT_FALSE(door::replace_whole(plan, d.places, "../escape.DAT", "x"));
    EXPECT_FALSE(door::remove(plan, d.places, "notes.txt"));
    EXPECT_FALSE(door::append(plan, d.places, "/etc/passwd", "x"));
    EXPECT_TRUE(plan.empty());
}

// A member file saved whole writes only what differs from what it holds,
// when that is much less (a list saved again with one record changed writes
// that record); the same list again writes nothing; a list most of whose
// bytes differ is written whole. Undo gives the file back byte for byte.
TEST(ChangeDoorPlan, AMemberFileSavedWholeWritesOnlyWhatDiffers) {
    std::string records;
    for (char c = 'a'; c < 'a' + 20; ++c) records += std::string(50, c);
    std::string one_changed = records;
    one_changed.replace(500, 50, std::string(50, 'Z'));
    std::string one_more = records;
    one_more.insert(950, std::string(50, 'N'));
    const struct {
        const char* what;
        std::string bytes;
        std::size_t written;   // bytes the plan writes (0: nothing; whole: its size)
        bool whole;
    } cases[] = {
        {"one record changed", one_changed, 50, false},
        {"one record put in near the end", one_more, 100, false},
        {"the same list", records, 0, false},
        {"every record changed", std::string(1000, 'Q'), 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dir d;
        d.put("FRLMEMBR.DAT", records);
        auto league = Open(d);
        ASSERT_TRUE(league);
        door::Plan plan("Roster saved");
        ASSERT_TRUE(door::replace_whole(plan, d.places, "FRLMEMBR.DAT", c.bytes));
        std::size_t written = 0;
        for (const door::Write& w : plan.writes) {
            written += w.bytes.size();
            EXPECT_EQ(w.whole, c.whole);
        }
        EXPECT_EQ(written, c.written);
        if (plan.empty()) continue;
        ASSERT_TRUE(league->commit(plan, "t").made());
        EXPECT_EQ(d.get("FRLMEMBR.DAT"), c.bytes);
        ASSERT_TRUE(doortest::UndoNext(*league));
        EXPECT_EQ(d.get("FRLMEMBR.DAT"), records);
    }
}

// A record put in, taken out, or replaced where it stands: the write is what
// follows it, the log keeps only the record; Undo (and the undo of the undo)
// gives the file back byte for byte.
TEST(ChangeDoorPlan, ARecordSplicedInOrOutIsTakenBackByteForByte) {
    const std::string a(50, 'a'), b(50, 'b'), c(50, 'c'), n(50, 'n');
    const struct {
        const char* what;
        std::size_t offset;
        std::string old_bytes, new_bytes, tail, after;
        std::uint64_t written;   // bytes the change writes
    } cases[] = {
        {"put in near the end", 100, "", n, c, a + b + n + c, 100},
        {"put in first", 0, "", n, a + b + c, n + a + b + c, 200},
        {"taken out", 50, b, "", c, a + c, 50},
        {"replaced where it stands", 50, b, n, "", a + n + c, 50},
        {"moved: two records rewritten", 0, a + b, b + n, "", b + n + c, 100},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Dir d;
        const std::string before = a + b + c;
        d.put("FRLMEMBR.DAT", before);
        auto league = Open(d);
        door::Plan plan(k.what);
        door::splice(plan, "FRLMEMBR.DAT", before.size(), k.offset, k.old_bytes, k.new_bytes, k.tail);
        ASSERT_EQ(plan.writes.size(), 1u);
        EXPECT_EQ(plan.writes[0].bytes.size(), k.written);
        EXPECT_EQ(plan.images[0].bytes, k.old_bytes);
        ASSERT_TRUE(league->commit(plan, "t").made());
        EXPECT_EQ(d.get("FRLMEMBR.DAT"), k.after);
        ASSERT_TRUE(doortest::UndoNext(*league));
        EXPECT_EQ(d.get("FRLMEMBR.DAT"), before);
        // Taking the undo back makes the change again.
        const auto entries = changelog::list_entries(d.places);
        ASSERT_TRUE(league->undo(*changelog::read_entry(d.places, entries.back().number), "t").made());
        EXPECT_EQ(d.get("FRLMEMBR.DAT"), k.after);
    }
}

// Undo puts an image back only over the file as the change left it: a file
// changed since (by hand, say) is refused with its name, and nothing is written.
TEST(ChangeDoorPlan, UndoRefusesAFileNotAsTheChangeLeftIt) {
    Dir d;
    const std::string before = std::string(50, 'a') + std::string(50, 'c');
    d.put("FRLMEMBR.DAT", before);
    d.put("7.DAT", "x\r\n");
    auto league = Open(d);
    door::Plan plan("Added a player");
    door::splice(plan, "FRLMEMBR.DAT", 100, 50, "", std::string(50, 'b'), std::string(50, 'c'));
    ASSERT_TRUE(door::append(plan, d.places, "7.DAT", "y\r\n"));
    ASSERT_TRUE(league->commit(plan, "t").made());
    d.put("FRLMEMBR.DAT", before + std::string(50, 'z'));
    const auto entry = changelog::read_entry(d.places, changelog::list_entries(d.places).back().number);
    std::string why;
    const door::Result r = league->undo(*entry, "t", &why);
    EXPECT_EQ(r.outcome, door::Outcome::Refused);
    EXPECT_NE(why.find("FRLMEMBR.DAT"), std::string::npos) << why;
    EXPECT_EQ(d.get("7.DAT"), "x\r\ny\r\n") << "nothing was written";
    EXPECT_EQ(changelog::list_entries(d.places).size(), 1u);
}

}  // namespace
