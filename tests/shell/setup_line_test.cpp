// The set-up file's one line: what the writer makes, and what the reader takes
// from good, short, damaged and hostile files.
#include <gtest/gtest.h>

#include <string>

#include "data/setup_line.h"

namespace {

constexpr const char* kDefaultLine = "1 2 4 8 16  20  30 30 28 19 112 31 49  1  ./ The Fairlog~";

// Values unlike the defaults in every field, to see which ones a read took.
SetupValues Changed() {
    SetupValues v;
    const int points[5] = {3, 5, 7, 9, 11};
    for (int i = 0; i < 5; ++i) v.points_eq[i] = points[i];
    v.num_keep_scores = 12;
    const std::uint16_t colors[7] = {0x4F, 0x1A, 0x9C, 0x07, 0x20, 0x3F, 0xB1};
    for (int i = 0; i < 7; ++i) v.colors[i] = colors[i];
    v.diag_flg = 0;
    v.datafilepath = "/home/league/data/";
    v.headerstr = "Tuesday  Night League";
    return v;
}

void ExpectSame(const SetupValues& a, const SetupValues& b) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.points_eq[i], b.points_eq[i]) << "points " << i;
    EXPECT_EQ(a.num_keep_scores, b.num_keep_scores);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a.colors[i], b.colors[i]) << "colour " << i;
    EXPECT_EQ(a.diag_flg, b.diag_flg);
    EXPECT_EQ(a.datafilepath, b.datafilepath);
    EXPECT_EQ(a.headerstr, b.headerstr);
}

TEST(SetupLineWriter, WritesTheDefaultsExactly) {
    EXPECT_EQ(FormatSetupLine(SetupValues{}), kDefaultLine);
}

TEST(SetupLineWriter, WritesChangedValuesInTheirPlaces) {
    EXPECT_EQ(FormatSetupLine(Changed()),
              "3 5 7 9 11  12  79 26 156 7 32 63 177  0  /home/league/data/ "
              "Tuesday  Night League~");
}

TEST(SetupLineReader, ReadsBackWhatWasWritten) {
    // Inner spaces of the header, a diagnostics value of 0 and colours with
    // the blink bit all survive a save and a restart.
    int fields = 0;
    ExpectSame(ParseSetupLine(FormatSetupLine(Changed()), SetupValues{}, &fields), Changed());
    EXPECT_EQ(fields, 16);
}

TEST(SetupLineReader, TakesAnyWhiteSpaceBetweenTheNumbers) {
    const SetupValues v = ParseSetupLine(
        "3\t5\r\n7 9    11\n12 79 26 156 7 32 63 177\r\n0\n/home/league/data/\n"
        "Tuesday  Night League~",
        SetupValues{});
    ExpectSame(v, Changed());
}

struct ReadCase {
    const char* name;
    std::string text;
    int fields;   // how many of the sixteen the reader takes
};

TEST(SetupLineReader, StopsAtTheFirstMismatchAndKeepsTheRest) {
    static constexpr char kBinary[] = "\x01\xff\x00\x7f\x80 garbage";
    const ReadCase cases[] = {
        {"empty", "", 0},
        {"white space only", " \r\n\t", 0},
        {"only six numbers", "3 5 7 9 11  12", 6},
        {"six numbers and a letter", "3 5 7 9 11  12  x 26", 6},
        {"a number run into a letter", "3 5 7 9 11  12  79z 26", 7},
        {"a lone sign", "3 - 7", 1},
        {"ended after a colour", "3 5 7 9 11  12  79 26", 8},
        {"truncated before the path", "3 5 7 9 11  12  79 26 156 7 32 63 177  0  ", 14},
        {"no header", "3 5 7 9 11  12  79 26 156 7 32 63 177  0  /home/league/data/", 15},
        {"empty header", "3 5 7 9 11  12  79 26 156 7 32 63 177  0  /home/league/data/ ~", 15},
        {"blank header", "3 5 7 9 11  12  79 26 156 7 32 63 177  0  /home/league/data/    ~", 15},
        // Its length counted from the literal: a NUL inside, none past the end.
        {"binary", std::string(kBinary, sizeof kBinary - 1), 0},
        {"number out of 16 bits", "3 5 7 9 11  40000  79", 5},
        {"negative out of 16 bits", "3 5 7 9 -32769", 4},
        {"huge number", "3 5 7 9 11  12  79 26 156 7 32 63 177  99999999999999999999999  x/ y~", 13},
    };
    const SetupValues fallback = Changed();
    const SetupValues defaults;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        int fields = -1;
        const SetupValues v = ParseSetupLine(c.text, defaults, &fields);
        EXPECT_EQ(fields, c.fields);
        // Fields before the mismatch come from the text (the Changed() values),
        // the mismatching one and all after it keep their defaults.
        SetupValues expected = defaults;
        for (int i = 0; i < 5 && i < c.fields; ++i) expected.points_eq[i] = fallback.points_eq[i];
        if (c.fields > 5) expected.num_keep_scores = fallback.num_keep_scores;
        for (int i = 0; i < 7 && 6 + i < c.fields; ++i) expected.colors[i] = fallback.colors[i];
        if (c.fields > 13) expected.diag_flg = fallback.diag_flg;
        if (c.fields > 14) expected.datafilepath = fallback.datafilepath;
        ExpectSame(v, expected);
    }
}

