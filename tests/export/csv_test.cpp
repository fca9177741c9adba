/*
 * Pins the CSV text byte for byte: a comma, quote or line break puts a field in quotes, with inner
 * quotes doubled, and a table's header and rows keep the same rule.
 */
#include "export/csv.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvField, QuotesOnlyWhatNeedsQuoting) {
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {"North Nine", "North Nine"},
        {"", ""},
        {"Smith, Adam", "\"Smith, Adam\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\nonly", "\"lf\nonly\""},
        {" padded ", " padded "},
    };
    for (const Case& c : cases) EXPECT_EQ(csv::field(c.text), c.field) << c.text;
}

TEST(CsvTable, HeaderThenRowsEachEndingInCrLf) {
    csv::Table table{"A", "B,C"};
    EXPECT_EQ(table.text(), "A,\"B,C\"\r\n");
    table.row({"1", ""});
    table.row({"x\"y", "z"});
    EXPECT_EQ(table.text(), "A,\"B,C\"\r\n1,\r\n\"x\"\"y\",z\r\n");
    // The header is not counted, only the two rows added.
    EXPECT_EQ(table.rows(), 2);
}

}  // namespace
