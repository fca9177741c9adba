// The change log's own rules, in-process on a temporary data directory: the
// entry's bytes, what a damaged entry is, the limits, the standing of undos and
// undos of undos, and a log as the program's earlier version wrote it (an entry
// file per change) still listed and undone, its pending entry rolled back once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "door_fixture.h"

namespace {

using namespace changelog;
using doortest::Dir;
using doortest::Open;

TEST(ChangeLogEntry, ComesBackFromItsBytesAndRefusesAnyDamage) {
    Entry e;
    e.number = 12;
    e.when = "07-04-1990 13:05:09";
    e.description = "Card for Smith, John on North Nine, 36 strokes";
    e.undoes = 0;
    e.images = {{"FRLMEMBR.DAT", ImageKind::Patch, 150, 50, std::string("\0\1\2\n\r", 5), 0, 0},
                {"1234.DAT", ImageKind::Grown, 320, 0, "", 0, 0},
                {"FRLBACK.TMP", ImageKind::Absent, 0, 0, "", 0, 0},
                {"1234B.DAT", ImageKind::Whole, 3, 0, "a\nb", 0, 0},
                {"FRLMEMBR.DAT", ImageKind::Inserted, 100, 50, std::string(50, 'n'), 0, 0},
                {"FRLCORSE.DAT", ImageKind::Spliced, 183, 61, std::string(61, 'c'), 122, 1234567}};
    const std::string bytes = encode_entry(e);
    ASSERT_EQ(decode_entry(bytes), e);
    // Every byte changed, and every cut, is caught.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string bad = bytes;
        bad[i] = static_cast<char>(bad[i] ^ 0x20);
        EXPECT_FALSE(decode_entry(bad)) << "byte " << i;
        EXPECT_FALSE(decode_entry(bytes.substr(0, i))) << "cut at " << i;
    }
}

TEST(ChangeLogEntry, NamesOnlyTheLeaguesFiles) {
    for (const char* good : {"FRLMEMBR.DAT", "FRLCORSE.DAT", "FRLTEAMS.DAT", "FRLSETUP.DAT", "FRLBACK.TMP",
                             "FRLPAIRS.DAT", "12.DAT", "12B.DAT", "-5.DAT", "1234567890B.DAT"})
        EXPECT_TRUE(is_league_file(good)) << good;
    for (const char* bad : {"", "../FRLMEMBR.DAT", "/etc/passwd", "12.dat", "x12.DAT", "12345678901.DAT", "B.DAT",
                            "FRLLOG", "FAIRLOG.PRN", "12.DAT.tmp"})
        EXPECT_FALSE(is_league_file(bad)) << bad;
}

TEST(ChangeLogEntry, IsStampedWithDateAndTimeAndADescriptionIsOneLine) {
    EXPECT_EQ(stamp({1990, 7, 4, 13, 5, 9}), "07-04-1990 13:05:09");
    EXPECT_EQ(one_line("a\nb\tc\x7f"), "a b c ");
    EXPECT_EQ(one_line(std::string(300, 'x')).size(), kMaxDescription);
}

TEST(ChangeLog, ARecordThatIsNotWhatTheFileHoldsIsKeptWhole) {
    Dir d;
    d.put("FRLMEMBR.DAT", std::string(100, 'm'));
    // The list in memory is not the file (another size, or another record).
    EXPECT_EQ(keep_record(d.places, "FRLMEMBR.DAT", 150, 50, std::string(50, 'm'))->kind, ImageKind::Whole);
    // The size agrees here, but the file holds 'm' where the caller expects 'x', so a patch built
    // on the caller's list could not be relied on.
    EXPECT_EQ(keep_record(d.places, "FRLMEMBR.DAT", 100, 50, std::string(50, 'x'))->kind, ImageKind::Whole);
    EXPECT_EQ(keep_record(d.places, "FRLMEMBR.DAT", 100, 50, std::string(50, 'm'))->kind, ImageKind::Patch);
}

