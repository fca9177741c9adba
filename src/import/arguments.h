// The command line of fairlog-import:
//   fairlog-import [--data DIR] members|courses|scores FILE.csv [--apply]
//                  [--date-order=mdy|dmy] [--allow-duplicates] [--keep-pars]
//                  [--keep-records]
// Options may stand anywhere and be written "--data=DIR".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/rows.h"

namespace importer {

struct ImportArgs {
    bool help = false;                     // --help: print the usage, nothing else
    bool version = false;                  // --version: print the version, nothing else
    std::optional<std::string> data_dir;   // --data DIR
    ImportTable table = ImportTable::Members;
    std::string file;                      // the CSV file
    bool apply = false;                    // --apply: write; without it only tell
    DateOrder date_order = DateOrder::Unsaid;   // --date-order=mdy|dmy
    bool allow_duplicates = false;         // --allow-duplicates
    bool keep_pars = false;                // --keep-pars
    bool keep_records = false;             // --keep-records
};

struct ParsedArgs {
    ImportArgs args;
    std::string error;   // empty when the command line is good
};

// The words after the program's name. A table and a file must be named
// (unless --help or --version); anything else is an error saying what.
ParsedArgs ParseArgs(const std::vector<std::string_view>& words);

// The text --help prints.
extern const char* const kUsage;

}  // namespace importer
