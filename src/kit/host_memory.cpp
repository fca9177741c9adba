/*
 * Splits the work between a parser that only sees text and a caller that reads the kernel's
 * report, turning to sysconf when the open or the parse fails.
 */
#include "kit/host_memory.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace kit {

long long mem_available_bytes(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemAvailable:";
    std::size_t at = 0;
    while (at < meminfo.size()) {
        // A last line without a newline gives npos; min cuts it to the text's end, so the loop
        // then stops.
        const std::size_t eol = std::min(meminfo.find('\n', at), meminfo.size());
        std::string_view line = meminfo.substr(at, eol - at);
        at = eol + 1;
        if (!line.starts_with(kKey)) continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        long long kb = 0;
        std::size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) {
            if (kb > (1LL << 50)) return -1;   // no machine has that much: a garbled line
            kb = kb * 10 + (line[digits] - '0');
            ++digits;
        }
        // The unit after the digits is not read: "2048 kB" gives 2048 * 1024 = 2097152.
        return digits == 0 ? -1 : kb * 1024;
    }
    return -1;
}

long long host_free_memory() {
    std::ifstream in("/proc/meminfo");
    if (in) {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const long long bytes = mem_available_bytes(text);
        // Zero is a valid answer; only -1 falls through to the page count.
        if (bytes >= 0) return bytes;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages < 0 || page_size < 0) return 0;
    // Widened before multiplying, since long may be 32 bits.
    return static_cast<long long>(pages) * page_size;
}

}  // namespace kit
