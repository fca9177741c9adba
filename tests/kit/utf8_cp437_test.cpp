// UTF-8 made into code page 437 for a message: each character as its byte,
// what the code page has not, and what is not UTF-8, as '?'.
#include <gtest/gtest.h>

#include <string>

#include "text/utf8_cp437.h"

namespace {

TEST(Utf8ToCp437, EachCharacterAsItsByteAndTheRestAsAQuestionMark) {
    const struct {
        std::string utf8;
        std::string cp437;
    } cases[] = {
        {"pdfs/Points Ranking.pdf", "pdfs/Points Ranking.pdf"},
        {"M\xC3\xBCller, Pe\xC3\xB1" "a", "M\x81ller, Pe\xA4" "a"},       // two-byte letters
        {"\xE2\x95\x94\xE2\x95\x90", "\xC9\xCD"},                          // box lines: three bytes
        {"\xE2\x82\xAC 5", "? 5"},                                        // the euro: none in CP437
        {"\xF0\x9F\x98\x80!", "?!"},                                      // four bytes, none either
        {"a\tb", "a?b"},                                                  // a control character
        {"\xFF" "x", "?x"},                                               // never a lead byte
        {"\xC3", "?"},                                                    // cut short at the end
        {"\xC3" "A", "?A"},                                               // a lead without its tail
        {"\xC0\xAF", "??"},                                               // overlong '/'
        {"\xED\xA0\x80", "???"},                                          // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(text::utf8_to_cp437(c.utf8), c.cp437) << testing::PrintToString(c.utf8);
}

}  // namespace
