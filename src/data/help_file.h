// The help file as bytes: its "*I" mark, the index of categories and the text
// of one category cut into pages and rows, with the cross-references each row
// carries. Every function works on bytes already loaded and is safe against any
// bytes: a damaged file shows less, never more than it holds.
//
// The layout: a first line "*I" CR LF; then 36-byte index records (number as
// int16 LE, a 30-byte NUL-terminated name, position as int32 LE) up to one
// whose position is -1 or the end of the file; the category texts are CR LF
// lines from a record's position up to a line "*E" or the end of the file, a
// line "*P" ending each page. Within a row, carets enclose a cross-reference
// (the name of another category); two carets in a row show one caret.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

constexpr std::size_t kIndexRecordSize = 36;
constexpr std::size_t kNameSize = 30;       // the name field, its NUL included
constexpr std::size_t kMaxLineRead = 79;    // bytes taken per line read, CR LF included
constexpr int kPageWidth = 62;              // the help window's inside
constexpr int kPageHeight = 17;
// Files larger than this are read only up to it (a help file is a few dozen KB).
constexpr std::size_t kMaxFileBytes = 16u << 20;

struct IndexEntry {
    int number = 0;          // the category number
    std::string name;        // up to the first NUL of the 30 bytes
    std::int32_t position = 0;   // byte offset of the text in the file
};

struct CrossRef {
    int row = 0;             // row on its page
    int col = 0;             // column where its text begins
    std::string name;        // the text between the carets: a category's name
};

struct Page {
    std::vector<std::string> rows;    // as shown: carets converted, CR LF gone
    std::vector<CrossRef> refs;       // in reading order (row, then column)
};

// True when the bytes begin with the index mark "*I" CR LF (letter case ignored).
bool has_index_mark(std::string_view file);
// The index records in file order, up to the end record or the end of the file;
// empty when the index mark is missing.
std::vector<IndexEntry> read_index(std::string_view file);
// The first index record with this number (nullopt when there is none).
std::optional<IndexEntry> find_category(std::string_view file, int number);
// The first index record whose name equals `name`, letter case ignored.
std::optional<IndexEntry> find_category(std::string_view file, std::string_view name);
// The next line from `pos` as one read takes it: at most 79 bytes, ending after
// the first LF within them. Moves `pos` past it; empty at the end of the bytes.
std::string_view next_line(std::string_view file, std::size_t& pos);
// A row as shown, from one line read: the line end dropped, carets converted,
// the text cut at a NUL byte; `refs` receives the row's cross-references with
// `row` as given.
std::string shown_row(std::string_view line, int row, std::vector<CrossRef>& refs);
// The pages of the category whose text starts at `position`: rows up to the
// next "*P", "*E" or the end of the file. A page keeps at most 17 rows (rows
// below the window are not shown). A position outside the file gives one empty
// page; there is always at least one page.
std::vector<Page> read_pages(std::string_view file, std::int32_t position);
// Whole file as bytes, at most kMaxFileBytes of it. False when it cannot be
// opened or read, or is not an ordinary file (never blocks on a pipe).
bool load_file(const std::string& path, std::string& bytes);
// Letter case ignored, plain ASCII.
bool same_name(std::string_view a, std::string_view b);

}  // namespace help
