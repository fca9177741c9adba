// The help-file compiler: what it writes reads back as its source said, byte
// for byte in the file's layout, and a bad source is refused naming the line.
#include "help_compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/help_file.h"

namespace {

using namespace std::string_literals;

// Compiles one source in memory. The default name is what the expected messages below begin with,
// as in "a.help:3:".
helpc::Result compile(const std::string& text, const std::string& name = "a.help") {
    return helpc::compile({helpc::SourceFile{name, text}});
}

TEST(HelpCompiler, WritesTheExactLayout) {
    auto r = compile("@category 7 Add A Player\nHi {add a player}\n");
    // The text after << is evaluated only when the check fails, so errors[0] is not touched while
    // the list is empty.
    ASSERT_TRUE(r.ok()) << r.errors[0];
    std::string name = "Add A Player";
    // The name field is 30 bytes wide: 12 characters here, then 18 NULs.
    name.resize(30, '\0');
    // An index record is 2 bytes of number, 30 of name and 4 of position, low byte first. The mark
    // takes 4 bytes and two records take 72, the second being the all-FF one that ends the index,
    // so the text starts at 4 + 72 = 76. The s suffix is needed because a plain literal would be
    // cut at its first NUL. A reference's braces become carets, and its name keeps the case typed
    // in the source.
    const std::string expected = "*I\r\n"s +
                                 "\x07\x00"s + name + "\x4C\x00\x00\x00"s +   // text at 76
                                 "\xFF\xFF"s + std::string(30, '\0') + "\xFF\xFF\xFF\xFF"s +
                                 "Hi ^add a player^\r\n*E\r\n";
    EXPECT_EQ(r.bytes, expected);
}

TEST(HelpCompiler, RoundTripGivesEveryCategoryPageByPage) {
    // Puts the source rules together: an @# line is dropped, doubled braces show as one, @@ starts
    // a row with a plain @, and blank lines at the end of a page and blanks at the end of a row
    // vanish, while leading blanks stay.
    const std::string source =
        "@# The test league's help\n"
        "@category 5 Scores\n"
        "Enter a card here. Points come from the {Points Table}.\n"
        "A caret ^ and braces {{like this}} show as typed.\n"
        "\n"
        "@page\n"
        "  Second page, indented.\n"
        "@@ starts with an at sign\n"
        "\n\n"
        "@category 201 points table\n"
        "Bogey 1, Par 2.   \n"
        "@page\n"
        "Back to {SCORES}.\n";
    auto r = compile(source);
    ASSERT_TRUE(r.ok()) << r.errors[0];

    auto index = help::read_index(r.bytes);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].number, 5);
    EXPECT_EQ(index[1].name, "points table");

    auto scores = help::read_pages(r.bytes, help::find_category(r.bytes, 5)->position);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].rows,
              (std::vector<std::string>{"Enter a card here. Points come from the Points Table.",
                                        "A caret ^ and braces {like this} show as typed."}));
    ASSERT_EQ(scores[0].refs.size(), 1u);
    // Columns count from 0 in the row as shown, without the caret that opens the reference in the
    // file: "Enter a card here. " is 19 characters and "Points come from the " is 21, so the name
    // starts at 40.
    EXPECT_EQ(scores[0].refs[0].col, 40);
    EXPECT_TRUE(help::find_category(r.bytes, scores[0].refs[0].name));
    EXPECT_EQ(scores[1].rows,
              (std::vector<std::string>{"  Second page, indented.", "@ starts with an at sign"}));

    // The source writes this name in small letters; lookup by name ignores case, and so does the
    // reference {SCORES} checked below.
    auto table = help::read_pages(r.bytes, help::find_category(r.bytes, "POINTS TABLE")->position);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].rows, std::vector<std::string>{"Bogey 1, Par 2."});
    ASSERT_EQ(table[1].refs.size(), 1u);
    EXPECT_EQ(help::find_category(r.bytes, table[1].refs[0].name)->number, 5);
}

