/*
 * Fills a string from getrandom and can spell it as hex; hex() gets its bytes through take(), so a
 * kernel failure reaches the caller as an empty result, never as a short string.
 */
#include "sys/random_bytes.h"

#include <sys/random.h>

#include <cerrno>

namespace random_bytes {

std::optional<std::string> take(std::size_t n) {
    std::string out(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        // getrandom may give fewer bytes than asked, so each pass asks only for the rest.
        const ssize_t r = ::getrandom(out.data() + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        got += static_cast<std::size_t>(r);
    }
    return out;
}

std::optional<std::string> hex(std::size_t n) {
    const auto bytes = take(n);
    if (!bytes) return std::nullopt;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * n);
    for (unsigned char b : *bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace random_bytes
