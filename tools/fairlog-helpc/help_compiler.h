// The help-file compiler: readable help source in, FAIRLOG.HLP bytes out.
//
// The source, one or more files read in the order given:
//   @category 7 Add A Player    starts a category: its number and index name
//   @page                       starts the next page of the category
//   @# any words                a comment, skipped
//   @@...                       a text line that itself begins with '@'
//   any other line              a row of text, shown as written
// In a row, {Name} is a cross-reference to the category called Name (letter
// case ignored); {{ and }} show a brace. A reference may not be followed
// straight by '^' or by another reference: the file marks both ends of a
// reference with a caret and reads two carets in a row as one shown caret, so
// the two would run together. Each page must fit the help window:
// 62 columns and 17 rows. Blank rows at the end of a page are dropped, and so
// are blanks at the end of a row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace helpc {

struct SourceFile {
    std::string name;   // as named in messages
    std::string text;
};

struct Result {
    std::string bytes;                  // the help file; empty when errors were found
    std::vector<std::string> errors;    // "file:line: message", in source order
    bool ok() const { return errors.empty(); }
};

// Compiles every category of the sources into one help file, index in source
// order, or reports every error found.
Result compile(const std::vector<SourceFile>& sources);
// C++ source defining the bytes as fairlog_generated::help_file_bytes and
// fairlog_generated::help_file_size, for the program to carry its own copy.
std::string embed_source(std::string_view bytes);

}  // namespace helpc
