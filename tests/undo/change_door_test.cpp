// The change door: a plan of whole files, appends and deletions committed as
// one change of the log, its files as planned, and Undo putting every one back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/change_door.h"
#include "data/change_log.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;

struct Dir {
    ft::TempDir tmp;
    door::Places places{tmp.path().string() + "/", tmp.path().string() + "/FRLSETUP.DAT"};
    void put(const std::string& name, const std::string& bytes) { ft::write_file(tmp / name, bytes); }
    std::string get(const std::string& name) const { return ft::read_file(tmp / name); }
    bool has(const std::string& name) const { return fs::exists(tmp / name); }
};

TEST(ChangeDoor, APlanIsMadeWholeAndUndoneWhole) {
    Dir d;
    d.put("FRLTEAMS.DAT", "old teams\r\n");
    d.put("12.DAT", "one\r\n");
    d.put("13.DAT", "gone\r\n");
    door::Plan plan("Three files at once");
    ASSERT_TRUE(door::replace_whole(plan, d.places, "FRLTEAMS.DAT", "new teams\r\n"));
    ASSERT_TRUE(door::append(plan, d.places, "12.DAT", "two\r\n"));
    ASSERT_TRUE(door::remove(plan, d.places, "13.DAT"));
    ASSERT_TRUE(door::replace_whole(plan, d.places, "14B.DAT", "made\r\n"));
    const door::Result r = door::commit(d.places, plan, "01-02-2027 10:00:00");
    ASSERT_TRUE(r.made());
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "new teams\r\n");
    EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\n");
    EXPECT_FALSE(d.has("13.DAT"));
    EXPECT_EQ(d.get("14B.DAT"), "made\r\n");

    const auto listed = changelog::list_entries(d.places);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].description, "Three files at once");
    const auto entry = changelog::read_entry(d.places, r.number);
    ASSERT_TRUE(entry);
    ASSERT_EQ(changelog::undo(d.places, *entry, "01-02-2027 10:01:00"), changelog::UndoResult::Done);
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "old teams\r\n");
    EXPECT_EQ(d.get("12.DAT"), "one\r\n");
    EXPECT_EQ(d.get("13.DAT"), "gone\r\n");
    EXPECT_FALSE(d.has("14B.DAT"));
}

TEST(ChangeDoor, ANameOutsideTheLeagueIsRefusedAtPlanning) {
    Dir d;
    door::Plan plan("Elsewhere");
    EXPECT_FALSE(door::replace_whole(plan, d.places, "../escape.DAT", "x"));
    EXPECT_FALSE(door::remove(plan, d.places, "notes.txt"));
    EXPECT_TRUE(plan.empty());
}

}  // namespace