TEST(ChangeLog, UndoWalksBackChangeAfterChangeAndAnUndoCanBeUndone) {
    Dir d;
    d.put("FRLTEAMS.DAT", "v0");
    auto league = Open(d);
    ASSERT_TRUE(league);
    doortest::Change(*league, "one", "FRLTEAMS.DAT", "v1");
    doortest::Change(*league, "two", "FRLTEAMS.DAT", "v2");
    const std::uint32_t three = doortest::Change(*league, "three", "FRLTEAMS.DAT", "v3").number;
    ASSERT_TRUE(doortest::UndoNext(*league));
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v2");
    ASSERT_TRUE(doortest::UndoNext(*league));
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v1");
    // The newest change in effect is the undo of "two": undoing it brings "two" back.
    const auto entries = list_entries(d.places);
    const Listed newest = entries.back();
    EXPECT_EQ(newest.description, "Undo of: two");
    EXPECT_EQ(undo_of(entries, three).status, UndoStatus::Nothing) << "three is not the newest in effect";
    ASSERT_EQ(undo_of(entries, newest.number).status, UndoStatus::Ready);
    ASSERT_TRUE(league->undo(*read_entry(d.places, newest.number), "t").made());
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v2");
    // "two" is in effect again, so Undo offers it next, then "one".
    EXPECT_EQ(next_undo(list_entries(d.places)).target.description, "two");
    ASSERT_TRUE(doortest::UndoNext(*league));
    ASSERT_TRUE(doortest::UndoNext(*league));
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v0");
    EXPECT_EQ(next_undo(list_entries(d.places)).status, UndoStatus::Nothing);
}

TEST(ChangeLog, NothingToUndoWithoutALog) {
    Dir d;
    EXPECT_TRUE(list_entries(d.places).empty());
    EXPECT_EQ(next_undo(list_entries(d.places)).status, UndoStatus::Nothing);
    auto league = Open(d);
    ASSERT_TRUE(league);
    EXPECT_FALSE(d.has("FRLLOG")) << "opening a league changes nothing in it";
}

// A record damaged in the middle of the journal (not cut short at its end):
// the journal is set aside with a word, nothing after the damage is trusted,
// and Undo stops there and says so rather than put older images back.
TEST(ChangeLog, ADamagedJournalStopsUndoThereAndSaysSo) {
    Dir d;
    d.put("FRLTEAMS.DAT", "v0");
    {
        auto league = Open(d);
        doortest::Change(*league, "one", "FRLTEAMS.DAT", "v1");
        doortest::Change(*league, "two", "FRLTEAMS.DAT", "v2");
    }
    std::string bytes = ft::read_file(d.journal());
    const std::size_t at = bytes.find("description two");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 12] ^= 1;
    ft::write_file(d.journal(), bytes);
    std::vector<std::string> notes;
    auto league = Open(d, &notes);
    ASSERT_TRUE(league);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("damaged"), std::string::npos) << notes[0];
    const UndoPlan plan = next_undo(list_entries(d.places));
    EXPECT_EQ(plan.status, UndoStatus::Damaged);
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v2");
    // Changes after it are undone as any are.
    ASSERT_TRUE(doortest::Change(*league, "three", "FRLTEAMS.DAT", "v3").made());
    ASSERT_TRUE(doortest::UndoNext(*league));
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v2");
    EXPECT_EQ(next_undo(list_entries(d.places)).status, UndoStatus::Damaged);
}

TEST(ChangeLogLimits, The501stChangeDropsTheOldest) {
    Dir d;
    auto league = Open(d);
    for (int i = 1; i <= 501; ++i)
        ASSERT_TRUE(doortest::Change(*league, "change " + std::to_string(i), "FRLTEAMS.DAT", std::to_string(i)).made());
    auto entries = list_entries(d.places);
    ASSERT_EQ(entries.size(), kMaxEntries);
    EXPECT_EQ(entries.front().description, "change 2");
    EXPECT_EQ(entries.back().description, "change 501");
    // Undo goes on from the newest; each undo is an entry too, and takes the
    // place of the oldest.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(doortest::UndoNext(*league));
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "498");
    entries = list_entries(d.places);
    ASSERT_EQ(entries.size(), kMaxEntries);
    EXPECT_EQ(entries.front().description, "change 5");
    EXPECT_EQ(entries.back().description, "Undo of: change 499");
}

