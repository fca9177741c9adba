// The help file the program carries: the FAIRLOG.HLP built from help/ when the
// program was built, so a new data directory can be given one.
#pragma once

#include <string>
#include <string_view>

// The carried help file's bytes.
std::string_view builtin_help_bytes();
// Writes the carried help file to `path` whole: into a temporary file beside it,
// flushed, then renamed over `path`, so a crash leaves no half-written help file.
// False (and nothing left behind) when it cannot be written.
bool write_builtin_help(const std::string& path);
