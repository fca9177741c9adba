// fairlog-helpc: compiles the help sources into FAIRLOG.HLP, and optionally into
// a C++ source that carries the same bytes inside the program.
//
//   fairlog-helpc -o FAIRLOG.HLP [--embed help_bytes.cpp] SOURCE...
//   fairlog-helpc --help | --version
//
// Every error is reported as "file:line: message"; then nothing is written and
// the exit status is 1. Outputs are replaced whole (written aside, then renamed),
// so a failed or interrupted run never leaves half a help file behind.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fairlog_version.h"
#include "help_compiler.h"

namespace {

constexpr const char* kHelp =
    "fairlog-helpc - compiles Fairlog's help texts (a build tool)\n"
    "\n"
    "Usage: fairlog-helpc -o OUTPUT.HLP [--embed OUTPUT.cpp] SOURCE...\n"
    "\n"
    "Compiles the help sources (help/*.help) into the help file FAIRLOG.HLP the\n"
    "program reads, and with --embed into a C++ source carrying the same bytes.\n"
    "An error is reported as \"file:line: message\" and nothing is written.\n"
    "\n"
    "Options:\n"
    "  -o FILE        the help file to write\n"
    "  --embed FILE   also write the C++ source\n"
    "  --help         print this text\n"
    "  --version      print the version\n"
    "\n"
    "Exit status: 0 when written; 1 for an error in a source or an output that\n"
    "could not be written; 2 for a bad command line.\n";

int usage() {
    std::cerr << "usage: fairlog-helpc -o OUTPUT.HLP [--embed OUTPUT.cpp] SOURCE...\n";
    return 2;
}

// Fills f only once the whole file has been read, so a false return leaves it untouched. Binary
// mode keeps line endings as they are on disk.
bool read_source(const std::string& path, helpc::SourceFile& f) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    // The test is on in, not on text: inserting an empty file sets the fail state of text, yet an
    // empty source still counts as read and gives an empty string.
    if (in.bad()) return false;
    f.name = path;
    f.text = text.str();
    return true;
}

// Writes to path plus ".new" first, for example FAIRLOG.HLP.new, and renames it onto path only
// after every byte went out. Both failure paths remove the temporary file and return false.
bool write_whole(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".new";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes must be flushed before the test, or a full disk could go unnoticed until
        // the destructor, which reports nothing. A failed open is caught by the same test.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output, embed;
    std::vector<std::string> inputs;
    // This pass runs before any option is parsed, so --help or --version wins anywhere on the
    // line, even as the word after -o.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help" || word == "--version") {
            // FAIRLOG_VERSION has to be a string literal, since it is joined to its neighbours at
            // compile time. The flush lets the next line see a failed write.
            std::cout << (word == "--help" ? kHelp : "fairlog-helpc (fairlog) " FAIRLOG_VERSION "\n") << std::flush;
            return std::cout ? 0 : 2;
        }
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option takes the next word whatever it looks like, and a repeated option keeps the
        // last value. With no word left, as in "a.help -o", the test fails and the next branch
        // returns usage().
        if ((a == "-o" || a == "--embed") && i + 1 < argc) {
            (a == "-o" ? output : embed) = argv[++i];
        } else if (a.starts_with("-") && a != "-") {
            return usage();
        } else {
            inputs.push_back(a);
        }
    }
    // An empty embed is not an error here; it means no C++ source is wanted.
    if (output.empty() || inputs.empty()) return usage();

    std::vector<helpc::SourceFile> sources;
    for (const std::string& path : inputs) {
        helpc::SourceFile f;
        if (!read_source(path, f)) {
            std::cerr << path << ":0: cannot be read\n";
            return 1;
        }
        sources.push_back(std::move(f));
    }
    helpc::Result result = helpc::compile(sources);
    // Errors are printed before the result is tested, so one run lists all that the compiler
    // returned.
    for (const std::string& e : result.errors) std::cerr << e << "\n";
    if (!result.ok()) return 1;

    if (!write_whole(output, result.bytes)) {
        std::cerr << output << ":0: cannot be written\n";
        return 1;
    }
    // The source is generated from the same result.bytes as the help file, which keeps the two
    // outputs in step.
    if (!embed.empty() && !write_whole(embed, helpc::embed_source(result.bytes))) {
        std::cerr << embed << ":0: cannot be written\n";
        return 1;
    }
    return 0;
}
