// The rules of the set-up dialogs apart from the screen: how a two-place field
// reads and shows its number, how a typed data path is kept or refused, which
// help file a directory gives, and which headers the set-up file can hold.
#include <gtest/gtest.h>

#include <string>

#include "shell/setup_dialogs.h"
#include "support/session.h"

namespace {

TEST(SetupFieldNumber, ReadsBlanksSignAndDigitsUpToTheFirstOtherCharacter) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"  ", 0},  {"", 0},    {" 7", 7},   {"20", 20}, {"-5", -5}, {"+3", 3},
        {"5.", 5},  {".5", 0},  {"-", 0},    {"9-", 9},  {" -9", -9}, {"12 34", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(SetupTwoPlaceField, ShowsWhatFitsAndKeepsWhatDoesNotUntilTyped) {
    EXPECT_EQ(TwoPlaceText(7, -9), " 7");
    EXPECT_EQ(TwoPlaceText(20, -9), "20");
    EXPECT_EQ(TwoPlaceText(-9, -9), "-9");
    EXPECT_EQ(TwoPlaceText(0, 0), " 0");
    EXPECT_EQ(TwoPlaceText(99, 0), "99");
    // Values a hand-edited set-up file may hold, too wide for the field.
    EXPECT_EQ(TwoPlaceText(100, 0), "  ");
    EXPECT_EQ(TwoPlaceText(-1, 0), "  ");
    EXPECT_EQ(TwoPlaceText(-10, -9), "  ");

    // Left as it opened: the value stays, even one the field could not show.
    EXPECT_EQ(TwoPlaceResult("  ", "  ", 100), 100);
    EXPECT_EQ(TwoPlaceResult(" 5", " 5", 5), 5);
    // Typed over: the number in the field, blank being 0.
    EXPECT_EQ(TwoPlaceResult(" 0", " 5", 5), 0);
    EXPECT_EQ(TwoPlaceResult("  ", " 5", 5), 0);
    EXPECT_EQ(TwoPlaceResult("12", "  ", 100), 12);
}

TEST(SetupDataPath, KeepsTheTypedCaseAndEndsInASlash) {
    EXPECT_EQ(NormalisedDataPath("leagues/Spring"), "leagues/Spring/");
    EXPECT_EQ(NormalisedDataPath("leagues/Spring/"), "leagues/Spring/");
    EXPECT_EQ(NormalisedDataPath("leagues/Spring   "), "leagues/Spring/");
    EXPECT_EQ(NormalisedDataPath("/Data/League"), "/Data/League/");
    EXPECT_EQ(NormalisedDataPath(""), "/");
    EXPECT_EQ(NormalisedDataPath("    "), "/");
}

TEST(SetupDataPath, RefusesBlanksAndDirectoriesThatAreNotThere) {
    ft::TempDir dir;
    std::filesystem::create_directory(dir / "Spring");
    std::filesystem::create_directory(dir / "two words");
    ft::write_file(dir / "afile", "x");
    const std::string base = dir.path().string() + "/";

    EXPECT_EQ(CheckDataPath(base), PathCheck::Ok);
    EXPECT_EQ(CheckDataPath(base + "Spring/"), PathCheck::Ok);
    // Names differ by case: a path typed in capitals is another directory.
    EXPECT_EQ(CheckDataPath(base + "SPRING/"), PathCheck::NotADirectory);
    EXPECT_EQ(CheckDataPath(base + "nowhere/"), PathCheck::NotADirectory);
    EXPECT_EQ(CheckDataPath(base + "afile/"), PathCheck::NotADirectory);
    // Refused even where such a directory exists: the set-up file could not
    // hold it.
    EXPECT_EQ(CheckDataPath(base + "two words/"), PathCheck::HasBlank);
    EXPECT_EQ(CheckDataPath(" " + base), PathCheck::HasBlank);
}

TEST(SetupDataPath, HelpFileIsFairhelpWhereItExistsElseFairlog) {
    ft::TempDir dir;
    const std::string base = dir.path().string() + "/";
    EXPECT_EQ(HelpFileFor(base), base + "FAIRLOG.HLP");
    ft::write_file(dir / "FAIRLOG.HLP", "x");
    EXPECT_EQ(HelpFileFor(base), base + "FAIRLOG.HLP");
    ft::write_file(dir / "FAIRHELP.HLP", "x");
    EXPECT_EQ(HelpFileFor(base), base + "FAIRHELP.HLP");
}

TEST(SetupHeader, RefusesOnlyATildeWhichWouldEndItInTheSetupFile) {
    EXPECT_TRUE(HeaderFits("The Fairlog"));
    EXPECT_TRUE(HeaderFits(""));
    EXPECT_TRUE(HeaderFits("Spring League 1990 - Thursdays"));
    EXPECT_FALSE(HeaderFits("Spring~League"));
    EXPECT_FALSE(HeaderFits("~"));
}

}  // namespace
