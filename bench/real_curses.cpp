/*
 * Frames a name between the mark's delimiters and sends it in one write.
 */
#include "real_curses.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

void mark(std::string_view name) {
    // Left unflushed, earlier stdio output would land after the mark.
    std::fflush(stdout);
    std::string m(kMarkStart);
    m += name;
    m += kMarkEnd;
    if (::write(STDOUT_FILENO, m.data(), m.size()) < 0) std::_Exit(5);
}

}  // namespace bench
