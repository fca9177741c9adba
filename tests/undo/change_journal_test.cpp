// The change log's journal, in-process on a temporary data directory: its
// records' bytes, a quick change's files and entry, the replay after a crash
// (and none over a later change), a record cut short, a void change, a full
// journal kept in the log, and what a reader learns of a line in both files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/change_log.h"
#include "support/session.h"

namespace {

using namespace changelog;
namespace fs = std::filesystem;

struct Dir {
    ft::TempDir tmp;
    Places places{tmp.path().string() + "/", tmp.path().string() + "/FRLSETUP.DAT"};
    void put(const std::string& name, const std::string& bytes) { ft::write_file(tmp / name, bytes); }
    std::string get(const std::string& name) const { return ft::read_file(tmp / name); }
    bool has(const std::string& name) const { return fs::exists(tmp / name); }
    fs::path journal() const { return tmp / kLogFolder / kJournalName; }
};

// A card the way the program makes one: the line appended, the first line
// moved to the archive, the record written where it stands.
struct Card {
    Entry entry;
    std::vector<Write> writes;
};
Card CardFor(Dir& d, const std::string& line) {
    Card c;
    c.entry.when = "07-04-1990 13:05:09";
    c.entry.description = "Card for Smith, John";
    c.entry.images = {*keep_whole(d.places, "12.DAT"), *keep_grown(d.places, "12B.DAT"),
                      *keep_record(d.places, "FRLMEMBR.DAT", 150, 50, d.get("FRLMEMBR.DAT").substr(50, 50))};
    const std::string active = d.get("12.DAT");
    const std::string archive = d.has("12B.DAT") ? d.get("12B.DAT") : "";
    const std::string first = active.substr(0, active.find('\n') + 1);
    const std::string rest = active.substr(first.size()) + line;
    c.writes = {{"12.DAT", active.size(), line, active.size() + line.size(), false},
                {"12B.DAT", archive.size(), first, archive.size() + first.size(), false},
                {"12.DAT", 0, rest, rest.size(), true},
                {"FRLMEMBR.DAT", 50, std::string(50, 'N'), 150, false}};
    return c;
}

void League(Dir& d) {
    d.put("FRLMEMBR.DAT", std::string(50, 'a') + std::string(50, 'b') + std::string(50, 'c'));
    d.put("12.DAT", "one\r\ntwo\r\n");
    d.put("12B.DAT", "zero\r\n");
}

TEST(JournalRecord, ComesBackFromItsBytesAndRefusesAnyDamage) {
    const Record records[] = {
        {RecordKind::Change, 7, "FRLLOG 1\nan entry\n", {{"12.DAT", 10, "a\r\n", 13, false}, {"FRLMEMBR.DAT", 0, std::string("\0\n", 2), 50, true}}},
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
    // A write naming anything but a league file is refused with its record.
    EXPECT_FALSE(decode_record(encode_record({RecordKind::Change, 1, "e", {{"../etc/passwd", 0, "x", 1, false}}}), 0));
}

TEST(QuickChange, WritesTheFilesListsItsEntryAndUndoesByteForByte) {
    Dir d;
    League(d);
    const std::string member_before = d.get("FRLMEMBR.DAT");
    Card c = CardFor(d, "three\r\n");
    ASSERT_EQ(make_quick(d.places, c.entry, c.writes), Quick::Made);
    EXPECT_EQ(d.get("12.DAT"), "two\r\nthree\r\n");
    EXPECT_EQ(d.get("12B.DAT"), "zero\r\none\r\n");
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), std::string(50, 'a') + std::string(50, 'N') + std::string(50, 'c'));
    EXPECT_EQ(fs::file_size(d.journal()), kJournalBytes) << "the journal keeps its size: one fdatasync a change";
    EXPECT_FALSE(d.has("12.DAT.tmp"));

    const auto listed = list_entries(d.places);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].done && listed[0].readable);
    EXPECT_EQ(listed[0].description, "Card for Smith, John");
    const auto entry = read_entry(d.places, listed[0].number);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->images, c.entry.images);

    ASSERT_EQ(undo(d.places, *entry, "t"), UndoResult::Done);
    EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\n");
    EXPECT_EQ(d.get("12B.DAT"), "zero\r\n");
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), member_before);
    // The undo is numbered after the quick change, and takes it back.
    const auto after = list_entries(d.places);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].undoes, after[0].number);
    EXPECT_TRUE(after[0].undone);
}

