// How much memory a program started now could have, as Linux tells it.
#pragma once

#include <string_view>

namespace kit {

// Bytes named by the "MemAvailable:" line (in kB) of a /proc/meminfo text;
// -1 when the text has no such line.
long long mem_available_bytes(std::string_view meminfo);

// Bytes available on this machine now: MemAvailable where the kernel reports
// it, else the free physical pages.
long long host_free_memory();

}  // namespace kit
