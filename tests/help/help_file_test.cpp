// The help-file reader on small files made by hand, sound and damaged.
#include "data/help_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// One 36-byte index record; `name` is written as given, then NUL-padded to 30
// bytes (a name of 30 characters therefore has no NUL).
std::string record(int number, std::string name, std::int32_t position) {
    // The three parts make up 2 + 30 + 4 = 36 bytes, with the low byte of a number first. A
    // negative number needs no special care: -2 gives FE and then FF.
    std::string r;
    r += static_cast<char>(number & 0xFF);
    r += static_cast<char>((number >> 8) & 0xFF);
    // The resize fills a short name with NULs and would cut one longer than 30 characters, so the
    // position that follows starts at byte 32 of the record.
    name.resize(help::kNameSize, '\0');
    r += name;
    // Going through an unsigned type keeps the bit pattern, so -1 is written as four FF bytes.
    auto p = static_cast<std::uint32_t>(position);
    for (int i = 0; i < 4; ++i) r += static_cast<char>((p >> (8 * i)) & 0xFF);
    return r;
}

// Number 0, a blank name and position -1. Records placed after it must not be found, which
// FirstMatchWinsAndTheEndRecordStopsTheSearch checks.
std::string end_record() { return record(0, "", -1); }

// The index mark, a record per category pointing at its text, the end record
// (unless `end` is false) and the texts.
std::string file_of(const std::vector<std::pair<int, std::string>>& cats,
                    const std::vector<std::string>& texts, bool end = true) {
    // Texts start behind the 4-byte mark and the whole index. One category with an end record
    // gives 4 + 36 * 2 = 76, two give 112. Leaving out the end record moves the texts 36 bytes
    // forward.
    std::size_t pos = 4 + help::kIndexRecordSize * (cats.size() + (end ? 1 : 0));
    std::string index, body;
    for (std::size_t i = 0; i < cats.size(); ++i) {
        // The record takes `pos` before this text's length is added, so it points at the start of
        // its own text. `texts` needs at least as many entries as `cats`, because both are read
        // with the same index.
        index += record(cats[i].first, cats[i].second, static_cast<std::int32_t>(pos));
        pos += texts[i].size();
        body += texts[i];
    }
    return "*I\r\n" + index + (end ? end_record() : "") + body;
}

// Drops the cross-references, so that a test can compare the rows of a whole category in one
// expectation.
std::vector<std::vector<std::string>> rows_of(const std::vector<help::Page>& pages) {
    std::vector<std::vector<std::string>> out;
    for (const auto& p : pages) out.push_back(p.rows);
    return out;
}

TEST(HelpFileIndex, FindsCategoriesByNumberAndByNameWithoutRegardToCase) {
    // The texts start at 112 and 123, since the first one is 11 bytes long with its line ends and
    // end mark.
    std::string f = file_of({{7, "Add A Player"}, {100, "points table"}},
                            {"Seven\r\n*E\r\n", "Hundred\r\n*E\r\n"});
    ASSERT_TRUE(help::has_index_mark(f));
    auto seven = help::find_category(f, 7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->name, "Add A Player");
    EXPECT_EQ(rows_of(help::read_pages(f, seven->position)),
              (std::vector<std::vector<std::string>>{{"Seven"}}));
    auto byname = help::find_category(f, "POINTS TABLE");
    ASSERT_TRUE(byname);
    EXPECT_EQ(byname->number, 100);
    EXPECT_FALSE(help::find_category(f, 8));
    // The beginning of a name is not enough; the whole name has to match.
    EXPECT_FALSE(help::find_category(f, "points"));
}

TEST(HelpFileIndex, MarkIsCaseBlindButNeedsItsCrLf) {
    // The text lies behind the 4-byte mark and two records of 36 bytes, hence 4 + 72. The same
    // `rest` is used under each mark, so a differing result comes from the mark alone.
    const std::string rest = record(1, "One", 4 + 72) + end_record() + "One\r\n*E\r\n";
    EXPECT_TRUE(help::find_category("*i\r\n" + rest, 1));
    // A file with LF line ends is not a help file at all: nothing is found.
    EXPECT_FALSE(help::has_index_mark("*I\n" + rest));
    EXPECT_FALSE(help::find_category("*I\n" + rest, 1));
    EXPECT_TRUE(help::read_index("*I\n" + rest).empty());
    EXPECT_FALSE(help::find_category("*I \r\n" + rest, 1));
    // An empty file and a mark cut off after its CR are both shorter than the four bytes looked
    // for, and must count as having no index.
    EXPECT_FALSE(help::find_category("", 1));
    EXPECT_FALSE(help::find_category("*I\r", 1));
}

