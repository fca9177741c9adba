// The change log's journal under the change door, on a temporary data
// directory: its records' bytes, a change's files and entry, the replay by the
// next opening after a kill or a power cut (and none over a later change), a
// record cut short, a write that fails, full journals kept, a change too big
// for a journal, an older journal put back, and writes a crafted journal or a
// planted link must never make.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "door_fixture.h"

namespace {

using namespace changelog;
using doortest::Dir;
using doortest::Ending;
using doortest::Open;
namespace fs = std::filesystem;

// A card the way the program plans one: the line appended, the first line
// moved to the archive, the record written where it stands.
door::Plan CardPlan(const Dir& d, const std::string& line) {
    door::Plan plan("Card for Smith, John");
    const std::string active = d.get("12.DAT");
    const std::string first = active.substr(0, active.find('\n') + 1);
    EXPECT_TRUE(door::append(plan, d.places, "12B.DAT", first));
    EXPECT_TRUE(door::replace_whole(plan, d.places, "12.DAT", active.substr(first.size()) + line));
    const std::string member = d.get("FRLMEMBR.DAT");
    door::splice(plan, "FRLMEMBR.DAT", member.size(), 50, member.substr(50, 50), std::string(50, 'N'), {});
    return plan;
}

void League(const Dir& d) {
    d.put("FRLMEMBR.DAT", std::string(50, 'a') + std::string(50, 'b') + std::string(50, 'c'));
    d.put("12.DAT", "one\r\ntwo\r\n");
    d.put("12B.DAT", "zero\r\n");
}

const std::string kCarded = std::string(50, 'a') + std::string(50, 'N') + std::string(50, 'c');

TEST(JournalRecord, ComesBackFromItsBytesAndRefusesAnyDamage) {
    const Record records[] = {
        {RecordKind::Change, 7, "FRLLOG 1\nan entry\n",
         {{"12.DAT", 10, "a\r\n", 13, false, false}, {"FRLMEMBR.DAT", 0, std::string("\0\n", 2), 2, true, false},
          {"12B.DAT", 0, "", 0, false, true}}},
        {RecordKind::Checkpoint, 7, "", {}},
        {RecordKind::Void, 7, "", {}},
    };
    for (const Record& r : records) {
        const std::string bytes = encode_record(r);
        const auto found = decode_record("xx" + bytes + "more", 2);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->record, r);
        EXPECT_EQ(found->length, bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            std::string bad = bytes;
            bad[i] = static_cast<char>(bad[i] ^ 0x01);
            EXPECT_FALSE(decode_record(bad, 0)) << "byte " << i;
            EXPECT_FALSE(decode_record(bytes.substr(0, i), 0)) << "cut at " << i;
        }
    }
    // A write naming anything but a league file is refused with its record,
    // and so is a write spelt two ways (a whole content at an offset, a
    // deletion carrying bytes).
    EXPECT_FALSE(decode_record(encode_record({RecordKind::Change, 1, "e", {{"../etc/passwd", 0, "x", 1, false, false}}}), 0));
    EXPECT_FALSE(decode_record(encode_record({RecordKind::Change, 1, "e", {{"12.DAT", 3, "x", 1, true, false}}}), 0));
    EXPECT_FALSE(decode_record(encode_record({RecordKind::Change, 1, "e", {{"12.DAT", 0, "x", 0, false, true}}}), 0));
}

TEST(JournalRecord, HasOneSpellingItsUnusedHeaderBytesZero) {
    const std::string bytes = encode_record({RecordKind::Checkpoint, 3, "", {}});
    for (const std::size_t at : {5u, 6u, 7u, 20u, 21u, 22u, 23u}) {
        std::string other = bytes;
        other[at] = 1;
        EXPECT_FALSE(decode_record(other, 0)) << "header byte " << at;
    }
}

