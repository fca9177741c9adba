// The command line of fairlog-export:
//   fairlog-export [--data DIR] members|courses|scores|teams|ranking|handicaps|schedule|results|skins [--out FILE] [--excel]
// Options may stand before or after the table and be written "--data=DIR".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/tables.h"

namespace exporter {

struct ExportArgs {
    bool help = false;                     // --help: print the usage, nothing else
    bool version = false;                  // --version: print the version, nothing else
    std::optional<std::string> data_dir;   // --data DIR
    TableKind table = TableKind::Members;
    std::optional<std::string> out;        // --out FILE, else standard output
    bool excel = false;                    // --excel: a byte-order mark and a "sep=," line first
};

struct ParsedArgs {
    ExportArgs args;
    std::string error;   // empty when the command line is good
};

// The words after the program's name. A table must be named (unless --help or --version);
// an unknown word or option, a second table, a repeated option or one
// without its value is an error saying so.
ParsedArgs ParseArgs(const std::vector<std::string_view>& words);

// The text --help prints.
extern const char* const kUsage;

}  // namespace exporter
