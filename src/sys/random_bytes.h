// Bytes from the kernel's random source (getrandom), for what must not be
// guessed: entry codes, the web forms' tokens, names nobody can foretell.
// Nothing here knows what the bytes are for.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace random_bytes {

// `n` bytes of the kernel's cryptographic random source, waiting for it to be
// seeded at boot. Empty only when the kernel will not give them.
std::optional<std::string> take(std::size_t n);

// `n` random bytes as 2n lower-case hex digits; empty when take() fails.
std::optional<std::string> hex(std::size_t n);

}  // namespace random_bytes
