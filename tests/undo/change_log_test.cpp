// The change log's own rules, in-process on a temporary data directory: the
// entry's bytes, what a damaged entry is, the limits, the roll back of a
// pending entry and the standing of undos and undos of undos.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/change_log.h"
#include "support/session.h"

namespace {

using namespace changelog;

// Stands for one league's data directory, removed with its temporary folder. The order of the two
// fields counts: tmp is built first, because the start value of places reads its path. The
// directory part ends in a slash, since file names are joined straight onto it.
struct Dir {
    ft::TempDir tmp;
    Places places{tmp.path().string() + "/", tmp.path().string() + "/FRLSETUP.DAT"};
    void put(const std::string& name, const std::string& bytes) { ft::write_file(tmp / name, bytes); }
    std::string get(const std::string& name) const { return ft::read_file(tmp / name); }
    bool has(const std::string& name) const { return std::filesystem::exists(tmp / name); }
};

// One change made the way the program makes it: images, entry, change, done.
std::uint32_t Change(Dir& d, const std::string& what, const std::string& name, const std::string& bytes) {
    // The order is what makes the change undoable: the image is taken while the old bytes are
    // still there, the entry is opened with it, and the file is written only then. A file that
    // does not exist yet is kept as absent, so tests may start from an empty directory. The checks
    // are EXPECT and not ASSERT because a function that returns a value cannot use ASSERT.
    Entry e;
    e.when = "07-04-1990 13:05:09";
    e.description = what;
    e.images.push_back(*keep_whole(d.places, name));
    EXPECT_TRUE(open_entry(d.places, e));
    d.put(name, bytes);
    EXPECT_TRUE(mark_done(d.places, e));
    return e.number;
}

bool UndoNext(Dir& d) {
    // The plan is worked out anew from the log on each call, so calling this again goes one change
    // further back. False means either that nothing stood ready to undo or that the undo itself
    // did not finish.
    const UndoPlan plan = next_undo(list_entries(d.places));
    if (plan.status != UndoStatus::Ready) return false;
    return undo(d.places, *read_entry(d.places, plan.target.number), "t") == UndoResult::Done;
}

TEST(ChangeLogEntry, ComesBackFromItsBytesAndRefusesAnyDamage) {
    Entry e;
    e.number = 12;
    e.when = "07-04-1990 13:05:09";
    e.description = "Card for Smith, John on North Nine, 36 strokes";
    e.undoes = 0;
    // One image of each kind, with bytes that would upset a format read by lines or as a C string:
    // a zero byte, a line feed and a carriage return. The length 5 is given because the string
    // would otherwise end at its leading zero.
    e.images = {{"FRLMEMBR.DAT", ImageKind::Patch, 150, 50, std::string("\0\1\2\n\r", 5)},
                {"1234.DAT", ImageKind::Grown, 320, 0, ""},
                {"FRLBACK.TMP", ImageKind::Absent, 0, 0, ""},
                {"1234B.DAT", ImageKind::Whole, 3, 0, "a\nb"},
                {"FRLMEMBR.DAT", ImageKind::Inserted, 100, 50, std::string(50, 'n')}};
    const std::string bytes = encode_entry(e);
    ASSERT_EQ(decode_entry(bytes), e);
    // Every byte changed, and every cut, is caught.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only one bit changes, and in a letter it is the bit that tells capital from small, so
        // 'F' becomes 'f'. A check that ignored case would let that through.
        std::string bad = bytes;
        bad[i] = static_cast<char>(bad[i] ^ 0x20);
        EXPECT_FALSE(decode_entry(bad)) << "byte " << i;
        // The cuts run from no bytes at all to one byte short of the whole, so an empty file is
        // refused as well.
        EXPECT_FALSE(decode_entry(bytes.substr(0, i))) << "cut at " << i;
    }
}

