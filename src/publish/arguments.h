// The command line of fairlog-publish:
//   fairlog-publish [--data DIR] OUTDIR
// The option may stand before or after OUTDIR and be written "--data=DIR".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace publish {

struct PublishArgs {
    bool help = false;                     // --help: print the usage, nothing else
    bool version = false;                  // --version: print the version, nothing else
    std::optional<std::string> data_dir;   // --data DIR
    std::string outdir;                    // the site's directory
};

struct ParsedArgs {
    PublishArgs args;
    std::string error;   // empty when the command line is good
};

// The words after the program's name. OUTDIR must be given (unless --help);
// an unknown option, a second OUTDIR, a repeated --data or one without its
// value is an error saying so. "--" ends the options.
ParsedArgs ParseArgs(const std::vector<std::string_view>& words);

// The usage line, and the whole text --help prints.
extern const char* const kUsageLine;
extern const char* const kHelp;

}  // namespace publish