// ---- a log as the earlier version wrote it -------------------------------------

// An entry file as the earlier version named it: "<number>-<size>.LOG" once
// done, ".PEN" while pending.
void PutEntryFile(const Dir& d, const Entry& e, bool done) {
    const std::string bytes = encode_entry(e);
    char name[40];
    std::snprintf(name, sizeof name, "%08u-%010zu%s", static_cast<unsigned>(e.number), bytes.size(),
                  done ? ".LOG" : ".PEN");
    std::filesystem::create_directories(d.tmp / kLogFolder);
    ft::write_file(d.log(name), bytes);
}

Entry Earlier(std::uint32_t number, const std::string& what, std::vector<Image> images) {
    Entry e;
    e.number = number;
    e.when = "05-04-2026 19:32:00";
    e.description = what;
    e.images = std::move(images);
    return e;
}

TEST(ChangeLogEarlierVersion, ItsEntriesAreListedAndUndoneAndNumbersGoOnAfterThem) {
    Dir d;
    d.put("FRLTEAMS.DAT", "v2");
    PutEntryFile(d, Earlier(1, "one", {{"FRLTEAMS.DAT", ImageKind::Absent, 0, 0, "", 0, 0}}), true);
    PutEntryFile(d, Earlier(2, "two", {{"FRLTEAMS.DAT", ImageKind::Whole, 2, 0, "v1", 0, 0}}), true);
    auto league = Open(d);
    ASSERT_TRUE(league);
    const auto listed = list_entries(d.places);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[1].done && listed[1].readable);
    const auto three = doortest::Change(*league, "three", "FRLTEAMS.DAT", "v3");
    EXPECT_EQ(three.number, 3u);
    for (const char* expected : {"v2", "v1"}) {
        ASSERT_TRUE(doortest::UndoNext(*league));
        EXPECT_EQ(d.get("FRLTEAMS.DAT"), expected);
    }
    ASSERT_TRUE(doortest::UndoNext(*league));
    EXPECT_FALSE(d.has("FRLTEAMS.DAT"));
}

TEST(ChangeLogEarlierVersion, APendingEntryIsRolledBackOnceAcrossEveryFileItNames) {
    Dir d;
    d.put("FRLMEMBR.DAT", "members, one fewer");
    d.put("7B.DAT", "stray");
    // A deletion cut short: one score file gone, the other half made.
    PutEntryFile(d,
                 Earlier(4, "Deleted Smith, John",
                         {{"7.DAT", ImageKind::Whole, 5, 0, "cards", 0, 0},
                          {"7B.DAT", ImageKind::Absent, 0, 0, "", 0, 0},
                          {"FRLMEMBR.DAT", ImageKind::Whole, 7, 0, "members", 0, 0}}),
                 false);
    {
        auto league = Open(d);
        ASSERT_TRUE(league);
        EXPECT_FALSE(league->broken());
    }
    EXPECT_EQ(d.get("7.DAT"), "cards");
    EXPECT_FALSE(d.has("7B.DAT"));
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), "members");
    EXPECT_TRUE(list_entries(d.places).empty()) << "the rolled-back entry goes";
    // Once: a second opening finds nothing to do, and a change made since stands.
    d.put("FRLMEMBR.DAT", "changed since");
    auto again = Open(d);
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), "changed since");
    EXPECT_EQ(doortest::Change(*again, "next", "FRLTEAMS.DAT", "t").number, 5u) << "a number is never used twice";
}

}  // namespace
