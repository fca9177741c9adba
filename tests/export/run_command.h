// Runs the built fairlog-export in a child process, as a user would: its own
// working directory and FAIRDEFS, standard output and error caught whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace export_test {

struct Outcome {
    int status = -1;     // exit status; -1 when it did not exit normally
    std::string out;     // standard output, byte for byte
    std::string err;     // standard error
};

struct Invocation {
    std::vector<std::string> args;           // after the program's name
    std::filesystem::path cwd;               // working directory (must exist)
    std::optional<std::string> fairdefs;     // FAIRDEFS; unset when empty
};

Outcome RunExportCommand(const Invocation& how);

}  // namespace export_test