TEST(ChangeLogEntry, NamesOnlyTheLeaguesFiles) {
    // Besides the fixed names, a player's files are a number with .DAT for the active cards and
    // the number with B.DAT for the archive. Nine digits still pass.
    for (const char* good : {"FRLMEMBR.DAT", "FRLCORSE.DAT", "FRLTEAMS.DAT", "FRLSETUP.DAT", "FRLBACK.TMP", "57.DAT",
                             "57B.DAT", "999999999.DAT"})
        EXPECT_TRUE(is_league_file(good)) << good;
    // The near misses count as much as the paths: a left-over .tmp, a B with no number, another
    // letter, eleven digits, small letters and the empty name.
    for (const char* bad : {"../57.DAT", "/etc/passwd", "57.DAT.tmp", "FRLLOG/00000001.LOG", "B.DAT", ".DAT",
                            "57C.DAT", "12345678901.DAT", "frlmembr.dat", ""})
        EXPECT_FALSE(is_league_file(bad)) << bad;
    // An entry that names anything else does not decode, check sum or not.
    Entry e;
    // The encoder writes this entry in full, so its bytes are whole and the refusal can only come
    // from the name.
    e.images = {{"../../x", ImageKind::Whole, 1, 0, "x"}};
    EXPECT_FALSE(decode_entry(encode_entry(e)));
    Dir d;
    // A refused name gives an empty path and not one outside the directory, so callers can test
    // for it.
    EXPECT_EQ(d.places.path_of("../x"), "");
    EXPECT_EQ(d.places.path_of("FRLSETUP.DAT"), d.places.setup);
}

TEST(ChangeLogEntry, IsStampedWithDateAndTime) {
    // The time goes in year first and comes out month first, with 9, 5 and 7 padded to two digits.
    EXPECT_EQ(changelog::stamp(text::LocalTime{2026, 12, 25, 9, 5, 7, 0}), "12-25-2026 09:05:07");
}

TEST(ChangeLogEntry, ADescriptionIsOneLine) {
    // The line feed, the tab and the delete character each become one space, so the length stays
    // the same and the result ends in a space.
    EXPECT_EQ(one_line("a\nb\tc\x7f"), "a b c ");
    EXPECT_EQ(one_line(std::string(300, 'x')).size(), kMaxDescription);
}

TEST(ChangeLog, UndoRestoresEachKindOfImageByteForByte) {
    Dir d;
    d.put("FRLMEMBR.DAT", std::string(150, 'm'));
    d.put("1.DAT", "line 1\r\n");
    d.put("1B.DAT", "old\r\n");
    Entry e;
    e.when = "t";
    e.description = "Card";
    std::string record(50, 'm');
    // Four ways to keep a file: the 50 bytes at offset 50 of a 150-byte file, the old length of a
    // file that will only grow, the whole of a file, and the fact that a file was not there.
    e.images = {*keep_record(d.places, "FRLMEMBR.DAT", 150, 50, record), *keep_grown(d.places, "1.DAT"),
                *keep_whole(d.places, "1B.DAT"), *keep_whole(d.places, "FRLBACK.TMP")};
    EXPECT_EQ(e.images[0].kind, ImageKind::Patch);
    EXPECT_EQ(e.images[1].kind, ImageKind::Grown);
    EXPECT_EQ(e.images[3].kind, ImageKind::Absent);
    ASSERT_TRUE(open_entry(d.places, e));
    // Each file is changed in the way its image allows for: one record replaced, a line added at
    // the end, a file emptied, and a new file made.
    d.put("FRLMEMBR.DAT", std::string(50, 'm') + std::string(50, 'N') + std::string(50, 'm'));
    d.put("1.DAT", "line 1\r\nline 2\r\n");
    d.put("1B.DAT", "");
    d.put("FRLBACK.TMP", "journal");
    ASSERT_TRUE(mark_done(d.places, e));
    ASSERT_TRUE(UndoNext(d));
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), std::string(150, 'm'));
    // A grown file is put back by cutting it to its old length, here 8 bytes, so no old bytes had
    // to be kept.
    EXPECT_EQ(d.get("1.DAT"), "line 1\r\n");
    EXPECT_EQ(d.get("1B.DAT"), "old\r\n");
    // Undoing a file that was absent means removing it; leaving it empty would not be the same
    // directory.
    EXPECT_FALSE(d.has("FRLBACK.TMP"));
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
    Change(d, "one", "FRLTEAMS.DAT", "v1");
    Change(d, "two", "FRLTEAMS.DAT", "v2");
    // The log now holds changes 1, 2 and 3. The two undos below add entries 4 and 5, and the
    // second one takes back "two" because an undo is passed over when the next change is looked
    // for.
    const std::uint32_t three = Change(d, "three", "FRLTEAMS.DAT", "v3");
    ASSERT_TRUE(UndoNext(d));
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v2");
    ASSERT_TRUE(UndoNext(d));
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v1");
    // The newest change in effect is the undo of "two": undoing it brings "two" back.
    const auto entries = list_entries(d.places);
    const Listed newest = entries.back();
    EXPECT_EQ(newest.description, "Undo of: two");
    EXPECT_EQ(undo_of(entries, three).status, UndoStatus::Nothing) << "three is not the newest in effect";
    ASSERT_EQ(undo_of(entries, newest.number).status, UndoStatus::Ready);
    // This undo is an entry too, number 6, and with entry 5 out of effect change 2 counts again.
    ASSERT_EQ(undo(d.places, *read_entry(d.places, newest.number), "t"), UndoResult::Done);
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v2");
    // "two" is in effect again, so Undo offers it next, then "one".
    EXPECT_EQ(next_undo(list_entries(d.places)).target.description, "two");
    ASSERT_TRUE(UndoNext(d));
    ASSERT_TRUE(UndoNext(d));
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v0");
    // The log is full of entries by now, but each change is undone and undos are not offered here,
    // so there is nothing left.
    EXPECT_EQ(next_undo(list_entries(d.places)).status, UndoStatus::Nothing);
}

