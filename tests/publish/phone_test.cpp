// The published site on a phone, in headless Chromium driven over the
// DevTools protocol (support/devtools.h): at 390 x 844 the columns that matter (to par,
// points) are in view without scrolling sideways, dates stay on one line and
// the chart's text stays legible; screen readers get the sort buttons by
// their words alone, the sorted column marked, one main landmark and the
// chart told in words; the search box finds players with nothing but the
// site's own files. Skipped, saying so, only when Chromium is not installed
// or cannot start here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/devtools.h"
#include "data/file_names.h"
#include "run_publish.h"
#include "site_league.h"

namespace {

namespace fs = std::filesystem;
using devtools::Chromium;
using devtools::Json;

class Phone : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = devtools::FindChromium();
        if (path.empty()) GTEST_SKIP() << "skipped: chromium is not installed (Debian package chromium)";
        const auto& m = league_.members();
        league_.data().write(kPairingHistoryName, "12-25-2026 1 " + std::to_string(m[0].clocknum) + " " +
                                                      std::to_string(m[1].clocknum) + "\r\n");
        const auto published = publish_test::RunPublish({site().string()}, league_.scratch(), league_.setup_dir().string());
        ASSERT_EQ(published.status, 0) << published.err;
        browser_ = std::make_unique<Chromium>(path);
        if (!browser_->ok()) GTEST_SKIP() << "skipped: chromium cannot run here: " << browser_->error();
    }
    fs::path site() const { return league_.scratch() / "site"; }
    void open(const std::string& page) {
        ASSERT_TRUE(browser_->open("file://" + (site() / page).string(), 390, 844)) << page << ": " << browser_->error();
    }
    Json eval(const std::string& js) {
        const auto v = browser_->eval(js);
        EXPECT_TRUE(v) << js << ": " << browser_->error();
        return v ? *v : Json{};
    }

    publish_test::SiteLeague league_;
    std::unique_ptr<Chromium> browser_;
};

// Where the headers with these ids are, against the window: [left, right, shown].
constexpr const char* kPlaces = R"JS(ids.map(function (id) {
    var e = document.getElementById(id), r = e.getBoundingClientRect();
    return [r.left, r.right, r.width > 0 && getComputedStyle(e).display !== "none"];
  }))JS";

TEST_F(Phone, TheColumnsThatMatterAreInViewAndDatesStayOnOneLine) {
    struct Page {
        const char* path;
        std::vector<std::string> ids;   // headers that must be in view
        const char* table;
    };
    const Page pages[] = {
        {"index.html", {"points-rank", "points-name", "points-points", "points-avg"}, "points"},
        {"index.html", {"average-name", "average-avg", "average-points"}, "average"},
        {"players/64.html", {"cards-date", "cards-course", "cards-vspar", "cards-points"}, "cards"},
        {"courses/3.html", {"cards-date", "cards-player", "cards-vspar", "cards-points"}, "cards"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.path);
        open(p.path);
        EXPECT_EQ(eval("window.innerWidth").number, 390);
        std::string ids = "[";
        for (const std::string& id : p.ids) ids += (ids.size() > 1 ? "," : "") + devtools::JsonString(id);
        const Json places = eval("(function (ids) { return " + std::string(kPlaces) + "; })(" + ids + "])");
        ASSERT_EQ(places.array.size(), p.ids.size());
        for (std::size_t i = 0; i < p.ids.size(); ++i) {
            EXPECT_TRUE(places[i][2].boolean) << p.ids[i] << " is not shown";
            EXPECT_GE(places[i][0].number, 0) << p.ids[i];
            EXPECT_LE(places[i][1].number, 390) << p.ids[i] << " is off the screen";
        }
        // The table needs no sideways scrolling, and the page none either.
        EXPECT_TRUE(eval("(function () { var w = document.getElementById('" + std::string(p.table) +
                         "').parentNode; return w.scrollWidth <= w.clientWidth + 1; })()")
                        .boolean);
        EXPECT_LE(eval("document.documentElement.scrollWidth").number, 390);
        // Every date on one line.
        const Json lines = eval(R"JS(Array.prototype.map.call(document.querySelectorAll("td.date"), function (td) {
            var r = document.createRange(); r.selectNodeContents(td); return r.getClientRects().length; }))JS");
        for (const Json& n : lines.array) EXPECT_EQ(n.number, 1);
    }
    // The index's dates are in its tables' cells only on other pages; one page's must be there.
    open("players/64.html");
    EXPECT_EQ(eval("document.querySelectorAll('td.date').length").number, 4);
}

