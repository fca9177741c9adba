// The published site in a real browser: headless Chromium opens the pages
// from disk, with no network, and the DOM it built and the pixels it drew are
// looked at. The tables must have every row, a click on a header (made by the
// page's own script from "#sort=" in the URL) must sort them, and a player's
// chart must be there and drawn. Skipped, saying so, only when Chromium is
// not installed or cannot start on this machine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_image.h"
#include "run_publish.h"
#include "site_league.h"
#include "site_reader.h"
#include "support/devtools.h"

namespace {

namespace fs = std::filesystem;
using publish_test::Outcome;
using publish_test::Column;
using publish_test::Rows;
using publish_test::TableRows;
using publish_test::Text;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Browser : public ::testing::Test {
protected:
    void SetUp() override {
        chromium_ = devtools::FindChromium();
        if (chromium_.empty()) GTEST_SKIP() << "skipped: chromium is not installed (Debian package chromium)";
        // A page of our own first: when even that cannot be shown, the browser
        // cannot run here, which is not the site's fault.
        const fs::path probe = league_.scratch() / "probe.html";
        std::ofstream(probe) << "<!DOCTYPE html><p id=probe>ok</p>";
        const Outcome run = browse({"--dump-dom"}, probe);
        fs::remove(probe);
        if (run.out.find("<p id=\"probe\">ok</p>") == std::string::npos)
            GTEST_SKIP() << "skipped: chromium cannot run here (status " << run.status << "): "
                         << run.err.substr(0, 600);
        const Outcome published = publish_test::RunPublish({site().string()}, league_.scratch(),
                                                           league_.setup_dir().string());
        ASSERT_EQ(published.status, 0) << published.err;
    }

    fs::path site() const { return league_.scratch() / "site"; }

    // The browser on `page` (a file, with an optional "#..." after it), with
    // a profile of its own and nothing that goes to the network.
    Outcome browse(std::vector<std::string> flags, const fs::path& page, const std::string& fragment = "") {
        return devtools::RunHeadless(chromium_, flags, "file://" + page.string() + fragment, league_.scratch());
    }

    std::string dom(const std::string& page, const std::string& fragment = "") {
        const Outcome run = browse({"--dump-dom"}, site() / page, fragment);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    publish_test::Image screenshot(const std::string& page, const char* size) {
        const fs::path png = league_.scratch() / "shot.png";
        const Outcome run = browse({"--screenshot=" + png.string(), std::string("--window-size=") + size}, site() / page);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string bytes = slurp(png);
        fs::remove(png);
        EXPECT_GT(bytes.size(), 10000u) << "a screenshot this small is blank";
        std::string error;
        auto image = publish_test::DecodePng(bytes, error);
        EXPECT_TRUE(image) << error;
        return image ? *image : publish_test::Image{};
    }

    std::string chromium_;
    publish_test::SiteLeague league_;
};

TEST_F(Browser, TheIndexShowsEveryRowAndIsDrawn) {
    const std::string index = dom("index.html");
    const std::string file = slurp(site() / "index.html");
    struct Table {
        const char* id;
        std::size_t rows;
    };
    for (const Table& t : {Table{"points", 16}, Table{"average", 16}, Table{"courses", 3}, Table{"teams", 4}}) {
        SCOPED_TRACE(t.id);
        const Rows shown = TableRows(index, t.id);
        EXPECT_EQ(shown.size(), t.rows);
        // The browser read the rows the file holds, cell for cell, in the file's order.
        const Rows written = TableRows(file, t.id);
        ASSERT_EQ(shown.size(), written.size());
        for (std::size_t r = 0; r < shown.size(); ++r) {
            ASSERT_EQ(shown[r].size(), written[r].size());
            for (std::size_t c = 0; c < shown[r].size(); ++c) EXPECT_EQ(Text(shown[r][c]), Text(written[r][c]));
        }
    }
    // The script ran: each header is a button, its arrow hidden from screen readers.
    EXPECT_NE(index.find("<th id=\"points-name\" scope=\"col\"><button type=\"button\">Name<span class=\"arrow\" "
                         "aria-hidden=\"true\"></span></button></th>"),
              std::string::npos);

    const publish_test::Image shot = screenshot("index.html", "1024,1400");
    EXPECT_EQ(shot.width, 1024u);
    EXPECT_LT(publish_test::CommonestColourShare(shot), 0.97) << "the page is (nearly) one colour";
    // The headings' green rule and the table bands are drawn.
    EXPECT_GT(publish_test::PixelsNear(shot, 0x1f6f3f, 24), 500u);
    EXPECT_GT(publish_test::PixelsNear(shot, 0xeef4ee, 4), 2000u);
}

TEST_F(Browser, AClickOnAHeaderSortsAndASecondReverses) {
    // Averages as numbers: a text sort would put +10.33 before +2.00.
    const std::string by_avg = dom("index.html", "#sort=points-avg");
    EXPECT_EQ(publish_test::AttributeOf(by_avg, "points-avg", "aria-sort"), "ascending");
    std::vector<std::string> shown = Column(TableRows(by_avg, "points"), 4);
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown.back(), "No rounds yet") << "a player without rounds goes last";
    std::vector<double> avgs;
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) avgs.push_back(std::strtod(shown[i].c_str(), nullptr));
    EXPECT_TRUE(std::is_sorted(avgs.begin(), avgs.end()));
    EXPECT_EQ(avgs.front(), -1.25);
    EXPECT_EQ(avgs.back(), 12.0);

    const std::string by_id = dom("index.html", "#sort=average-id,average-id");
    EXPECT_EQ(publish_test::AttributeOf(by_id, "average-id", "aria-sort"), "descending");
    EXPECT_EQ(Column(TableRows(by_id, "average"), 2),
              std::vector<std::string>({"1001", "300", "88", "77", "64", "50", "45", "40", "31", "19", "12", "9", "8",
                                        "7", "5", "2"}));

    const std::string by_course = dom("index.html", "#sort=courses-course");
    EXPECT_EQ(Column(TableRows(by_course, "courses"), 1),
              std::vector<std::string>({"Lakeside", "Pine Valley East", "St. Andrew's Nine"}));

    // A player's cards by points, most first; equal points keep their order.
    const std::string cards = dom("players/7.html", "#sort=cards-points,cards-points");
    std::vector<long long> points;
    for (const std::string& v : Column(TableRows(cards, "cards"), 6)) points.push_back(std::stoll(v));
    ASSERT_EQ(points.size(), 6u);
    EXPECT_TRUE(std::is_sorted(points.rbegin(), points.rend()));
}

TEST_F(Browser, APlayersChartHasAPointPerCardAndIsDrawn) {
    const std::size_t cards = league_.cards(7).size();
    const std::string page = dom("players/7.html");
    EXPECT_EQ(TableRows(page, "cards").size(), cards);
    EXPECT_EQ(publish_test::Count(page, "<circle class=\"card-strokes\""), cards);
    EXPECT_EQ(publish_test::Count(page, "<circle class=\"card-points\""), cards);

    // Both series are on the screen in their own colours (used nowhere else).
    const publish_test::Image shot = screenshot("players/7.html", "800,1000");
    EXPECT_LT(publish_test::CommonestColourShare(shot), 0.97);
    EXPECT_GT(publish_test::PixelsNear(shot, 0xb3452c, 30), 60u) << "strokes relative to par not drawn";
    EXPECT_GT(publish_test::PixelsNear(shot, 0x2f6db5, 30), 60u) << "points not drawn";
}

}  // namespace
