// The import tests' helpers: a built command run in a child process as a
// user runs it, fairlog-import run in this process with its output caught,
// and the bytes of every file in a directory, to see what changed.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace import_test {

using ft::Outcome;

// Runs `binary` with `args` in `cwd`, FAIRDEFS unset.
Outcome RunTool(const std::string& binary, const std::vector<std::string>& args, const std::filesystem::path& cwd);

// importer::RunImport in this process, FAIRDEFS unset.
Outcome RunImportHere(const std::vector<std::string>& args);

// Every regular file of `dir` by name, with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir);

// A new empty directory under the system's temporary directory.
std::filesystem::path FreshDir(const char* stem);

// Writes `bytes` to `path`.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace import_test
