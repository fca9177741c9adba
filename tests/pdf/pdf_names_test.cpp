// The pure parts of PDF printing: which paper, what the printer variable
// names, and what each report's file is called.
#include <gtest/gtest.h>

#include <string>

#include "kit/paper_size.h"
#include "kit/pdf_names.h"
#include "kit/printer.h"

namespace {

// Each row gives the variable's text and the text of the system's paper file. The variable wins
// when it names an offered paper, whatever its case or surrounding blanks. Otherwise the file
// decides, and A4 is left when neither gives an offered name.
TEST(PdfPaper, FairpaperThenTheSystemsPaperThenA4) {
    const std::string letter_file = "letter\n";
    const std::string a4_file = "# libpaper's default\n  a4  \n";
    const std::string legal_file = "legal\n";
    const std::string empty_file;
    struct Case {
        const char* fairpaper;
        // A pointer, so that null (no file at all) and an empty file are separate cases.
        const std::string* papersize;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "a4"},
        {"letter", nullptr, "letter"},
        {"LETTER", &a4_file, "letter"},
        {" A4 ", &letter_file, "a4"},
        {nullptr, &letter_file, "letter"},
        {"", &letter_file, "letter"},         // set but empty: the system's
        {"legal", &letter_file, "letter"},    // a paper not offered: the system's
        {"tabloid", nullptr, "a4"},
        {nullptr, &a4_file, "a4"},            // the comment line is skipped
        {nullptr, &legal_file, "a4"},
        {nullptr, &empty_file, "a4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pdf::ChoosePaper(c.fairpaper, c.papersize).name, c.expected)
            << (c.fairpaper ? c.fairpaper : "(unset)") << " / " << (c.papersize ? *c.papersize : "(no file)");
    }
    // Sizes are whole points, 72 to the inch: A4's 210 x 297 mm is 595.3 x 841.9, rounded to 595 x
    // 842, and Letter's 8.5 x 11 inches is exactly 612 x 792.
    EXPECT_EQ(pdf::A4(), (pdf::Paper{"a4", 595, 842}));
    EXPECT_EQ(pdf::Letter(), (pdf::Paper{"letter", 612, 792}));
}

// The pdf: mark counts only at the very start or right after the bar, and .pdf only at the end of
// a name, in either case.
TEST(PdfTarget, FairprnNamesAPdfDirectoryFileOrCommand) {
    using Kind = printer::Target::Kind;
    struct Case {
        const char* fairprn;
        Kind kind;
        // What is left once the bar and the pdf: mark are taken off; blanks inside and a closing
        // slash stay.
        const char* where;
        // Checked apart from the kind, since files and commands occur both with and without PDF.
        bool pdf;
    };
    const Case cases[] = {
        {"pdf:/srv/reports", Kind::Directory, "/srv/reports", true},
        {"pdf:reports dir/", Kind::Directory, "reports dir/", true},
        {"pdf:", Kind::Directory, "/srv/league/", true},   // the data directory
        {"/tmp/week.pdf", Kind::File, "/tmp/week.pdf", true},
        {"WEEK.PDF", Kind::File, "WEEK.PDF", true},
        {"|pdf:lp -d office", Kind::Command, "lp -d office", true},
        {"|pdf:cat > out.pdf", Kind::Command, "cat > out.pdf", true},
        // Everything else prints the text as it always has.
        {"/tmp/week.pdf.txt", Kind::File, "/tmp/week.pdf.txt", false},
        {"/tmp/pdf", Kind::File, "/tmp/pdf", false},
        {"|lp -d pdf:office", Kind::Command, "lp -d pdf:office", false},
        {"|lp", Kind::Command, "lp", false},
        {nullptr, Kind::File, "/srv/league/FAIRLOG.PRN", false},
    };
    for (const Case& c : cases) {
        // The second argument is the data directory, used when the variable is unset or names no
        // directory after pdf:.
        const printer::Target t = printer::TargetFor(c.fairprn, "/srv/league/");
        EXPECT_EQ(t.kind, c.kind) << (c.fairprn ? c.fairprn : "(unset)");
        EXPECT_EQ(t.where, c.where) << (c.fairprn ? c.fairprn : "(unset)");
        EXPECT_EQ(t.pdf, c.pdf) << (c.fairprn ? c.fairprn : "(unset)");
    }
}

TEST(PdfFileName, DateTimeAndTitleNumberedFromTheSecond) {
    std::tm when{};
    // tm counts years from 1900 and months from 0, so month 4 comes out as 05.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 4;
    when.tm_hour = 9;
    when.tm_min = 2;
    EXPECT_EQ(pdf::ReportFileName(when, "Points Ranking"), "2026-05-04 09-02 Points Ranking.pdf");
    // Number 1 equals no number; a suffix starts at 2 and is not padded.
    EXPECT_EQ(pdf::ReportFileName(when, "Points Ranking", 1), "2026-05-04 09-02 Points Ranking.pdf");
    EXPECT_EQ(pdf::ReportFileName(when, "Points Ranking", 2), "2026-05-04 09-02 Points Ranking 2.pdf");
    EXPECT_EQ(pdf::ReportFileName(when, "Points Ranking", 10), "2026-05-04 09-02 Points Ranking 10.pdf");
    // Whatever the title holds, the name stays one file in the directory.
    struct Case {
        const char* title;
        // Separators and control characters become a blank, outer dots and blanks go, and a title
        // with nothing left becomes Report.
        const char* safe;
    };
    const Case cases[] = {
        {"Team Scores", "Team Scores"},
        {"", "Report"},
        {"../../etc/passwd", "etc passwd"},
        {"..", "Report"},
        {"a/b\nc\x7f", "a b c"},
        {"  Roster  ", "Roster"},
        {"Sch\xC3\xA4" "fer", "Sch\xC3\xA4" "fer"},
    };
    for (const Case& c : cases) EXPECT_EQ(pdf::SafeTitle(c.title), c.safe) << c.title;
    // The limit counts bytes, not characters: 150 are cut to 100.
    EXPECT_EQ(pdf::SafeTitle(std::string(150, 'x')).size(), 100u);
    // A cut through a two-byte character drops the whole character.
    EXPECT_EQ(pdf::SafeTitle(std::string(99, 'x') + "\xC3\xA4" + "y"), std::string(99, 'x'));
}

}  // namespace
