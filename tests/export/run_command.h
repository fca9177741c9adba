// Runs the built fairlog-export in a child process, as a user would: its own
// working directory and FAIRDEFS, standard output and error caught whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace export_test {

using ft::Outcome;

struct Invocation {
    std::vector<std::string> args;           // after the program's name
    std::filesystem::path cwd;               // working directory (must exist)
    std::optional<std::string> fairdefs;     // FAIRDEFS; unset when empty
};

Outcome RunExportCommand(const Invocation& how);

}  // namespace export_test