TEST(HelpFileIndex, FirstMatchWinsAndTheEndRecordStopsTheSearch) {
    // Positions 200 to 400 lie behind the end of this 148-byte file. That does no harm here,
    // because looking up a category does not check where its text is.
    std::string f = "*I\r\n" + record(5, "first", 200) + record(5, "second", 300) +
                    end_record() + record(6, "after end", 400);
    EXPECT_EQ(help::find_category(f, 5)->name, "first");
    EXPECT_FALSE(help::find_category(f, 6));
    // read_index keeps both records numbered 5; picking the first is left to the search. The
    // record after the end record is not counted.
    EXPECT_EQ(help::read_index(f).size(), 2u);
}

TEST(HelpFileIndex, IndexWithoutEndRecordRunsToTheEndOfTheFile) {
    std::string f = "*I\r\n" + record(1, "one", 0) + record(2, "two", 0) + "short";
    auto index = help::read_index(f);
    ASSERT_EQ(index.size(), 2u);   // the 5 bytes after them are no record
    EXPECT_EQ(index[1].name, "two");
    EXPECT_TRUE(help::find_category(f, 2));
    EXPECT_FALSE(help::find_category(f, 3));
}

TEST(HelpFileIndex, NameWithoutNulIsItsThirtyBytes) {
    // 26 letters and 4 digits fill the field exactly, so the reader has to stop at the field's
    // width and not run on into the position bytes looking for a NUL.
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    std::string f = "*I\r\n" + record(3, thirty, 0);
    auto e = help::find_category(f, 3);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, thirty);
    EXPECT_TRUE(help::find_category(f, "abcdefghijklmnopqrstuvwxyz1234"));
}

TEST(HelpFileIndex, NumbersAndPositionsAreSignedLittleEndian) {
    // -2 is stored as FE FF and would read as 65534 without its sign. 0x01020304 is stored as 04
    // 03 02 01, so a reader with the wrong byte order would return a different position.
    std::string f = "*I\r\n" + record(-2, "neg", 0x01020304) + record(0x1234, "big", 0x7FFFFFFF);
    auto index = help::read_index(f);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].number, -2);
    EXPECT_EQ(index[0].position, 0x01020304);
    EXPECT_EQ(index[1].number, 0x1234);
}

TEST(HelpFilePages, PageMarksAndEndMarkAreCaseBlindWholeLines) {
    // An LF alone still ends a line, so "*P\n" becomes a row of its own on the second page, which
    // holds four rows in all.
    std::string f = file_of({{1, "x"}},
                            {"one\r\n*p\r\ntwo\r\n*P\n*P \r\nthree\r\n*e\r\nnot shown\r\n"});
    auto pages = help::read_pages(f, help::find_category(f, 1)->position);
    // "*P" with LF alone, or with a blank, is text, not a mark.
    EXPECT_EQ(rows_of(pages), (std::vector<std::vector<std::string>>{
                                  {"one"}, {"two", "*P", "*P ", "three"}}));
}

TEST(HelpFilePages, CategoryWithoutEndMarkRunsToTheEndOfTheFile) {
    // The first text has no "*E", and the reader does not stop where the next category begins, so
    // the rows of the second one follow on the same page.
    std::string f = file_of({{1, "a"}, {2, "b"}}, {"first\r\n", "second\r\nlast, no line end"});
    EXPECT_EQ(rows_of(help::read_pages(f, help::find_category(f, 1)->position)),
              (std::vector<std::vector<std::string>>{{"first", "second", "last, no line end"}}));
    // "*E" at the very end without its CR LF is no mark either.
    std::string g = file_of({{1, "a"}}, {"text\r\n*E"});
    EXPECT_EQ(rows_of(help::read_pages(g, help::find_category(g, 1)->position)),
              (std::vector<std::vector<std::string>>{{"text", "*E"}}));
}

TEST(HelpFilePages, PositionOutsideTheFileGivesOneEmptyPage) {
    // The file is 112 bytes long, so one position lies past its end and the other before its
    // start. Both still give a page, which lets callers use pages[0] without asking first.
    std::string f = "*I\r\n" + record(1, "far", 5000) + record(2, "neg", -7) + end_record();
    for (int n : {1, 2}) {
        auto pages = help::read_pages(f, help::find_category(f, n)->position);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(pages[0].rows.empty());
    }
    // A position exactly at the end of the file is the boundary case and also gives one page.
    EXPECT_EQ(help::read_pages(f, static_cast<std::int32_t>(f.size())).size(), 1u);
}

TEST(HelpFilePages, LinesAreReadAtMostSeventyNineBytesAtATime) {
    // 100 bytes are read as 79 and then the remaining 21 with the line end. The second piece
    // becomes a row of its own and pushes "next" down to the third.
    std::string longline(100, 'x');
    std::string f = file_of({{1, "long"}}, {longline + "\r\nnext\r\n*E\r\n"});
    auto pages = help::read_pages(f, help::find_category(f, 1)->position);
    ASSERT_EQ(pages[0].rows.size(), 3u);
    EXPECT_EQ(pages[0].rows[0], std::string(79, 'x'));
    EXPECT_EQ(pages[0].rows[1], std::string(21, 'x'));
    EXPECT_EQ(pages[0].rows[2], "next");

    // next_line moves `pos` past what it returns, here from 0 to 4 to 6, and keeps the line end in
    // the result. An empty string therefore means the end of the text, as a blank line would still
    // bring its CR LF.
    std::size_t pos = 0;
    EXPECT_EQ(help::next_line("ab\r\ncd", pos), "ab\r\n");
    EXPECT_EQ(help::next_line("ab\r\ncd", pos), "cd");
    EXPECT_EQ(help::next_line("ab\r\ncd", pos), "");
}

