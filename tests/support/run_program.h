// Runs a built program in a child process, as a user would: its own working
// directory and FAIRDEFS, standard input empty, standard output and error
// caught whole, and killed (with everything it started) when it runs past its
// time. The companion commands' tests all run their command this way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ft {

struct Outcome {
    int status = -1;     // exit status; -1 when it did not exit normally or ran out of time
    std::string out;     // standard output, byte for byte
    std::string err;     // standard error
};

struct Invocation {
    std::vector<std::string> argv;           // argv[0] is the program's path
    std::filesystem::path cwd;               // working directory (must exist)
    std::optional<std::string> fairdefs;     // FAIRDEFS; unset when empty
    int timeout_seconds = 120;
};

Outcome RunProgram(const Invocation& how);

}  // namespace ft