TEST(HelpCompiler, SourcesAreReadInTheOrderGivenAndMayReferToEachOther) {
    // {One} is used before the file that defines it has been read, so references can be settled
    // only after all sources are in. The second file also shows that a blank line before the first
    // @category and a CR LF line end are accepted.
    auto r = helpc::compile({{"one.help", "@category 2 Two\nSee {One}.\n"},
                             {"two.help", "\n@category 1 One\nSee {two}.\r\n"}});
    ASSERT_TRUE(r.ok()) << r.errors[0];
    auto index = help::read_index(r.bytes);
    ASSERT_EQ(index.size(), 2u);
    // The index keeps source order and is not sorted by number: 2 comes before 1.
    EXPECT_EQ(index[0].number, 2);
    EXPECT_EQ(index[1].number, 1);
}

// A reference's closing caret must not meet another caret; anything else may
// touch a reference on either side and still read back as written.
TEST(HelpCompiler, CaretsAndBracesBesideAReferenceReadBack) {
    // In "{{{One}-}}" the first two braces show one brace and the third opens the reference; the
    // hyphen keeps its closing brace apart from the doubled one after it. The last caret has a
    // blank before it, since one straight after a reference is refused.
    auto r = compile("@category 1 One\n^{One}x {{{One}-}} {One} ^\n");
    ASSERT_TRUE(r.ok()) << r.errors[0];
    auto pages = help::read_pages(r.bytes, help::find_category(r.bytes, 1)->position);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].rows, std::vector<std::string>{"^Onex {One-} One ^"});
    ASSERT_EQ(pages[0].refs.size(), 3u);
    for (const help::CrossRef& ref : pages[0].refs) EXPECT_EQ(ref.name, "One");
    // In the row as shown, "^Onex {One-} One ^", the three names start at columns 1, 7 and 13;
    // literal carets and braces count as one column each.
    EXPECT_EQ(pages[0].refs[0].col, 1);
    EXPECT_EQ(pages[0].refs[1].col, 7);
    EXPECT_EQ(pages[0].refs[2].col, 13);
}

TEST(HelpCompiler, AFullPageFits) {
    std::string page;
    // Both limits are met exactly: 17 rows of 62 columns, filled with 'a' to 'q', so the last row
    // shows whether anything was cut.
    for (int i = 0; i < 17; ++i) page += std::string(62, 'a' + static_cast<char>(i)) + "\n";
    // The three blank lines would make 20 rows if they counted; blank lines at the end of a page
    // do not add to its height.
    auto r = compile("@category 1 Full\n" + page + "\n\n\n@page\n" + page);
    ASSERT_TRUE(r.ok()) << r.errors[0];
    auto pages = help::read_pages(r.bytes, help::find_category(r.bytes, 1)->position);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].rows.size(), 17u);
    EXPECT_EQ(pages[1].rows[16], std::string(62, 'q'));
}