// A crash after the record, before the writes reached the files (or the
// disk): the start-up makes them again, once; a change made after a
// checkpoint is never undone by the older record.
TEST(QuickChange, ARecordIsMadeAgainAtStartUpButNeverOverALaterChange) {
    Dir d;
    League(d);
    const std::string member_before = d.get("FRLMEMBR.DAT");
    Card c = CardFor(d, "three\r\n");
    ASSERT_EQ(make_quick(d.places, c.entry, c.writes), Quick::Made);
    const std::string active = d.get("12.DAT"), archive = d.get("12B.DAT"), member = d.get("FRLMEMBR.DAT");
    // As a power cut would leave them: the files before, the journal whole.
    League(d);
    ASSERT_EQ(roll_back_pending(d.places), Recovery::Clean);
    EXPECT_EQ(d.get("12.DAT"), active);
    EXPECT_EQ(d.get("12B.DAT"), archive);
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), member);

    // Replayed once: the checkpoint after it ends its part.
    d.put("FRLMEMBR.DAT", member_before);
    ASSERT_TRUE(replay_journal(d.places));
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), member_before);

    // A slow change after a new quick one checkpoints it first.
    Card c2 = CardFor(d, "four\r\n");
    ASSERT_EQ(make_quick(d.places, c2.entry, c2.writes), Quick::Made);
    Entry slow;
    slow.images.push_back(*keep_whole(d.places, "FRLMEMBR.DAT"));
    ASSERT_TRUE(open_entry(d.places, slow));
    d.put("FRLMEMBR.DAT", "rewritten whole");
    ASSERT_TRUE(mark_done(d.places, slow));
    EXPECT_EQ(slow.number, c2.entry.number + 1);
    ASSERT_TRUE(replay_journal(d.places));
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), "rewritten whole");
}

