// What every page of the site is made of: its frame (head, the site's
// navigation, the <main> landmark, the standings line, the shared style sheet
// and script), its sortable tables a row at a time, the pager of a table
// split over pages, and the league's words as the pages write them. A new
// page is a small builder on these. Pure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"
#include "publish/page_sink.h"

namespace publish {

// The site's shared files, at its top.
inline constexpr const char* kStyleFile = "site.css";
inline constexpr const char* kScriptFile = "site.js";
inline constexpr const char* kPlayerListFile = "players.js";   // the search box's list of every player

// Rows a page of a long table holds: a page a browser opens, sorts and
// searches at once on a phone.
inline constexpr std::size_t kRowsPerPage = 500;

// What every page's frame needs to know of the site.
struct SiteFacts {
    std::string header;          // the league's name, escaped
    std::string standings;       // "Standings after 06-17-2026", or that there are no cards yet
    bool pairings = false;       // a Latest Pairings page is there
    bool season = false;         // the league nights' pages are there (publish/season_pages.h)
};

// The frame: `root` leads from the page to the site's top ("" or "../");
// `on_index` makes the navigation's links point inside the page.
void PageHead(PageSink& out, const SiteFacts& site, const std::string& title, const std::string& root, bool on_index);
void PageFoot(PageSink& out, const std::string& root);
// The page's heading and, under it, how far the standings go.
void PageTitle(PageSink& out, const SiteFacts& site, const std::string& h1);

// A column of a table. `minor` columns give way on a phone's narrow screen,
// so that the ones that matter stay in view; `date` cells never break.
struct Column {
    const char* key;     // the header's id is "<table>-<key>"
    const char* label;
    bool numeric = false;
    bool minor = false;
    bool date = false;
};

// A cell: its text (already escaped) and, when it sorts by something else, that.
struct Cell {
    std::string html;
    std::string sort;    // data-v; empty for none
};

Cell TextCell(std::string html);
Cell NumberCell(long long v, std::string shown);
Cell NumberCell(long long v);
Cell DecimalCell(double v, int places, bool sign);

// A table is its head, a row at a time, and its foot. `sorted` is the column
// the rows come sorted by (ascending), or -1; its header says so (aria-sort).
void TableHead(PageSink& out, const std::string& id, const std::vector<Column>& columns, const std::string& caption,
               int sorted);
void TableRow(PageSink& out, const std::vector<Column>& columns, const std::vector<Cell>& row);
void TableFoot(PageSink& out);

// The links between the pages of a table split over `pages` pages, this one
// `page` (from 1); `href(n)` is page n's address from this one. Nothing for
// a table on one page.
template <class Href>
std::string Pager(const std::string& label, std::size_t page, std::size_t pages, Href href);

// ---- the league's words ------------------------------------------------------------------

// "Last, First", or the last name alone, as escaped UTF-8.
std::string PlayerName(const member_rec& m);
std::string Link(const std::string& href, const std::string& html);
// A player's average as the pages show it: "+2.50", or "No rounds yet".
std::string AverageText(const member_rec& m);
// "T2" for a place shared with the row before or after, "2" otherwise.
std::string Place(std::size_t place, bool shared);
std::string Plural(std::size_t n, const char* one, const char* many);

// ---- template definition ---------------------------------------------------------------------
template <class Href>
std::string Pager(const std::string& label, std::size_t page, std::size_t pages, Href href) {
    if (pages < 2) return {};
    std::string html = "<nav class=\"pager\" aria-label=\"" + label + "\">Page";
    for (std::size_t n = 1; n <= pages; ++n) {
        html += ' ';
        if (n == page) {
            html += "<span aria-current=\"page\">" + std::to_string(n) + "</span>";
        } else {
            html += Link(href(n), std::to_string(n));
        }
    }
    return html + " of " + std::to_string(pages) + "</nav>\n";
}

}  // namespace publish