TEST(ChangeLog, NothingToUndoWithoutALog) {
    Dir d;
    // No log folder exists yet, and that reads as an empty log, not as an error.
    EXPECT_TRUE(list_entries(d.places).empty());
    EXPECT_EQ(next_undo(list_entries(d.places)).status, UndoStatus::Nothing);
    EXPECT_EQ(roll_back_pending(d.places), Recovery::Clean);
}

TEST(ChangeLog, APendingEntryIsRolledBackAcrossEveryFileItNames) {
    Dir d;
    d.put("FRLMEMBR.DAT", "members");
    d.put("7.DAT", "cards");
    Entry e;
    // 7B.DAT does not exist, so its image says absent; that is what lets the roll back remove the
    // stray file made below.
    e.images = {*keep_whole(d.places, "7.DAT"), *keep_whole(d.places, "7B.DAT"), *keep_whole(d.places, "FRLMEMBR.DAT")};
    ASSERT_TRUE(open_entry(d.places, e));
    // A deletion cut short: one score file gone, the member file not yet rewritten.
    std::filesystem::remove(d.tmp / "7.DAT");
    // mark_done is not called, so the entry stays pending, as after a crash in the middle of the
    // change.
    d.put("7B.DAT", "stray");
    EXPECT_EQ(roll_back_pending(d.places), Recovery::RolledBack);
    EXPECT_EQ(d.get("7.DAT"), "cards");
    EXPECT_FALSE(d.has("7B.DAT"));
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), "members");
    EXPECT_TRUE(list_entries(d.places).empty()) << "the rolled-back entry stays in the log";
}

TEST(ChangeLog, ADamagedEntryStopsUndoThereAndSaysSo) {
    Dir d;
    d.put("FRLTEAMS.DAT", "v0");
    Change(d, "one", "FRLTEAMS.DAT", "v1");
    const std::uint32_t two = Change(d, "two", "FRLTEAMS.DAT", "v2");
    std::filesystem::path file;
    // The file's name starts with the change number padded to eight digits, so change 2 is looked
    // for as 00000002. The seven zeros written out here fit one-digit numbers only.
    for (const auto& e : std::filesystem::directory_iterator(d.tmp / kLogFolder))
        if (e.path().filename().string().starts_with("0000000" + std::to_string(two))) file = e.path();
    ASSERT_FALSE(file.empty());
    std::string bytes = ft::read_file(file);
    // One bit in the middle, with the length kept, so the damage shows only in the content.
    bytes[bytes.size() / 2] ^= 1;
    ft::write_file(file, bytes);
    const UndoPlan plan = next_undo(list_entries(d.places));
    // The plan stops at the damaged change and does not go on to "one": putting back the image of
    // "one" would jump over a change whose files are unknown.
    EXPECT_EQ(plan.status, UndoStatus::Damaged);
    EXPECT_EQ(plan.target.number, two);
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "v2");
}