TEST_F(Phone, TheChartsTextStaysLegible) {
    open("players/7.html");
    const Json heights = eval(R"JS(Array.prototype.map.call(document.querySelectorAll(".chart text"),
        function (t) { return t.getBoundingClientRect().height; }))JS");
    ASSERT_GE(heights.array.size(), 4u);
    for (const Json& h : heights.array) EXPECT_GE(h.number, 11) << "chart text drawn too small to read";
}

TEST_F(Phone, ScreenReadersGetTheSortButtonsByTheirWordsAndTheChartInWords) {
    open("index.html");
    // The sorted column is marked from the start; a click moves the mark.
    EXPECT_EQ(eval("document.getElementById('points-rank').getAttribute('aria-sort')").str(), "ascending");
    const auto tree = browser_->accessibility_tree();
    ASSERT_FALSE(tree.empty()) << browser_->error();
    std::vector<std::string> buttons;
    std::size_t mains = 0;
    for (const auto& node : tree) {
        if (node.role == "button") buttons.push_back(node.name);
        if (node.role == "main") ++mains;
        for (const char* arrow : {"\u2195", "\u25B2", "\u25BC"})
            EXPECT_EQ(node.name.find(arrow), std::string::npos) << node.role << " \"" << node.name << "\"";
    }
    EXPECT_EQ(mains, 1u);
    // The points ranking's headers, the minor ones hidden on a phone.
    ASSERT_GE(buttons.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(buttons.begin(), buttons.begin() + 4),
              std::vector<std::string>({"#", "Name", "Points to shoot for", "Avg"}));
    eval("(function () { document.querySelector('#points-avg button').click(); return true; })()");
    EXPECT_EQ(eval("document.getElementById('points-avg').getAttribute('aria-sort')").str(), "ascending");
    EXPECT_EQ(eval("document.getElementById('points-rank').getAttribute('aria-sort')").kind, Json::Kind::Null);

    open("players/7.html");
    bool chart = false;
    for (const auto& node : browser_->accessibility_tree())
        if (node.role == "image" || node.role == "img")
            chart = chart || node.name == "Strokes relative to par and points, card by card: 6 cards, from +3 to +6 to par";
    EXPECT_TRUE(chart);
}

TEST_F(Phone, TheSearchBoxFindsPlayersOffline) {
    open("index.html");
    EXPECT_FALSE(eval("document.querySelector('form.find').hidden").boolean);
    struct Case {
        const char* typed;
        std::vector<std::string> found;   // "text -> href"
    };
    const Case cases[] = {
        {"muller", {"M\u00fcller, J\u00fcrgen (9) -> players/9.html"}},
        {"O'", {"O'Brien, Pat (1001) -> players/1001.html", "O'Neil, Ren\u00e9e (64) -> players/64.html"}},
        {"300", {"Smith, Adam (300) -> players/300.html"}},
        {"nobody", {"No player found -> "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Json found = eval(R"JS(new Promise(function (done) {
            var input = document.getElementById("find");
            input.value = )JS" + devtools::JsonString(c.typed) + R"JS(;
            input.dispatchEvent(new Event("input"));
            var tries = 0;
            (function look() {
              var items = document.querySelectorAll("#found li");
              if (items.length > 0 || ++tries > 100) {
                done(Array.prototype.map.call(items, function (li) {
                  var a = li.querySelector("a");
                  return li.textContent + " -> " + (a ? a.getAttribute("href") : "");
                }));
              } else setTimeout(look, 20);
            })();
          }))JS");
        std::vector<std::string> shown;
        for (const Json& s : found.array) shown.push_back(s.str());
        EXPECT_EQ(shown, c.found);
    }
}

}  // namespace
