// The entry codes' file and rules: what reads as a line, how a night's groups
// get their codes, and how a typed code is found.
#include "data/entry_codes.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace {

using entry_codes::Line;

// Random bytes from a fixed list, then from a counter.
struct FixedRandom {
    std::vector<unsigned char> bytes;
    // Both the read position and, once the list is used up, the counter itself: after six listed
    // bytes come 6, 7, 8 and so on, wrapping after 255. The tests pass the source by std::ref, so
    // the position carries on from one call to the next instead of restarting in a copy.
    std::size_t at = 0;
    bool operator()(unsigned char* buffer, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) buffer[i] = at < bytes.size() ? bytes[at++] : static_cast<unsigned char>(at++);
        // Success is reported even past the end of the list, so a code that needs redraws can
        // still be finished.
        return true;
    }
};

TEST(EntryCodesFile, ReadsWhatItWritesAndPassesOverDamage) {
    // A line with a date and no code marks the night as switched on; a line with a code holds one
    // group, its player numbers in the order given.
    const std::vector<Line> lines = {{"05-04-2026", "", {}}, {"05-04-2026", "K7QHM3XD9P", {101, 57, 230, 14}}};
    const std::string bytes = entry_codes::format(lines);
    EXPECT_EQ(bytes, "05-04-2026\r\n05-04-2026 K7QHM3XD9P 101 57 230 14\r\n");
    EXPECT_EQ(entry_codes::parse(bytes), lines);
    // Each of these lines is passed over; the good ones around them stay.
    for (const char* bad : {"13-04-2026 K7QHM3XD9P 1\r\n", "05-04-2026 K7QHM3XD9\r\n", "05-04-2026 K7QHM3XD9P\r\n",
                            "05-04-2026 K7QHM3XD9O 1\r\n", "05-04-2026 K7QHM3XD9P 0\r\n", "05-04-2026 K7QHM3XD9P x\r\n",
                            "5-4-2026\r\n", "\r\n"}) {
        SCOPED_TRACE(bad);
        // The damaged line sits between two good ones, so a parser that stopped at it, or joined
        // it to the next line, would lose the group after it. The cases are a month 13, a code one
        // letter short, no players, a letter O outside the alphabet, player 0, a player that is no
        // number, a date without its leading zeros, and an empty line.
        EXPECT_EQ(entry_codes::parse(std::string("05-04-2026\r\n") + bad + "05-04-2026 K7QHM3XD9P 101 57 230 14\r\n"),
                  lines);
    }
    // A last line cut short is no line.
    EXPECT_EQ(entry_codes::parse("05-04-2026\r\n05-04-2026 K7QHM3XD9P 101 57"), (std::vector<Line>{lines[0]}));
}

TEST(EntryCodes, ATypedCodeIsFoundOnItsOwnNightOnly) {
    const std::vector<Line> lines = {{"05-04-2026", "", {}},
                                     {"05-04-2026", "K7QHM3XD9P", {101, 57}},
                                     {"05-04-2026", "ABCDE23456", {9}},
                                     {"05-03-2026", "ZZZZZ22222", {9}}};
    struct Case {
        const char* typed;
        const char* date;
        const char* found;   // the group's code, or "" for none
    };
    // Small letters, blanks and a hyphen in the typed text make no difference, but the length
    // does: nine or eleven letters find nothing. The last two cases type the same code on two
    // dates, and it counts just on the night it was given for.
    for (const Case c : {Case{"K7QHM3XD9P", "05-04-2026", "K7QHM3XD9P"}, Case{"k7qhm-3xd9p", "05-04-2026", "K7QHM3XD9P"},
                         Case{" K7QHM 3XD9P ", "05-04-2026", "K7QHM3XD9P"}, Case{"ABCDE23456", "05-04-2026", "ABCDE23456"},
                         Case{"K7QHM3XD9Q", "05-04-2026", ""}, Case{"K7QHM3XD9", "05-04-2026", ""},
                         Case{"K7QHM3XD9PP", "05-04-2026", ""}, Case{"", "05-04-2026", ""},
                         Case{"K7QHM3XD9P", "05-05-2026", ""}, Case{"ZZZZZ22222", "05-04-2026", ""},
                         Case{"ZZZZZ22222", "05-03-2026", "ZZZZZ22222"}}) {
        SCOPED_TRACE(std::string(c.typed) + " on " + c.date);
        const Line* group = entry_codes::find_code(lines, c.date, c.typed);
        EXPECT_EQ(group ? group->code : std::string(), c.found);
    }
    EXPECT_TRUE(entry_codes::same_secret("abc", "abc"));
    EXPECT_FALSE(entry_codes::same_secret("abc", "abd"));
    // A matching beginning is not enough: the lengths must agree too.
    EXPECT_FALSE(entry_codes::same_secret("abc", "abcd"));
    EXPECT_FALSE(entry_codes::same_secret("", "a"));
}