TEST(ChangeDoor, ACardIsOneRecordItsFilesAndEntryThenUndoneByteForByte) {
    Dir d;
    League(d);
    const std::string member_before = d.get("FRLMEMBR.DAT");
    auto league = Open(d);
    ASSERT_TRUE(league);
    door::Plan plan = CardPlan(d, "three\r\n");
    const door::Result r = league->commit(plan, "07-04-1990 13:05:09");
    ASSERT_TRUE(r.made());
    EXPECT_EQ(d.get("12.DAT"), "two\r\nthree\r\n");
    EXPECT_EQ(d.get("12B.DAT"), "zero\r\none\r\n");
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), kCarded);
    EXPECT_EQ(fs::file_size(d.journal()), kJournalBytes) << "the journal keeps its size: one fdatasync a change";

    const auto listed = list_entries(d.places);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].done && listed[0].readable);
    EXPECT_EQ(listed[0].description, "Card for Smith, John");
    const auto entry = read_entry(d.places, r.number);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->images, plan.images);

    ASSERT_TRUE(league->undo(*entry, "t").made());
    EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\n");
    EXPECT_EQ(d.get("12B.DAT"), "zero\r\n");
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), member_before);
    const auto after = list_entries(d.places);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].undoes, after[0].number);
    EXPECT_TRUE(after[0].undone);
}

// Killed after the record, or the power lost before the files reached the
// disk: the next opening (any process's) makes the writes again, once.
TEST(ChangeDoor, TheNextOpeningMakesAChangeAKillOrAPowerCutLeftUnmade) {
    for (const Ending ending : {Ending::Kill, Ending::PowerCut}) {
        SCOPED_TRACE(ending == Ending::Kill ? "kill" : "power cut");
        Dir d;
        League(d);
        doortest::EndedAfter(d, ending, [&](door::League& league) {
            door::Plan plan = CardPlan(d, "three\r\n");
            ASSERT_TRUE(league.commit(plan, "t").made());
        });
        if (ending == Ending::PowerCut) {
            EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\n") << "nothing but the journal was synced";
            EXPECT_EQ(d.get("FRLMEMBR.DAT"), std::string(50, 'a') + std::string(50, 'b') + std::string(50, 'c'));
        }
        {
            auto league = Open(d);
            ASSERT_TRUE(league);
            EXPECT_EQ(d.get("12.DAT"), "two\r\nthree\r\n");
            EXPECT_EQ(d.get("12B.DAT"), "zero\r\none\r\n");
            EXPECT_EQ(d.get("FRLMEMBR.DAT"), kCarded);
            ASSERT_EQ(list_entries(d.places).size(), 1u);
        }
        // Made once: a change after it is never undone by its record.
        d.put("FRLMEMBR.DAT", "changed since");
        auto again = Open(d);
        EXPECT_EQ(d.get("FRLMEMBR.DAT"), "changed since");
    }
}

TEST(ChangeDoor, ARecordCutShortIsClearedAndNothingOfItIsMade) {
    Dir d;
    League(d);
    std::uint32_t first = 0;
    {
        auto league = Open(d);
        door::Plan plan = CardPlan(d, "three\r\n");
        first = league->commit(plan, "t").number;
    }
    const std::string after = d.get("12.DAT");
    // The next record, half written when the crash came.
    door::Plan next = CardPlan(d, "four\r\n");
    Entry e;
    e.number = first + 1;
    e.images = next.images;
    const std::string torn = encode_record({RecordKind::Change, e.number, encode_entry(e), next.writes});
    std::string journal = ft::read_file(d.journal());
    const std::size_t end = journal.find_last_not_of('\0') + 1;
    journal.replace(end, torn.size() / 2, torn.substr(0, torn.size() / 2));
    ft::write_file(d.journal(), journal);

    auto league = Open(d);
    EXPECT_EQ(d.get("12.DAT"), after);
    EXPECT_EQ(list_entries(d.places).size(), 1u);
    const std::string cleared = ft::read_file(d.journal());
    EXPECT_EQ(cleared.size(), kJournalBytes);
    EXPECT_EQ(cleared.find(torn.substr(0, 40)), std::string::npos) << "only zeros after the last whole record";
    door::Plan third = CardPlan(d, "five\r\n");
    EXPECT_EQ(league->commit(third, "t").number, first + 1);
    EXPECT_EQ(list_entries(d.places).size(), 2u);
}

