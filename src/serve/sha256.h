// SHA-256 (FIPS 180-4), for the pages' Content-Security-Policy: each inline
// script is allowed by its hash, so a script slipped into a page some other
// way never runs. Pure.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace serve {

std::array<std::uint8_t, 32> Sha256(std::string_view bytes);
// The digest as base64, as a CSP source wants it: 'sha256-<this>'.
std::string Sha256Base64(std::string_view bytes);

}  // namespace serve
