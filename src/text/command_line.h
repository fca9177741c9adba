// What every companion command's line has in common: --help (or -h) and
// --version, which end the reading of the line, and options with a value,
// written "--name VALUE" or "--name=VALUE", each given at most once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/local_time.h"

namespace cli {

enum class InfoOption { None, Help, Version };
// Whether `word` asks only for the usage or the version.
InfoOption InfoOptionOf(std::string_view word);

// When words[i] is the option `name` ("--data"): true, its value in `slot`
// and `i` moved past it; `error` says so when the value is missing or empty
// ("option --data needs a value") or the option came before ("option --data
// given twice"). False when words[i] is some other word.
bool TakeValue(const std::vector<std::string_view>& words, std::size_t& i, std::string_view name,
               std::optional<std::string>& slot, std::string& error);

// The line --version prints: "fairlog-export (fairlog) 1.0.0\n".
std::string VersionLine(std::string_view program);

// The wall clock now, local time: what a command stamps a change with.
text::LocalTime LocalNow();

}  // namespace cli