TEST(EntryCodes, NewCodesAreDrawnEvenlyFromTheAlphabet) {
    // Bytes of 248 and more are drawn again: 248 = 8 x 31 keeps every letter equally likely.
    FixedRandom random{{255, 248, 0, 30, 31, 247}};
    const auto code = entry_codes::new_code(std::ref(random));
    ASSERT_TRUE(code);
    // 255 and 248 are thrown away. The next four bytes modulo 31 are 0, 30, 0 and 30 (247 = 7 x 31
    // + 30), the first and last letters of the alphabet, 2 and Z.
    EXPECT_EQ(code->substr(0, 4), "2Z2Z");
    // Over 31,000 letters from a fixed-seed generator, each letter about 1,000 times.
    std::map<char, int> seen;
    std::mt19937 engine(12345);
    const auto generator = [&](unsigned char* buffer, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<unsigned char>(engine() & 0xFF);
        return true;
    };
    for (int i = 0; i < 3100; ++i) {
        // A failed draw would add no letters here, and the counts below would fall short.
        const std::string drawn = entry_codes::new_code(generator).value_or("");
        for (char c : drawn) ++seen[c];
    }
    EXPECT_EQ(seen.size(), entry_codes::kAlphabet.size());
    // 3,100 codes of ten letters over 31 letters make 1,000 each. Chance spreads a count by about
    // 31, so 150 is a wide margin, and the fixed seed gives the same counts on each run.
    for (const auto& [c, n] : seen) EXPECT_NEAR(n, 1000, 150) << c;
    // A random source that fails yields no code at all, not one made from an unfilled buffer.
    EXPECT_FALSE(entry_codes::new_code([](unsigned char*, std::size_t) { return false; }));
}

TEST(EntryCodes, AGroupPrintedAgainKeepsItsCodeAndOtherNightsGo) {
    const std::vector<Line> before = {{"05-03-2026", "", {}},
                                      {"05-03-2026", "ZZZZZ22222", {9}},
                                      {"05-04-2026", "", {}},
                                      {"05-04-2026", "K7QHM3XD9P", {101, 57, 230}}};
    FixedRandom random;
    // Codes come back in the order of the groups asked for, so codes[0] belongs to the group with
    // 230, 101 and 57.
    const auto assigned = entry_codes::give_codes(before, "05-04-2026", {{230, 101, 57}, {14, 15}}, std::ref(random));
    ASSERT_TRUE(assigned);
    ASSERT_EQ(assigned->codes.size(), 2u);
    EXPECT_EQ(assigned->codes[0], "K7QHM3XD9P") << "the same players, in another order";
    EXPECT_NE(assigned->codes[1], "K7QHM3XD9P");
    EXPECT_TRUE(assigned->changed);
    // The kept group stays in its stored order, 101 57 230, not the order asked for now; the new
    // group goes after it, and both lines of 05-03 are gone.
    EXPECT_EQ(assigned->lines, (std::vector<Line>{{"05-04-2026", "", {}},
                                                  {"05-04-2026", "K7QHM3XD9P", {101, 57, 230}},
                                                  {"05-04-2026", assigned->codes[1], {14, 15}}}));
    // Printed a third time: nothing new to write.
    const auto again = entry_codes::give_codes(assigned->lines, "05-04-2026", {{101, 57, 230}, {15, 14}}, std::ref(random));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->changed);
    EXPECT_EQ(again->codes, assigned->codes);
}

TEST(EntryCodes, ANewCodeIsNeverOneTheNightHas) {
    // The random source would give the night's code first: it is drawn again.
    const std::vector<Line> before = {{"05-04-2026", "", {}}, {"05-04-2026", "2222222222", {1}}};
    // A zero byte gives the letter 2, so the first ten draws spell the code already in use. The
    // zeros end after 32 bytes and the counter goes on from 32, which lets a later try differ.
    FixedRandom random{std::vector<unsigned char>(32, 0)};
    const auto assigned = entry_codes::give_codes(before, "05-04-2026", {{2}}, std::ref(random));
    ASSERT_TRUE(assigned);
    EXPECT_NE(assigned->codes[0], "2222222222");
    std::set<std::string> codes;
    for (const Line& l : assigned->lines) codes.insert(l.code);
    // Three different values: the empty code of the night's own line, the old code and the new
    // one.
    EXPECT_EQ(codes.size(), 3u);
}

TEST(EntryCodes, SwitchingANightOnKeepsItsGroupsAndDropsOtherNights) {
    const std::vector<Line> before = {{"05-03-2026", "ZZZZZ22222", {9}}};
    // The night gets its bare date line, and the other night's group is dropped.
    EXPECT_EQ(entry_codes::switch_on(before, "05-04-2026"), (std::vector<Line>{{"05-04-2026", "", {}}}));
    EXPECT_TRUE(entry_codes::night_on(entry_codes::switch_on(before, "05-04-2026"), "05-04-2026"));
    EXPECT_FALSE(entry_codes::night_on(before, "05-04-2026"));
}

}  // namespace
