/*
 * Writes a page's frame and its sortable tables as HTML, a piece at a time, into a PageSink. A
 * page calls PageHead first and PageFoot last, because the foot closes the body and main elements
 * the head opens; TableHead, TableRow and TableFoot belong together in the same way. Titles,
 * captions and cell text go out as they stand, so they must come in already escaped. The cell
 * builders pair the text a reader sees with the value the table sorts by.
 */
#include "publish/page_parts.h"

#include "publish/html.h"

namespace publish {

void PageHead(PageSink& out, const SiteFacts& site, const std::string& title, const std::string& root, bool on_index) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"generator\" content=\"fairlog-publish\">\n<title>"
        << title << "</title>\n<link rel=\"stylesheet\" href=\"" << root << kStyleFile << "\">\n</head>\n<body>\n";
    // On the index the links are bare anchors such as #points-ranking; from a page with root ../
    // the same link is ../index.html#points-ranking.
    const std::string top = on_index ? "" : root + "index.html";
    std::string nav = "<nav class=\"site\" aria-label=\"Site\">";
    if (!on_index) nav += "<a href=\"" + top + "\">Standings</a>";
    nav += "<a href=\"" + top + "#points-ranking\">Points</a><a href=\"" + top +
           "#average-ranking\">Averages</a><a href=\"" + top + "#course-ranking\">Courses</a><a href=\"" + top +
           "#team-totals\">Teams</a>";
    if (site.pairings) nav += "<a href=\"" + root + "pairings.html\">Latest Pairings</a>";
    if (site.season) nav += "<a href=\"" + root + "schedule.html\">Schedule</a><a href=\"" + root + "teams.html\">Team Standings</a>";
    out << nav << "</nav>\n<main>\n";
}

void PageTitle(PageSink& out, const SiteFacts& site, const std::string& h1) {
    out << "<h1>" << h1 << "</h1>\n<p class=\"standings\">" << site.standings << "</p>\n";
}

void PageFoot(PageSink& out, const std::string& root) {
    out << "</main>\n<script src=\"" << root << kScriptFile << "\"></script>\n</body>\n</html>\n";
}

Cell TextCell(std::string html) { return Cell{std::move(html), ""}; }
// The text shown and the number sorted by may differ: a shared second place shows T2 and sorts as
// 2.
Cell NumberCell(long long v, std::string shown) { return Cell{std::move(shown), std::to_string(v)}; }
Cell NumberCell(long long v) { return NumberCell(v, std::to_string(v)); }
// The sort value keeps two more places than the text, so averages that look alike at 2 places can
// still sort apart at 4.
Cell DecimalCell(double v, int places, bool sign) {
    return Cell{Decimals(v, places, sign), Decimals(v, places + 2, false)};
}

namespace {

// The class attribute of a column's cells ("" for none), one of eight.
const std::string& classes(const Column& c) {
    // The order follows the sum in the return below: numeric adds 1, minor 2 and date 4, so a
    // numeric date column takes entry 5. A new flag has to change both.
    static const std::string kinds[8] = {"",
                                         " class=\"num\"",
                                         " class=\"minor\"",
                                         " class=\"num minor\"",
                                         " class=\"date\"",
                                         " class=\"num date\"",
                                         " class=\"minor date\"",
                                         " class=\"num minor date\""};
    return kinds[(c.numeric ? 1 : 0) | (c.minor ? 2 : 0) | (c.date ? 4 : 0)];
}

}  // namespace

void TableHead(PageSink& out, const std::string& id, const std::vector<Column>& columns, const std::string& caption,
               int sorted) {
    std::string html = "<div class=\"table-wrap\"><table class=\"sortable\" id=\"" + id + "\">";
    if (!caption.empty()) html += "<caption class=\"note\">" + caption + "</caption>";
    html += "<thead><tr>";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // For table points and key avg the id is points-avg, which a #sort= link can name. A
        // sorted of -1 matches no column.
        html += "<th id=\"" + id + "-" + c.key + "\" scope=\"col\"" + classes(c) +
                (static_cast<int>(i) == sorted ? " aria-sort=\"ascending\"" : "") + ">" + c.label + "</th>";
    }
    out << html << "</tr></thead>\n<tbody>\n";
}

void TableRow(PageSink& out, const std::vector<Column>& columns, const std::vector<Cell>& row) {
    // Kept from row to row so a long table reuses its memory; without the clear, earlier rows
    // would go out again.
    static thread_local std::string html;
    html.clear();
    html += "<tr>";
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Cell& cell = row[i];
        html += "<td";
        // A row longer than the column list still gets its extra cells, without a class.
        if (i < columns.size()) html += classes(columns[i]);
        if (!cell.sort.empty()) {
            html += " data-v=\"";
            AppendEscaped(html, cell.sort);
            html += '"';
        }
        html += '>';
        html += cell.html;
        html += "</td>";
    }
    html += "</tr>\n";
    out << html;
}

void TableFoot(PageSink& out) { out << "</tbody></table></div>\n"; }

std::string PlayerName(const member_rec& m) {
    const std::string_view first = field_text(m.first_name);
    std::string name(field_text(m.last_name));
    if (!first.empty()) name += ", " + std::string(first);
    return Name(name);
}

std::string Link(const std::string& href, const std::string& html) {
    // Just the address is escaped here; html may hold markup, so its text must come escaped.
    return "<a href=\"" + Escape(href) + "\">" + html + "</a>";
}

std::string AverageText(const member_rec& m) {
    return m.num_of_entrys > 0 ? Decimals(m.avg, 2, true) : "No rounds yet";
}

std::string Place(std::size_t place, bool shared) { return (shared ? "T" : "") + std::to_string(place); }

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace publish