// A write that cannot be made (a directory where the archive should be): the
// files are put back, the change is void and never listed, and nothing of it
// is made again.
TEST(ChangeDoor, AWriteThatFailsLeavesTheFilesAndTheLogAsTheyWere) {
    Dir d;
    League(d);
    fs::remove(d.tmp / "12B.DAT");
    fs::create_directory(d.tmp / "12B.DAT");
    {
        auto league = Open(d);
        door::Plan plan("Card");
        ASSERT_TRUE(door::append(plan, d.places, "12.DAT", "three\r\n"));
        plan.writes.push_back({"12B.DAT", 0, "one\r\n", 5, false, false});
        const door::Result r = league->commit(plan, "t");
        EXPECT_EQ(r.outcome, door::Outcome::Failed);
        EXPECT_EQ(r.file, "12B.DAT");
        EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\n");
        EXPECT_TRUE(list_entries(d.places).empty());
        // The league goes on taking changes.
        EXPECT_TRUE(doortest::Change(*league, "teams", "FRLTEAMS.DAT", "t").made());
    }
    auto again = Open(d);
    EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\n");
}

// A full journal is kept under its entries' numbers and a new one begun; the
// log lists every entry once, in order, keeps its limits across files, and
// Undo walks back through them.
TEST(ChangeDoor, AFullJournalIsKeptInTheLogAndTheLimitsStillHold) {
    Dir d;
    d.put("FRLMEMBR.DAT", std::string(50, 'a'));
    d.put("13.DAT", std::string(20000, 'x'));   // kept whole: some fifty records a journal
    auto league = Open(d);
    for (int i = 0; i < 120; ++i) {
        door::Plan plan("change " + std::to_string(i));
        ASSERT_TRUE(door::remove(plan, d.places, "13.DAT"));
        plan.writes.clear();
        plan.writes.push_back({"13.DAT", 0, std::string(20000, 'x'), 20000, true, false});
        const std::string rec(50, static_cast<char>('A' + i % 26));
        door::splice(plan, "FRLMEMBR.DAT", 50, 0, d.get("FRLMEMBR.DAT"), rec, {});
        ASSERT_TRUE(league->commit(plan, "t").made()) << i;
        ASSERT_EQ(d.get("FRLMEMBR.DAT"), rec);
        // What the process holding the league lists from what it has read
        // and written is what a reader of the files alone lists.
        if (i % 7 == 0) {
            const auto held = league->list_entries(), read = list_entries(d.places);
            ASSERT_EQ(held.size(), read.size()) << i;
            for (std::size_t k = 0; k < held.size(); ++k) {
                EXPECT_EQ(held[k].number, read[k].number) << i;
                EXPECT_EQ(held[k].description, read[k].description) << i;
                EXPECT_EQ(held[k].bytes, read[k].bytes) << i;
            }
            const auto entry = league->read_entry(held.back().number);
            ASSERT_TRUE(entry.has_value()) << i;
            EXPECT_EQ(entry->description, "change " + std::to_string(i));
        }
    }
    std::size_t kept = 0;
    for (const auto& f : fs::directory_iterator(d.tmp / kLogFolder)) kept += f.path().extension() == ".WAL";
    EXPECT_GE(kept, 3u) << "two full journals kept, and the live one";
    const auto listed = list_entries(d.places);
    ASSERT_EQ(listed.size(), 120u);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].number, i + 1);
        EXPECT_EQ(listed[i].description, "change " + std::to_string(i));
    }
    prune(d.places, 30, kMaxBytes);
    std::size_t files = 0;
    for (const auto& f : fs::directory_iterator(d.tmp / kLogFolder)) files += f.path().extension() == ".WAL";
    EXPECT_LT(files, kept) << "a kept journal all of whose entries are past the limits goes";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(doortest::UndoNext(*league));
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), std::string(50, static_cast<char>('A' + 116 % 26)));
}

