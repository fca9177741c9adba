// The built fairlog-publish, run as a user runs it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace publish_test {

using ft::Outcome;

// The built fairlog-publish with these arguments.
Outcome RunPublish(std::vector<std::string> args, const std::filesystem::path& cwd,
                   std::optional<std::string> fairdefs);

}  // namespace publish_test
