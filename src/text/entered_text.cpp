/*
 * Trims typed text in place and reads its leading digits; both functions accept null.
 */
#include "text/entered_text.h"

#include <cstring>
#include <limits>

void StrPack(char* field) {
    if (!field) return;
    for (std::size_t n = std::strlen(field); n > 0 && field[n - 1] == ' '; --n) field[n - 1] = '\0';
}

std::int32_t EnteredNumber(const char* text) {
    if (!text) return 0;
    while (*text == ' ') ++text;
    constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Capping after each digit keeps the next step at 21474836479 or less, so value cannot
        // overflow.
        if (value > kMax) value = kMax;
    }
    return static_cast<std::int32_t>(value);
}
