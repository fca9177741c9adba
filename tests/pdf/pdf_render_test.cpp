// Reports the program makes, drawn as PDF and read back with poppler's tools:
// one PDF page per page of the printer stream, the paper asked for, and the
// report's text line for line, CP437 box lines and accented letters included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/pdf_render.h"
#include "pdf_fixture.h"
#include "data/reports/rankings.h"
#include "reports/report_fixtures.h"
#include "data/reports/rosters.h"
#include "support/session.h"

namespace {

using pdftest::Pages;

// A header framed in CP437 double box lines, as a league may set it.
const std::string kBoxedHeader = "\xC9\xCD\xCD\xB9 The Fairlog \xCC\xCD\xCD\xBB";

// The renderer's document written where poppler can read it.
std::filesystem::path Write(const ft::TempDir& dir, const pdf::Rendered& doc) {
    const auto path = dir / "report.pdf";
    ft::write_file(path, doc.pdf);
    return path;
}

// The text read back from the PDF both ways: on the character grid (every
// blank and blank line in place) and as pdftotext -layout lays it out.
Pages GridText(const std::filesystem::path& path, const pdf::Rendered& doc) {
    return pdftest::grid_pages(path, doc.cell_width_pt, doc.line_pitch_pt, pdf::kMarginColumns,
                               pdf::kMarginLines);
}

void ExpectReadsBack(const std::filesystem::path& path, const pdf::Rendered& doc, const Pages& expected) {
    EXPECT_EQ(GridText(path, doc), expected);
    EXPECT_EQ(pdftest::layout_words(path), pdftest::words_of(expected));
}

League RankedLeague(int players) {
    std::vector<member_rec> members;
    for (int i = 0; i < players; ++i) {
        const std::string last = "Player" + std::to_string(i);
        members.push_back(ft::member(1000 + i, "Pat", last.c_str(), static_cast<std::int16_t>(i % 2),
                                           0.5f * static_cast<float>(i % 9),
                                           static_cast<std::int16_t>((i * 7) % 40)));
    }
    return fixtures::league_of(std::move(members));
}

TEST(PdfPages, EachFormFeedEndsAPageAndATrailingOneMakesNoEmptyPage) {
    struct Case {
        std::string stream;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"", {}},
        {"A\r\n", {"A\r\n"}},
        {"A\r\n\f", {"A\r\n"}},
        {"A\fB", {"A", "B"}},
        {"A\fB\f", {"A", "B"}},
        {"A\f\r\n", {"A"}},        // only a line end after the last form feed
        {"A\f  \r\n\r\n", {"A"}},  // only blanks
        {"\f", {""}},              // a form feed alone ejects one blank page
        {"\f\f", {"", ""}},
        {"A\f\fB\f", {"A", "", "B"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (std::string_view p : pdf::SplitPages(c.stream)) got.emplace_back(p);
        EXPECT_EQ(got, c.pages) << testing::PrintToString(c.stream);
    }
}

TEST(PdfRender, ARankingOverTwoPagesComesBackPageForPageAndLineForLine) {
    pdftest::ScopedEnv no_paper("FAIRPAPER", nullptr);
    const League l = RankedLeague(70);   // 54 rows a page: two pages
    const std::string stream = reports::rank_list_text(l, reports::kPointsRanking, kBoxedHeader);
    ASSERT_EQ(stream.back(), '\f');
    const Pages expected = pdftest::stream_pages(stream);
    ASSERT_EQ(expected.size(), 2u);

    for (const auto& [paper, size] : {std::pair{pdf::A4(), "595 x 842"}, std::pair{pdf::Letter(), "612 x 792"}}) {
        ft::TempDir dir;
        const pdf::Rendered doc = pdf::Render(stream, paper, "Points Ranking");
        ASSERT_TRUE(doc.ok);
        EXPECT_EQ(doc.unknown_glyphs, 0);
        const auto path = Write(dir, doc);
        EXPECT_EQ(pdftest::info(path), (pdftest::Info{2, size})) << paper.name;
        SCOPED_TRACE(paper.name);
        ExpectReadsBack(path, doc, expected);
    }
}

TEST(PdfRender, ARosterWithAccentedNamesAndBoxLinesIsDrawnWhole) {
    const League l = fixtures::league_of({
        ft::member(101, "J\x81rgen", "M\x81ller"),      // u-umlaut
        ft::member(102, "In\xA0s", "Pe\xA4" "a"),        // n-tilde, a-acute
        ft::member(103, "Ren\x82", "Fran\x87ois", 0),   // c-cedilla, e-acute
    });
    const std::string stream = reports::roster_text(l, reports::kEveryPlayer, kBoxedHeader);
    ft::TempDir dir;
    const pdf::Rendered doc = pdf::Render(stream, pdf::A4());
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(doc.unknown_glyphs, 0);
    const auto path = Write(dir, doc);
    EXPECT_EQ(pdftest::info(path).pages, 1);
    ExpectReadsBack(path, doc, pdftest::stream_pages(stream));
    const Pages got = GridText(path, doc);
    // Spelled out once, independently of the code page table.
    ASSERT_FALSE(got.empty());
    std::string all;
    for (const std::string& line : got[0]) all += line + "\n";
    EXPECT_NE(all.find("╔══╣ The Fairlog ╠══╗"), std::string::npos) << all;
    EXPECT_NE(all.find("Müller"), std::string::npos);
    EXPECT_NE(all.find("Peña"), std::string::npos);
    EXPECT_NE(all.find("François"), std::string::npos);
}

TEST(PdfRender, EveryCodePageCharacterHasAGlyph) {
    // Every byte but the stream's own controls (LF, CR, FF), 64 to a line.
    std::string stream;
    for (int b = 1; b < 256; ++b) {
        if (b == '\n' || b == '\r' || b == '\f') continue;
        stream += static_cast<char>(b);
        if (stream.size() % 66 == 64) stream += "\r\n";
    }
    stream += "\r\n\f";
    const pdf::Rendered doc = pdf::Render(stream, pdf::A4());
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(doc.pages, 1);
    EXPECT_EQ(doc.unknown_glyphs, 0);
}

TEST(PdfRender, AStreamWithNoPageIsOneBlankPageAndFormFeedsAloneAreBlankPages) {
    ft::TempDir dir;
    const pdf::Rendered none = pdf::Render("", pdf::A4());
    ASSERT_TRUE(none.ok);
    EXPECT_EQ(pdftest::info(Write(dir, none)).pages, 1);
    const pdf::Rendered blanks = pdf::Render("Title\r\n\f\f\f", pdf::Letter());
    ASSERT_TRUE(blanks.ok);
    const auto path = Write(dir, blanks);
    EXPECT_EQ(pdftest::info(path), (pdftest::Info{3, "612 x 792"}));
    ExpectReadsBack(path, blanks, Pages{{"Title"}, {}, {}});
}

TEST(PdfRender, APrintedDateFootsEveryPageWithItsNumberBelowTheReport) {
    constexpr const char* kPrinted = "May 4, 2026 7:32 PM";
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += std::to_string(i % 10) + std::string(118, '-') + "|\r\n";
    struct Case {
        const char* what;
        std::string stream;
        Pages pages;                  // what the stream itself shows
        std::size_t lines, columns;   // the page's grid
    };
    const std::string ranking = reports::rank_list_text(RankedLeague(70), reports::kPointsRanking, "Fairlog");
    const Case cases[] = {
        {"two pages", ranking, pdftest::stream_pages(ranking), 66, 80},
        {"no page at all", "", Pages{{}}, 66, 80},
        {"a page of 100 lines of 120 columns", wide + "\f", pdftest::stream_pages(wide), 100, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempDir dir;
        const pdf::Rendered doc = pdf::Render(c.stream, pdf::A4(), "Report", kPrinted);
        ASSERT_TRUE(doc.ok);
        const auto path = Write(dir, doc);
        ExpectReadsBack(path, doc, pdftest::with_footers(c.pages, kPrinted, c.lines, c.columns));
    }
    // Without a date, no footer: the page is the report's alone.
    ft::TempDir dir;
    const pdf::Rendered bare = pdf::Render(ranking, pdf::A4());
    ExpectReadsBack(Write(dir, bare), bare, pdftest::stream_pages(ranking));
}

TEST(PdfRender, LongerAndWiderPagesStillFitThePaper) {
    // 100 lines of 120 columns: shrunk to fit, nothing cut off.
    std::string stream;
    for (int i = 0; i < 100; ++i) stream += std::to_string(i % 10) + std::string(118, '-') + "|\r\n";
    stream += "\f";
    ft::TempDir dir;
    const pdf::Rendered doc = pdf::Render(stream, pdf::A4());
    const auto path = Write(dir, doc);
    EXPECT_EQ(pdftest::info(path).pages, 1);
    ExpectReadsBack(path, doc, pdftest::stream_pages(stream));
}

}  // namespace