// A change bigger than a journal gets a journal of its own size; the log
// keeps its entry like any other, and a small one follows in the usual size.
TEST(ChangeDoor, AChangeBiggerThanAJournalGetsABiggerOne) {
    Dir d;
    d.put("FRLMEMBR.DAT", std::string(50, 'a'));
    auto league = Open(d);
    const std::string big(3 * kJournalBytes / 2, 'm');
    ASSERT_TRUE(doortest::Change(*league, "big", "FRLMEMBR.DAT", big).made());
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), big);
    EXPECT_GT(fs::file_size(d.journal()), big.size());
    ASSERT_TRUE(doortest::Change(*league, "small", "FRLTEAMS.DAT", "t").made());
    ASSERT_TRUE(doortest::UndoNext(*league));
    ASSERT_TRUE(doortest::UndoNext(*league));
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), std::string(50, 'a'));
}

// An older copy of the journal put back (a backup restored): its records
// after its checkpoint are not what the files were made from. It is set
// aside with a word, never made over the later changes, and numbering goes
// on past every number it held.
TEST(ChangeDoor, AnOlderJournalPutBackIsSetAsideNeverReplayed) {
    Dir d;
    League(d);
    doortest::EndedAfter(d, Ending::Kill, [&](door::League& league) {
        door::Plan plan = CardPlan(d, "three\r\n");
        ASSERT_TRUE(league.commit(plan, "t").made());
        ft::write_file(d.tmp / "journal.copy", ft::read_file(d.journal()));   // before any checkpoint
    });
    const std::string older = d.get("journal.copy");
    std::uint32_t newest = 0;
    {
        auto league = Open(d);   // made again, checkpointed
        door::Plan plan = CardPlan(d, "four\r\n");
        newest = league->commit(plan, "t").number;
    }
    const std::string active = d.get("12.DAT"), archive = d.get("12B.DAT"), member = d.get("FRLMEMBR.DAT");
    ft::write_file(d.journal(), older);
    std::vector<std::string> notes;
    auto league = Open(d, &notes);
    ASSERT_TRUE(league);
    EXPECT_EQ(d.get("12.DAT"), active);
    EXPECT_EQ(d.get("12B.DAT"), archive);
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), member);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("set aside"), std::string::npos) << notes[0];
    // The journal it replaced is gone with the numbers only it held; numbering
    // goes on past every number a file of the log still holds.
    EXPECT_GT(doortest::Change(*league, "next", "FRLTEAMS.DAT", "t").number, 1u);
    EXPECT_NE(newest, 0u);
}

// Writes no journal may make: a hole (a crafted offset past the file's end
// would make a terabyte of sparse file), and an in-place write into a file
// another name shares (the other name keeps what it had).
TEST(ChangeDoor, AWriteNeverMakesAHoleNorReachesAnotherName) {
    Dir d;
    d.put("12.DAT", "one\r\n");
    for (const Write& w : {Write{"12.DAT", std::uint64_t{1} << 40, "x", (std::uint64_t{1} << 40) + 1, false, false},
                           Write{"12.DAT", 0, "x", 100, false, false}}) {
        int err = 0;
        EXPECT_FALSE(apply_write(d.places, w, &err));
        EXPECT_EQ(err, ERANGE);
        EXPECT_EQ(fs::file_size(d.tmp / "12.DAT"), 5u);
    }
    d.put("FRLMEMBR.DAT", std::string(100, 'm'));
    ASSERT_EQ(::link((d.tmp / "FRLMEMBR.DAT").c_str(), (d.tmp / "13.DAT").c_str()), 0);
    ASSERT_TRUE(apply_write(d.places, {"13.DAT", 100, "line\r\n", 106, false, false}));
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), std::string(100, 'm'));
    EXPECT_EQ(d.get("13.DAT"), std::string(100, 'm') + "line\r\n");
}

