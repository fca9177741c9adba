/*
 * Serves the help text linked into the program and can write it out as a file. The writer fills a
 * temporary file and renames it over the target only once it is synced, so a failure on the way
 * leaves the target as it was.
 */
#include "shell/help_builtin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace fairlog_generated {
extern const unsigned char help_file_bytes[];
extern const std::size_t help_file_size;
}  // namespace fairlog_generated

std::string_view builtin_help_bytes() {
    return {reinterpret_cast<const char*>(fairlog_generated::help_file_bytes),
            fairlog_generated::help_file_size};
}

bool write_builtin_help(const std::string& path) {
    // Beside the target, since a rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    std::string_view bytes = builtin_help_bytes();
    bool ok = true;
    while (ok && !bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Made with the permissions any other league file gets (mkstemp would leave
    // it readable by its owner only).
    mode_t mask = ::umask(0);
    ::umask(mask);
    // umask can only be read by setting it, hence the two calls above; a mask of 022 gives 0644.
    ok = ok && ::fchmod(fd, 0666 & ~mask) == 0 && ::fsync(fd) == 0;
    // close stands first so that it runs after a failure too.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(name.data(), path.c_str()) == 0;
    if (!ok) ::unlink(name.data());
    return ok;
}