// The program killed after its record: whatever opens the journal next in
// another process (fairlog-import, fairlog-log, through the checkpoint any
// other change begins with) makes the writes first.
TEST(QuickChange, ARecordACrashLeftIsMadeByTheNextProcessToChange) {
    Dir d;
    League(d);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Card c = CardFor(d, "three\r\n");
        ::_exit(make_quick(d.places, c.entry, c.writes) == Quick::Made ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string active = d.get("12.DAT");
    League(d);   // the writes lost, as a power cut after the record would
    Entry slow;
    slow.images.push_back(*keep_whole(d.places, "FRLTEAMS.DAT"));
    ASSERT_TRUE(open_entry(d.places, slow));
    EXPECT_EQ(d.get("12.DAT"), active);
    EXPECT_EQ(slow.number, 2u);
}

TEST(QuickChange, ARecordCutShortIsClearedAndNothingOfItIsMade) {
    Dir d;
    League(d);
    Card c = CardFor(d, "three\r\n");
    ASSERT_EQ(make_quick(d.places, c.entry, c.writes), Quick::Made);
    const std::string after = d.get("12.DAT");
    // The next record, half written when the crash came.
    Card c2 = CardFor(d, "four\r\n");
    c2.entry.number = c.entry.number + 1;
    const std::string torn = encode_record({RecordKind::Change, c2.entry.number, encode_entry(c2.entry), c2.writes});
    std::string journal = ft::read_file(d.journal());
    const std::size_t end = journal.find_last_not_of('\0') + 1;
    journal.replace(end, torn.size() / 2, torn.substr(0, torn.size() / 2));
    ft::write_file(d.journal(), journal);

    ASSERT_TRUE(replay_journal(d.places));
    EXPECT_EQ(d.get("12.DAT"), after);
    EXPECT_EQ(list_entries(d.places).size(), 1u);
    // Cleared: only zeros after the last whole record (its checkpoint).
    const std::string cleared = ft::read_file(d.journal());
    EXPECT_EQ(cleared.size(), kJournalBytes);
    EXPECT_EQ(cleared.find(torn.substr(0, 40)), std::string::npos);
    // The next change goes on from there.
    Card c3 = CardFor(d, "five\r\n");
    ASSERT_EQ(make_quick(d.places, c3.entry, c3.writes), Quick::Made);
    EXPECT_EQ(c3.entry.number, c.entry.number + 1);
    EXPECT_EQ(list_entries(d.places).size(), 2u);
}

// A write that cannot be made (a directory where the archive should be): the
// files are put back, the change is void and not listed, and the caller is
// told to go the usual way.
TEST(QuickChange, AWriteThatFailsLeavesTheFilesAndTheLogAsTheyWere) {
    Dir d;
    League(d);
    fs::remove(d.tmp / "12B.DAT");
    fs::create_directory(d.tmp / "12B.DAT");
    Card c;
    c.entry.images = {*keep_whole(d.places, "12.DAT")};
    c.writes = {{"12.DAT", 10, "three\r\n", 17, false}, {"12B.DAT", 0, "one\r\n", 5, false}};
    EXPECT_EQ(make_quick(d.places, c.entry, c.writes), Quick::Failed);
    EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\n");
    EXPECT_TRUE(list_entries(d.places).empty());
    ASSERT_TRUE(replay_journal(d.places));
    EXPECT_EQ(d.get("12.DAT"), "one\r\ntwo\r\n");
}

// A full journal is kept under its entries' numbers and a new one begun; the
// log lists every entry once, in order, and keeps its limits across files.
TEST(QuickChange, AFullJournalIsKeptInTheLogAndTheLimitsStillHold) {
    Dir d;
    d.put("FRLMEMBR.DAT", std::string(50, 'a'));
    d.put("13.DAT", std::string(20000, 'x'));   // kept whole: some fifty records a journal
    for (int i = 0; i < 120; ++i) {
        Entry e;
        e.description = "change " + std::to_string(i);
        e.images = {*keep_whole(d.places, "13.DAT"),
                    *keep_record(d.places, "FRLMEMBR.DAT", 50, 0, d.get("FRLMEMBR.DAT"))};
        const std::string rec(50, static_cast<char>('A' + i % 26));
        ASSERT_EQ(make_quick(d.places, e, {{"FRLMEMBR.DAT", 0, rec, 50, false}}), Quick::Made) << i;
        ASSERT_EQ(d.get("FRLMEMBR.DAT"), rec);
    }
    std::vector<std::string> kept;
    for (const auto& f : fs::directory_iterator(d.tmp / kLogFolder)) kept.push_back(f.path().filename().string());
    EXPECT_GE(kept.size(), 3u) << "two full journals kept, and the live one";
    // Quick changes alone keep the log within its limits too: a journal all
    // of whose entries are past them goes when the next one fills.
    {
        Dir q;
        q.put("FRLMEMBR.DAT", std::string(50, 'a'));
        q.put("13.DAT", std::string(20000, 'x'));   // some fifty records a journal
        for (int i = 0; i < 600; ++i) {
            Entry e;
            e.images = {*keep_whole(q.places, "13.DAT")};
            ASSERT_EQ(make_quick(q.places, e, {{"FRLMEMBR.DAT", 0, std::string(50, 'b'), 50, false}}), Quick::Made);
        }
        std::size_t journals = 0;
        for (const auto& f : fs::directory_iterator(q.tmp / kLogFolder)) journals += f.path().extension() == ".WAL";
        const std::size_t per_journal = kJournalBytes / 20200;
        EXPECT_LE(journals, kMaxEntries / per_journal + 2) << "the journals of the newest 500 entries, and no more";
        EXPECT_EQ(list_entries(q.places).size(), kMaxEntries);
    }
    const auto listed = list_entries(d.places);
    ASSERT_EQ(listed.size(), 120u);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].number, i + 1);
        EXPECT_EQ(listed[i].description, "change " + std::to_string(i));
    }
    // Past the limits: the oldest are no longer listed, and a kept journal all
    // of whose entries are past them goes.
    prune(d.places, 30, kMaxBytes);
    std::size_t files = 0;
    for (const auto& f : fs::directory_iterator(d.tmp / kLogFolder)) files += f.path().extension() == ".WAL";
    EXPECT_LT(files, kept.size());
    const auto trimmed = list_entries(d.places);
    ASSERT_FALSE(trimmed.empty());
    EXPECT_EQ(trimmed.back().number, 120u);
    // Undo walks back through the journals.
    for (int i = 0; i < 3; ++i) {
        const UndoPlan plan = next_undo(list_entries(d.places));
        ASSERT_EQ(plan.status, UndoStatus::Ready);
        ASSERT_EQ(undo(d.places, *read_entry(d.places, plan.target.number), "t"), UndoResult::Done);
    }
    EXPECT_EQ(d.get("FRLMEMBR.DAT"), std::string(50, static_cast<char>('A' + 116 % 26)));
}

// A reader between the archive's append and the active file's replacement
// finds the moving line in both, and is told so; before and after, not.
TEST(QuickChange, AReaderIsToldOfTheLineInBothFilesOnlyInTheWindow) {
    Dir d;
    League(d);
    Card c = CardFor(d, "one\r\n");   // the new card the same as the oldest
    ASSERT_EQ(make_quick(d.places, c.entry, c.writes), Quick::Made);
    const std::string dir = d.places.dir;
    const std::string active = d.get("12.DAT"), archive = d.get("12B.DAT");
    EXPECT_FALSE(journal_line_in_both(dir, "12.DAT", active, "12B.DAT", archive)) << "after the change";
    EXPECT_TRUE(journal_line_in_both(dir, "12.DAT", "one\r\ntwo\r\none\r\n", "12B.DAT", archive)) << "in the window";
    EXPECT_FALSE(journal_line_in_both(dir, "12.DAT", "one\r\ntwo\r\none\r\n", "12B.DAT", "zero\r\n"))
        << "before the archive got the line";
    EXPECT_FALSE(journal_line_in_both(dir, "13.DAT", active, "13B.DAT", archive)) << "another player";
}

}  // namespace
