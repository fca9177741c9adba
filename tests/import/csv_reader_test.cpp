// Reading CSV as spreadsheets save it, and telling UTF-8 from Windows-1252:
// each case is the file's bytes and the records (line, fields) it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/csv_reader.h"
#include "import/text_decode.h"

namespace {

struct Row {
    int line;
    std::vector<std::string> fields;
    std::string error = {};
};

struct ReadCase {
    const char* name;
    std::string bytes;
    char separator;
    std::vector<Row> rows;
};

class CsvRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, GivesEachRecordWithItsLine) {
    const ReadCase& c = GetParam();
    // Decoding comes first because the parser is handed UTF-8. A byte-order mark or a Windows-1252
    // name in the bytes is therefore tested through both steps.
    const csv_in::Parsed parsed = csv_in::Parse(importer::DecodeCsvBytes(c.bytes).utf8);
    EXPECT_EQ(parsed.separator, c.separator);
    // The count must be right before the loop indexes both lists side by side.
    ASSERT_EQ(parsed.records.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(parsed.records[i].line, c.rows[i].line);
        EXPECT_EQ(parsed.records[i].fields, c.rows[i].fields);
        EXPECT_EQ(parsed.records[i].error, c.rows[i].error);
    }
}

// The separator follows the header row: in Semicolons the comma of 1,5 stays inside its field, and
// a semicolon inside a quoted header name does not count. A row of nothing but separators is
// passed over like a blank one. Text after a closing quote costs that record alone, while a quote
// never closed swallows the rest of the file into one field.
INSTANTIATE_TEST_SUITE_P(
    Files, CsvRead,
    ::testing::Values(
        ReadCase{"ExportsOwn", "A,B\r\n1,2\r\n", ',', {{1, {"A", "B"}}, {2, {"1", "2"}}}},
        ReadCase{"LfOnlyAndNoLastLineEnd", "A,B\n1,2", ',', {{1, {"A", "B"}}, {2, {"1", "2"}}}},
        ReadCase{"Semicolons", "A;B\r\n1,5;x\r\n", ';', {{1, {"A", "B"}}, {2, {"1,5", "x"}}}},
        ReadCase{"SemicolonInsideQuotesOfACommaHeader", "\"A;1\",B\r\n1,2\r\n", ',',
                 {{1, {"A;1", "B"}}, {2, {"1", "2"}}}},
        ReadCase{"BomDropped", "\xEF\xBB\xBFName,B\r\nx,y\r\n", ',', {{1, {"Name", "B"}}, {2, {"x", "y"}}}},
        ReadCase{"BlankLinesPassedOverLinesStillCounted", "\r\nA,B\r\n\r\n  \r\n,\r\n1,2\r\n\r\n", ',',
                 {{2, {"A", "B"}}, {6, {"1", "2"}}}},
        ReadCase{"QuotedCommaDoubledQuoteAndLineEnd", "A,B\r\n\"O\"\"Brien, Pat\",\"two\r\nlines\"\r\n3,4\r\n", ',',
                 {{1, {"A", "B"}}, {2, {"O\"Brien, Pat", "two\r\nlines"}}, {4, {"3", "4"}}}},
        ReadCase{"EmptyFieldsKept", "A,B,C\r\n,,x\r\n", ',', {{1, {"A", "B", "C"}}, {2, {"", "", "x"}}}},
        ReadCase{"TextAfterClosingQuote", "A,B\r\n\"x\"y,2\r\n3,4\r\n", ',',
                 {{1, {"A", "B"}}, {2, {"x", "2"}, "text follows a closing quote"}, {3, {"3", "4"}}}},
        ReadCase{"QuoteNeverClosed", "A,B\r\n1,2\r\n\"open,3\r\n4,5\r\n", ',',
                 {{1, {"A", "B"}}, {2, {"1", "2"}}, {3, {"open,3\r\n4,5\r\n"}, "a quoted field opened on line 3 is never closed"}}},
        ReadCase{"Windows1252Names", "N\r\nM\xFCller \x80\r\n", ',', {{1, {"N"}}, {2, {"M\u00fcller \u20ac"}}}}),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

TEST(TextDecode, UTF8IsTakenAsItIsAndAnythingElseAs1252) {
    EXPECT_FALSE(importer::DecodeCsvBytes("Jos\xC3\xA9").from_1252);
    EXPECT_EQ(importer::DecodeCsvBytes("Jos\xC3\xA9").utf8, "Jos\u00e9");
    // One byte that cannot be UTF-8 makes the whole file 1252, the bytes
    // that looked like UTF-8 too.
    EXPECT_EQ(importer::DecodeCsvBytes("Jos\xC3\xA9 \xE9").utf8, "Jos\u00c3\u00a9 \u00e9");
    // In turn: an overlong form of the slash, a surrogate (U+D800), a value past U+10FFFF, a
    // sequence cut short, and a continuation byte with nothing before it.
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"})
        EXPECT_FALSE(importer::IsUtf8(bad)) << bad;
    EXPECT_TRUE(importer::IsUtf8("\xF0\x9F\x98\x80 \xE2\x82\xAC"));
    // 1252's unassigned bytes stand for no character any name can hold.
    EXPECT_EQ(importer::DecodeCsvBytes("\x81").utf8, "\uFFFD");
}

TEST(TextDecode, CodePage437OrTheFirstCharacterItLacks) {
    const importer::Cp437Text ok = importer::Utf8ToCp437("Garc\u00eda \u00c7");
    EXPECT_TRUE(ok.ok());
    // The literal is split because a hex escape would otherwise take the following letter a as one
    // more digit.
    EXPECT_EQ(ok.cp437, "Garc\xA1" "a \x80");
    EXPECT_EQ(importer::Utf8ToCp437("5 \u20ac").unmapped, U'\u20ac');
    // A tab is reported as unmapped although it is plain ASCII.
    EXPECT_EQ(importer::Utf8ToCp437("tab\there").unmapped, U'\t');
}

}  // namespace
