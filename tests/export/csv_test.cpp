/*
 * Checks CSV output byte for byte: the quoting of single fields, then a table's text and row
 * count, with records given whole or cell by cell.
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
    // A comma, a quote or a line break puts the field in quotes, and inner quotes are doubled;
    // outer spaces alone do not.
    for (const Case& c : cases) EXPECT_EQ(csv::field(c.text), c.field) << c.text;
}

TEST(CsvTable, HeaderThenRowsEachEndingInCrLf) {
    csv::Table table{"A", "B,C"};
    EXPECT_EQ(table.text(), "A,\"B,C\"\r\n");
    table.row({"1", ""});
    table.row({"x\"y", "z"});
    EXPECT_EQ(table.text(), "A,\"B,C\"\r\n1,\r\n\"x\"\"y\",z\r\n");
    // The header is not counted: three lines of text, two rows.
    EXPECT_EQ(table.rows(), 2);
}

// A record written a cell at a time is the record row() writes.
TEST(CsvTable, ARowWrittenCellByCellIsTheRowWrittenWhole) {
    csv::Table whole{"A", "B", "C", "D"};
    csv::Table cells{"A", "B", "C", "D"};
    whole.row({"-2147483648", "Smith, Adam", "", "say \"hi\""});
    whole.row({"0", "two\r\nlines", "9223372036854775807", "x"});
    // Numbers go in as integers here but as text above, so even the largest 64-bit value must give
    // the same digits.
    cells.cell(-2147483648LL);
    cells.cell("Smith, Adam");
    cells.cell("");
    cells.cell("say \"hi\"");
    cells.end_row();
    cells.cell(0LL);
    cells.cell("two\r\nlines");
    cells.cell(9223372036854775807LL);
    cells.cell("x");
    cells.end_row();
    EXPECT_EQ(cells.text(), whole.text());
    EXPECT_EQ(cells.rows(), 2);
}

}  // namespace