// A crafted journal whose record checks but writes at an offset of a
// terabyte: the opening finds it does not keep to the sizes its own images
// give the files, sets the journal aside with a word and writes nothing.
TEST(ChangeDoor, ACraftedRecordReachingATerabyteIsSetAsideAndNothingWritten) {
    Dir d;
    League(d);
    Entry e;
    e.number = 1;
    e.when = "t";
    e.description = "Card for Smith, John";
    e.images = {{"12.DAT", ImageKind::Whole, 10, 0, "one\r\ntwo\r\n", 0, 0}};
    const std::uint64_t far = std::uint64_t{1} << 40;
    std::string journal = encode_record({RecordKind::Change, 1, encode_entry(e), {{"12.DAT", far, "x", far + 1, false, false}}});
    journal.resize(kJournalBytes, '\0');
    fs::create_directories(d.tmp / kLogFolder);
    ft::write_file(d.journal(), journal);

    std::vector<std::string> notes;
    auto league = Open(d, &notes);
    ASSERT_TRUE(league);
    EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\n");
    struct stat st {};
    ASSERT_EQ(::stat((d.tmp / "12.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 10);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("set aside"), std::string::npos) << notes[0];
    // The log keeps the journal set aside as one entry it cannot read: Undo
    // stops there, never taking back what the crafted record claimed.
    const auto listed = list_entries(d.places);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FALSE(listed[0].readable);
}

// Planted links: a spare file that is another name of the member file is
// never written over; a log folder that is a link is never opened.
TEST(ChangeDoor, PlantedLinksAreNeverWrittenThrough) {
    Dir d;
    League(d);
    {
        auto league = Open(d);
        ASSERT_TRUE(doortest::Change(*league, "first", "FRLTEAMS.DAT", "t").made());
    }
    const std::string member = d.get("FRLMEMBR.DAT");
    fs::remove(d.log(kSpareName));
    ASSERT_EQ(::link((d.tmp / "FRLMEMBR.DAT").c_str(), d.log(kSpareName).c_str()), 0);
    {
        auto league = Open(d);
        door::Plan plan = CardPlan(d, "three\r\n");
        ASSERT_TRUE(league->commit(plan, "t").made());
    }
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), kCarded) << "the member file holds its records, no score lines";
    EXPECT_EQ(d.get("12.DAT"), "two\r\nthree\r\n");

    Dir e;
    ft::TempDir elsewhere;
    fs::create_directory_symlink(elsewhere.path(), e.tmp / kLogFolder);
    door::Opening how = door::Opening::Ready;
    EXPECT_FALSE(Open(e, nullptr, &how));
    EXPECT_EQ(how, door::Opening::LogIsLink);
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST(ChangeDoor, AReaderIsToldOfTheLineInBothFilesOnlyInTheWindow) {
    Dir d;
    League(d);
    auto league = Open(d);
    door::Plan plan = CardPlan(d, "one\r\n");   // the new card the same as the oldest
    ASSERT_TRUE(league->commit(plan, "t").made());
    const std::string dir = d.places.dir;
    const std::string active = d.get("12.DAT"), archive = d.get("12B.DAT");
    EXPECT_FALSE(journal_line_in_both(dir, "12.DAT", active, "12B.DAT", archive)) << "after the change";
    // The change writes the archive first, then the active file whole: in
    // between the active file is as the change found it.
    EXPECT_TRUE(journal_line_in_both(dir, "12.DAT", "one\r\ntwo\r\n", "12B.DAT", archive)) << "in the window";
    EXPECT_FALSE(journal_line_in_both(dir, "12.DAT", "one\r\ntwo\r\n", "12B.DAT", "zero\r\n"))
        << "before the archive got the line";
    EXPECT_FALSE(journal_line_in_both(dir, "13.DAT", active, "13B.DAT", archive)) << "another player";
}

}  // namespace
