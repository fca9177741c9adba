#include "ui/help_builtin.h"

#include <cstddef>

#include "sys/file_io.h"

namespace fairlog_generated {
extern const unsigned char help_file_bytes[];
extern const std::size_t help_file_size;
}  // namespace fairlog_generated

std::string_view builtin_help_bytes() {
    return {reinterpret_cast<const char*>(fairlog_generated::help_file_bytes),
            fairlog_generated::help_file_size};
}

bool write_builtin_help(const std::string& path) {
    // Through the file layer like every file the program writes: a temporary
    // beside the target, synced and renamed over it, deleted on any failure.
    return file_io::replace_file(path, builtin_help_bytes());
}