TEST(ChangeLogLimits, The501stChangeDropsTheOldest) {
    Dir d;
    for (int i = 1; i <= 501; ++i) Change(d, "change " + std::to_string(i), "FRLTEAMS.DAT", std::to_string(i));
    const auto entries = list_entries(d.places);
    ASSERT_EQ(entries.size(), kMaxEntries);
    EXPECT_EQ(entries.front().description, "change 2");
    EXPECT_EQ(entries.back().description, "change 501");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(d.tmp / kLogFolder)) ++files;
    EXPECT_EQ(files, kMaxEntries) << "one file an entry, nothing else";
    // Undo goes on from the newest; each undo is an entry too, and takes the
    // place of the oldest.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(UndoNext(d));
    // Each image holds the number written before it, so undoing 501, 500 and 499 leaves "500",
    // "499" and then "498".
    EXPECT_EQ(d.get("FRLTEAMS.DAT"), "498");
    const auto after = list_entries(d.places);
    ASSERT_EQ(after.size(), kMaxEntries);
    // Three undos need three places, which changes 2, 3 and 4 give up.
    EXPECT_EQ(after.front().description, "change 5");
    EXPECT_EQ(after.back().description, "Undo of: change 499");
}

TEST(ChangeLogLimits, TheBytesLimitDropsTheOldestButNeverTheNewest) {
    Dir d;
    // Each entry keeps the file as it was before, so c1 holds no bytes of it and c2, c3 and c4
    // hold 1000 each.
    for (int i = 1; i <= 4; ++i) Change(d, "c" + std::to_string(i), "FRLTEAMS.DAT", std::string(1000, 'a'));
    prune(d.places, kMaxEntries, 2500);
    auto entries = list_entries(d.places);
    // c4 and c3 take a little over 2000 bytes together and fit in 2500; c2 would take the sum past
    // 3000.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.front().description, "c3");
    prune(d.places, kMaxEntries, 1);
    entries = list_entries(d.places);
    // Even one entry is over a limit of 1 byte, yet the newest stays, so the last change can still
    // be undone.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().description, "c4");
}

}  // namespace

namespace {

// A player put into the member file is kept as where his record went: taking
// it out again gives the file back; a file that is not the one the change
// made is left alone.
TEST(ChangeLogImage, AnInsertedRecordIsTakenOutAgain) {
    const std::string before = std::string(50, 'a') + std::string(50, 'c');
    const std::string added(50, 'b');
    // The four states the member file may be in when the image is put back. The last field is read
    // only where the restore is expected to work, so it is empty for the refusals.
    const struct {
        const char* what;
        std::string now;
        bool restored;
        std::string after;
    } cases[] = {
        {"as the change left it", std::string(50, 'a') + added + std::string(50, 'c'), true, before},
        {"the change never written", before, true, before},
        {"another record there", std::string(50, 'a') + std::string(50, 'x') + std::string(50, 'c'), false, ""},
        {"another size", before + added + added, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dir d;
        d.put("FRLMEMBR.DAT", before);
        // The list has 100 bytes and the new record goes in at 50, so the changed file has 150.
        // The image holds the old size, the offset and the added bytes, which is enough both to
        // take the record out and to tell whether it is there.
        const auto im = keep_inserted(d.places, "FRLMEMBR.DAT", before, 50, added);
        ASSERT_TRUE(im);
        EXPECT_EQ(im->kind, ImageKind::Inserted);
        EXPECT_TRUE(im->bytes == added && im->size == before.size() && im->offset == 50u);
        d.put("FRLMEMBR.DAT", c.now);
        // A file still at its old size and content counts as restored with nothing to do, which
        // lets a roll back run on a change that was not written yet.
        EXPECT_EQ(restore_image(d.places, *im), c.restored);
        // A refusal must leave the file exactly as found, not half put back.
        EXPECT_EQ(d.get("FRLMEMBR.DAT"), c.restored ? c.after : c.now);
    }
    // A file that is not the list the change starts from is kept whole.
    Dir d;
    d.put("FRLMEMBR.DAT", "not the list");
    // The old list given here does not match the file, so an offset into it would mean nothing,
    // and the whole file is kept in its place.
    const auto whole = keep_inserted(d.places, "FRLMEMBR.DAT", before, 50, added);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->kind, ImageKind::Whole);
}

}  // namespace