TEST(SetupLineReader, KeepsTheBlinkBitAndTheWholeAttribute) {
    const SetupValues v =
        ParseSetupLine("1 2 4 8 16  20  158 30 28 19 112 31 65535  1  ./ x~", SetupValues{});
    EXPECT_EQ(v.colors[0], 0x9E);   // blink on yellow on blue
    EXPECT_EQ(v.colors[6], 0xFFFF);
    // A colour read as a negative number is the same 16 bits, and is written
    // back in a form that reads again.
    const SetupValues neg =
        ParseSetupLine("1 2 4 8 16  20  -1 30 28 19 112 31 49  1  ./ x~", SetupValues{});
    EXPECT_EQ(neg.colors[0], 0xFFFF);
    EXPECT_EQ(ParseSetupLine(FormatSetupLine(neg), SetupValues{}).colors[0], 0xFFFF);
}

TEST(SetupLineReader, HeaderStopsAtTheTildeAndLosesLeadingSpaces) {
    const auto header = [](const std::string& tail) {
        return ParseSetupLine("1 2 4 8 16  20  30 30 28 19 112 31 49  1  ./" + tail,
                              SetupValues{})
            .headerstr;
    };
    EXPECT_EQ(header(" The  Fairlog  ~"), "The  Fairlog  ");
    EXPECT_EQ(header("    \t Leading~"), "Leading");
    EXPECT_EQ(header(" First~Second~"), "First");
    // Without a "~" the header runs to the end of the file.
    EXPECT_EQ(header(" No tilde"), "No tilde");
    EXPECT_EQ(header(" " + std::string(70, 'H') + "~"), std::string(40, 'H'));
    // A NUL ends the text, as it would any string of the program.
    EXPECT_EQ(header(std::string(" Before\0After~", 14)), "Before");
}

TEST(SetupLineReader, DataPathReadsBackslashesAsSlashesAndAlwaysEndsInOne) {
    const auto path = [](const std::string& word) {
        return ParseSetupLine("1 2 4 8 16  20  30 30 28 19 112 31 49  1  " + word + " H~",
                              SetupValues{})
            .datafilepath;
    };
    EXPECT_EQ(path(".\\"), "./");
    EXPECT_EQ(path("C:\\LEAGUE\\"), "C:/LEAGUE/");
    EXPECT_EQ(path("/srv/league"), "/srv/league/");
    EXPECT_EQ(path("./"), "./");
    const std::string longpath = "/" + std::string(80, 'd') + "/";
    const std::string cut = path(longpath);
    EXPECT_EQ(cut.size(), kMaxDataPath);
    EXPECT_EQ(cut, "/" + std::string(58, 'd') + "/");
    // What was cut off the path does not run into the header.
    EXPECT_EQ(ParseSetupLine("1 2 4 8 16  20  30 30 28 19 112 31 49  1  " + longpath + " H~",
                             SetupValues{})
                  .headerstr,
              "H");
}

TEST(SetupPath, FollowsFairdefs) {
    EXPECT_EQ(SetupPathFor(nullptr), "FRLSETUP.DAT");
    EXPECT_EQ(SetupPathFor(""), "FRLSETUP.DAT");
    EXPECT_EQ(SetupPathFor("/srv/league"), "/srv/league/FRLSETUP.DAT");
}

}  // namespace
