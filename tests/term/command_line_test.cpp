// The command-line words every companion command shares.
#include "text/command_line.h"

#include <gtest/gtest.h>

namespace {

// TakeValue returns whether the word was its option at all, so a missing value still counts as
// taken and is reported through error. "--database" is left alone without an error, because a
// longer word that merely begins with the option's name is no match.
TEST(CommandLine, AnOptionWithAValueInEitherFormOnceOnly) {
    struct Case {
        std::vector<std::string_view> words;
        bool taken;
        const char* value;   // null: none
        const char* error;
        std::size_t next;    // where the reading goes on
    } cases[] = {
        {{"--data", "league/"}, true, "league/", "", 1},
        {{"--data=league/"}, true, "league/", "", 0},
        {{"--data"}, true, nullptr, "option --data needs a value", 0},
        {{"--data="}, true, nullptr, "option --data needs a value", 0},
        {{"--database"}, false, nullptr, "", 0},
        {{"members"}, false, nullptr, "", 0},
    };
    for (const Case& c : cases) {
        // The index moves only when the value is a word of its own: "--data league/" leaves it at
        // 1, on the value, while "--data=league/" leaves it at 0. The caller still has to step
        // past that word.
        std::size_t i = 0;
        std::optional<std::string> slot;
        std::string error;
        EXPECT_EQ(cli::TakeValue(c.words, i, "--data", slot, error), c.taken) << c.words[0];
        EXPECT_EQ(slot.has_value(), c.value != nullptr) << c.words[0];
        if (c.value) {
            EXPECT_EQ(*slot, c.value);
        }
        EXPECT_EQ(error, c.error) << c.words[0];
        EXPECT_EQ(i, c.next) << c.words[0];
    }
    std::optional<std::string> slot = "first/";
    std::string error;
    std::size_t i = 0;
    const std::vector<std::string_view> again{"--data", "second/"};
    // A repeated option is taken and reported, and the slot keeps its first value.
    EXPECT_TRUE(cli::TakeValue(again, i, "--data", slot, error));
    EXPECT_EQ(error, "option --data given twice");
    EXPECT_EQ(*slot, "first/");
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(cli::InfoOptionOf("--help"), cli::InfoOption::Help);
    EXPECT_EQ(cli::InfoOptionOf("-h"), cli::InfoOption::Help);
    EXPECT_EQ(cli::InfoOptionOf("--version"), cli::InfoOption::Version);
    // Only the whole word counts, so a longer one starting with --help is not help.
    EXPECT_EQ(cli::InfoOptionOf("--helpme"), cli::InfoOption::None);
    EXPECT_TRUE(cli::VersionLine("fairlog-log").starts_with("fairlog-log (fairlog) "));
    // The line brings its own line end, so a caller need not add one.
    EXPECT_EQ(cli::VersionLine("x").back(), '\n');
}

}  // namespace
