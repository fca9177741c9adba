// Reading CSV as spreadsheets write it (RFC 4180 and its usual neighbours):
// records end in CR LF or LF; a field in double quotes may hold the
// separator, line ends and doubled quotes; the separator is a comma or, as
// spreadsheets in many countries save it, a semicolon, decided from the
// header row (the first record that is not blank): semicolons outside quotes
// and no commas make it a semicolon. Blank lines are passed over. Pure: text
// in, records out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace csv_in {

struct Record {
    int line = 0;                     // the line of the file it starts on (1 = first)
    std::vector<std::string> fields;
    std::string error;                // empty when the record scanned; else why not
};

struct Parsed {
    char separator = ',';
    std::vector<Record> records;      // header first; blank lines left out
};

// Every record of `text` (UTF-8, without a byte-order mark). A record that
// does not scan (text after a closing quote, a quote never closed) is kept
// with its error, and reading goes on at the next line end.
Parsed Parse(std::string_view text);

}  // namespace csv_in
