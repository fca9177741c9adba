// Tables as RFC 4180 CSV: one record a line, every line (the last too) ending
// in CR LF, fields separated by commas, a field quoted only when it holds a
// comma, a double quote, a CR or an LF, quotes inside doubled. The text is
// taken as already UTF-8; nothing here knows the league.
#pragma once

#include <initializer_list>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace csv {

// One field as it stands in a record: quoted and its quotes doubled when it
// needs quoting, unchanged otherwise.
std::string field(std::string_view text);

// A text field (a name, a course name) kept from being run as a formula: a
// spreadsheet takes text beginning with = + - @ (or a tab or CR, which some
// strip first) as a formula, so such text gets a leading apostrophe, which
// spreadsheets show as nothing. Numbers are never passed through this.
std::string text(std::string_view text);

// A whole table built row by row; text() is the file's bytes.
class Table {
public:
    // Starts the table with its header row.
    explicit Table(std::initializer_list<std::string_view> header);
    explicit Table(const std::vector<std::string>& header);

    // Appends one record. A row shorter or longer than the header is the
    // caller's fault and is written as given.
    void row(const std::vector<std::string>& fields);

    // One record written a field at a time, for a long table whose rows
    // would otherwise be made as strings first: each cell in turn, then
    // end_row(). The bytes are what row() writes for the same fields.
    void cell(std::string_view text);
    void cell(long long number);
    void end_row();

    // Every record so far, header first.
    const std::string& text() const { return text_; }
    // The records since the last take(), handed over and forgotten, so a
    // long table is written piece by piece.
    std::string take() {
        std::string out = std::move(text_);
        text_ = std::string();
        text_.reserve(out.capacity());   // the next piece grows as far without copying
        return out;
    }
    // Records written after the header.
    int rows() const { return rows_; }

private:
    void append(const std::string_view* fields, std::size_t count);
    void separate();
    std::string text_;
    int rows_ = 0;
    bool in_row_ = false;   // a cell of the record being written is out
};

}  // namespace csv