TEST(HelpFilePages, APageShowsAtMostSeventeenRows) {
    std::string text;
    // Rows 17 to 19 do not fit. They are dropped together with their references and do not flow
    // over to the next page, which starts at "*P".
    for (int i = 0; i < 20; ++i) text += "row " + std::to_string(i) + " ^ref" + std::to_string(i) + "^\r\n";
    text += "*P\r\nnext page\r\n";
    std::string f = file_of({{1, "tall"}}, {text});
    auto pages = help::read_pages(f, help::find_category(f, 1)->position);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].rows.size(), 17u);
    EXPECT_EQ(pages[0].rows[16], "row 16 ref16");
    EXPECT_EQ(pages[0].refs.size(), 17u);
    EXPECT_EQ(pages[1].rows, std::vector<std::string>{"next page"});
}

TEST(HelpFileRows, CaretsMarkReferencesAndTwoCaretsShowOne) {
    struct Case {
        std::string line;
        std::string shown;
        std::vector<std::pair<int, std::string>> refs;   // column, name
    };
    // Columns count shown characters, without the marking carets. In "x ^^^Ref^" the first two
    // carets show one at column 2 and the third opens the reference at column 3. A reference that
    // is not closed runs to the end of the line, and a NUL ends the row.
    const Case cases[] = {
        {"plain text\r\n", "plain text", {}},
        {"See ^Points Table^ now\r\n", "See Points Table now", {{4, "Points Table"}}},
        {"^A^ and ^B^\r\n", "A and B", {{0, "A"}, {6, "B"}}},
        {"2^^3 = 8\r\n", "2^3 = 8", {}},
        {"x ^^^Ref^\r\n", "x ^Ref", {{3, "Ref"}}},
        {"open ^to the end\r\n", "open to the end", {{5, "to the end"}}},
        {"empty ^^ and ^^^^\r\n", "empty ^ and ^^", {}},
        {"cut\0after\r\n"s, "cut", {}},
        {"lone CR\r", "lone CR", {}},
    };
    for (const Case& c : cases) {
        std::vector<help::CrossRef> refs;
        EXPECT_EQ(help::shown_row(c.line, 4, refs), c.shown) << c.line;
        // The counts must agree before the loop below uses the same index in both lists.
        ASSERT_EQ(refs.size(), c.refs.size()) << c.line;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            EXPECT_EQ(refs[i].row, 4);
            EXPECT_EQ(refs[i].col, c.refs[i].first) << c.line;
            EXPECT_EQ(refs[i].name, c.refs[i].second) << c.line;
        }
    }
}

TEST(HelpFileRows, ReferencesKeepTheirRowOnThePage) {
    // Rows are counted from 0 on each page, so the reference after "*P" is on row 0 again. The two
    // blanks before "^Two^" put it at column 2.
    std::string f = file_of({{1, "r"}}, {"top\r\n  ^Two^\r\n*P\r\n^Three^\r\n"});
    auto pages = help::read_pages(f, help::find_category(f, 1)->position);
    ASSERT_EQ(pages[0].refs.size(), 1u);
    EXPECT_EQ(pages[0].refs[0].row, 1);
    EXPECT_EQ(pages[0].refs[0].col, 2);
    ASSERT_EQ(pages[1].refs.size(), 1u);
    EXPECT_EQ(pages[1].refs[0].row, 0);
}

TEST(HelpFileLoad, ReadsOrdinaryFilesOnly) {
    // Filled beforehand to show that a failed load empties the buffer and leaves no old bytes to
    // be taken for a help file.
    std::string bytes = "left over";
    EXPECT_FALSE(help::load_file("/nonexistent/FAIRLOG.HLP", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(help::load_file("/tmp", bytes));   // a directory

    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array.
    char dir[] = "/tmp/helpfifoXXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    std::string fifo = std::string(dir) + "/FAIRLOG.HLP";
    // An ordinary blocking open of a FIFO for reading waits until a writer appears, so a loader
    // that did that would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(help::load_file(fifo, bytes));   // returns at once, no writer needed
    ::unlink(fifo.c_str());

    std::string file = std::string(dir) + "/real.hlp";
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // The length is given because a NUL is among the six bytes. With the FF after it, this shows
    // that the file is read as binary and not as a C string.
    std::fwrite("*I\r\n\0\xff", 1, 6, out);
    std::fclose(out);
    EXPECT_TRUE(help::load_file(file, bytes));
    EXPECT_EQ(bytes, "*I\r\n\0\xff"s);
    ::unlink(file.c_str());
    ::rmdir(dir);
}

}  // namespace