TEST(HelpCompiler, RefusesBadSourcesNamingTheLine) {
    std::string tall = "@category 1 Tall\n";
    for (int i = 0; i < 17; ++i) tall += "row\n";
    tall += "\nrow 18\nrow 19\n";
    struct Case {
        std::string source;
        std::string error;   // the first message, in full
    };
    const Case cases[] = {
        {"@category 1 One\nx\n@category 1 Two\ny\n",
         "a.help:3: category number 1 already used at a.help:1"},
        {"@category 1 Scores\nx\n@category 2 SCORES\ny\n",
         "a.help:3: category name 'SCORES' already used at a.help:1"},
        {"@category 1 Wide\n" + std::string(63, 'w') + "\n",
         "a.help:2: row is 63 columns wide; the help window shows 62"},
        {"@category 1 Wide\n" + std::string(59, 'w') + "{Wide}\n",
         "a.help:2: row is 63 columns wide; the help window shows 62"},
        {tall, "a.help:20: page is taller than 17 rows; start a new one with @page"},
        {"@category 1 Up\n" + std::string(40, '^') + "\n",
         "a.help:2: row takes 80 bytes in the help file with its carets and references; "
         "a line holds 77"},
        {"@category 1 One\nSee {Two}.\n", "a.help:2: cross-reference to unknown category 'Two'"},
        {"@category 1 One\nSee {One.\n", "a.help:2: cross-reference not closed with '}' on its line"},
        {"@category 1 One\nSee One}.\n", "a.help:2: '}' without its '{' (write }} to show a brace)"},
        {"@category 1 One\nSee {}.\n", "a.help:2: empty cross-reference {}"},
        {"hello\n@category 1 One\nx\n", "a.help:1: text before the first @category"},
        {"@category 1 One\n@pages\nx\n",
         "a.help:2: unknown directive '@pages' (use @category, @page, @# or @@)"},
        {"@category One\nx\n", "a.help:1: @category needs a number, then a name"},
        {"@category 40000 Big\nx\n", "a.help:1: category number must be from 1 to 32767"},
        {"@category 0 Zero\nx\n", "a.help:1: category number must be from 1 to 32767"},
        {"@category 3\nx\n", "a.help:1: @category needs a name after its number"},
        {"@category 3 " + std::string(30, 'n') + "\nx\n",
         "a.help:1: category name is longer than 29 characters"},
        {"@category 1 One\n\tindented\n", "a.help:2: tab character: use spaces"},
        {"@category 1 One\ncaf\xC3\xA9\n", "a.help:2: character 0xC3 is not plain ASCII text"},
        {"@category 1 One\n\n@category 2 Two\nx\n", "a.help:1: category 'One' has no text"},
        {"@category 1 One\nx\n@page\n", "a.help:1: category 'One' ends with an empty page"},
        {"@category 1 One\nx\n@page\n\n@page\ny\n",
         "a.help:5: empty page: it has no text before this @page"},
        {"@category 1 One\n*p\n", "a.help:2: a row reading '*p' would be taken for a mark"},
        {"@category 1 One\nSee {One}^ here.\n",
         "a.help:2: '^' straight after a cross-reference would be read as part of it; "
         "put a space between"},
        {"@category 1 One\nx\nSee {One}{One}.\n",
         "a.help:3: two cross-references with nothing between them would be read as one; "
         "put a space between"},
        {"@page\n", "a.help:1: @page before the first @category"},
        {"", "a.help:0: no @category found"},
    };
    for (const Case& c : cases) {
        auto r = compile(c.source);
        // A refused source must give no bytes at all, not the part that was good.
        EXPECT_TRUE(r.bytes.empty()) << c.error;
        // This check has to stop the test, since front() on an empty list is undefined. Only the
        // first message is compared; a case may produce more.
        ASSERT_FALSE(r.errors.empty()) << c.error;
        EXPECT_EQ(r.errors.front(), c.error);
    }
}

TEST(HelpCompiler, ReportsEveryErrorAndNamesTheFile) {
    auto r = helpc::compile({{"good.help", "@category 1 One\nSee {Nowhere}.\n"},
                             {"bad.help", "@category 1 Two\n" + std::string(70, 'x') + "\n"}});
    ASSERT_EQ(r.errors.size(), 3u);
    // Messages come in the order the checks find them, not by file or line: the wide row first,
    // then the number used in both files, and last the reference, which needs the names from all
    // sources.
    EXPECT_EQ(r.errors[0], "bad.help:2: row is 70 columns wide; the help window shows 62");
    EXPECT_EQ(r.errors[1], "bad.help:1: category number 1 already used at good.help:1");
    EXPECT_EQ(r.errors[2], "good.help:2: cross-reference to unknown category 'Nowhere'");
}

TEST(HelpCompiler, EmbeddedSourceHoldsTheBytes) {
    // The byte 0xff must come out as two hex digits; taken as a negative char and widened, it
    // would print as a longer number. The size counts all five bytes.
    std::string src = helpc::embed_source("*I\r\n\xff"s);
    EXPECT_NE(src.find("0x2a,0x49,0x0d,0x0a,0xff,"), std::string::npos);
    EXPECT_NE(src.find("help_file_size = 5;"), std::string::npos);
}

}  // namespace
