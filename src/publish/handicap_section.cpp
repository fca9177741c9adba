/*
 * Reads the members' handicap entries and turns such records into HTML: a ranking of the members,
 * and one player's table of cards. Both builders look a player up through entries_of and return an
 * empty string while handicaps are off. A player's last entry stands for his present index and
 * score count, so the order of the entries matters. Cells are built by td and its wrappers, which
 * keep the text shown apart from the value the page script sorts by.
 */
#include "publish/handicap_section.h"

#include <algorithm>

#include "data/handicap/basis.h"
#include "data/handicap/explain.h"
#include "data/handicap/numbers.h"
#include "data/handicap/player_record.h"
#include "data/score_line.h"
#include "publish/html.h"

namespace publish {

namespace {

// Joins the names while they are still in code page 437, then converts and escapes the whole once;
// without a first name there is no comma.
std::string player_name(const member_rec& m) {
    const std::string_view first = field_text(m.first_name);
    std::string name(field_text(m.last_name));
    if (!first.empty()) name += ", " + std::string(first);
    return Name(name);
}

// The id is the table's id and the key, such as handicaps-index; the page script finds a heading
// by it when the page's address asks for a sort.
std::string th(const std::string& table, const char* key, const char* label, bool numeric) {
    return "<th id=\"" + table + "-" + key + "\" scope=\"col\"" + (numeric ? " class=\"num\"" : "") + ">" + label +
           "</th>";
}

// html goes in as it is, so callers escape it first, while sort is escaped here. An empty sort
// leaves out data-v, and the script then sorts by the cell's text.
std::string td(const std::string& html, const std::string& sort = {}, bool numeric = false) {
    std::string s = "<td";
    if (numeric) s += " class=\"num\"";
    if (!sort.empty()) s += " data-v=\"" + Escape(sort) + "\"";
    return s + ">" + html + "</td>";
}

std::string num(long long v, const std::string& shown) { return td(shown, std::to_string(v), true); }

// An index as it sorts (by its value in tenths) and shows (+1.2 for a plus index).
std::string index_cell(const std::optional<int>& v) {
    // 99999 puts players without an index last in ascending order and keeps the column all
    // numbers, which the script needs to compare it by value.
    if (!v) return td("--", "99999", true);
    return td(handicap::index_text(*v), std::to_string(*v), true);
}

// Null means that handicaps are off or the number has no record; an empty list means a known
// player without entries. The pointer looks into league, so it must not outlive it.
const std::vector<handicap::Entry>* entries_of(const LeagueRecords& league, std::int32_t clock) {
    if (!league.handicaps) return nullptr;
    const auto found = league.handicaps->by_player.find(clock);
    return found == league.handicaps->by_player.end() ? nullptr : &found->second;
}

}  // namespace

std::optional<HandicapRecords> ReadHandicapRecords(const std::string& datadir, const std::vector<member_rec>& members) {
    const handicap::LeagueHandicaps h = handicap::read_league_handicaps(datadir);
    if (!h.rules.on) return std::nullopt;
    HandicapRecords r;
    r.rules = h.rules;
    if (h.basis) r.turned_on = h.basis->stamp;
    // A clock number held by two members is read once. The count test stands before emplace
    // because emplace's arguments, and so the read, would be evaluated even for a duplicate.
    for (const member_rec& m : members)
        if (!r.by_player.count(m.clocknum))
            r.by_player.emplace(m.clocknum, handicap::read_player_entries(datadir, m.clocknum, h.basis));
    return r;
}

std::string HandicapRanking(const LeagueRecords& league) {
    if (!league.handicaps) return {};
    struct Row {
        const member_rec* m;
        std::optional<int> index;
        int scores;
    };
    std::vector<Row> rows;
    for (const member_rec& m : league.members) {
        const auto* e = entries_of(league, m.clocknum);
        // Every member gets a row: without entries he stands there with no index and 0 scores.
        Row r{&m, std::nullopt, 0};
        if (e && !e->empty()) {
            r.index = e->back().index10;
            r.scores = e->back().record;
        }
        rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Settles the pairs where just one has an index, so *b.index below is read only when both
        // do. Two without one compare equal, and the stable sort leaves them in member order.
        if (a.index.has_value() != b.index.has_value()) return a.index.has_value();
        return a.index && *a.index < *b.index;
    });
    const std::string id = "handicaps";
    std::string html = "<h2 id=\"handicap-index\">Handicap Index (league, nine holes)</h2>\n";
    html += "<div class=\"table-wrap\"><table class=\"sortable\" id=\"" + id + "\"><thead><tr>" +
            th(id, "rank", "#", true) + th(id, "name", "Name", false) + th(id, "id", "I.D.", true) +
            th(id, "index", "Index", true) + th(id, "scores", "Scores", true) + "</tr></thead>\n<tbody>\n";
    long long place = 0;
    for (const Row& r : rows) {
        // Counts rows, so players with equal indexes still get successive places.
        ++place;
        html += "<tr>" + num(place, std::to_string(place)) + td("<a href=\"" + Escape(PlayerPage(r.m->clocknum)) + "\">" +
                                                                  player_name(*r.m) + "</a>") +
                num(r.m->clocknum, std::to_string(r.m->clocknum)) + index_cell(r.index) + num(r.scores, std::to_string(r.scores)) +
                "</tr>\n";
    }
    html += "</tbody></table></div>\n";
    html += "<p class=\"note\">Worked out by the league from its nine-hole cards in the form of the World Handicap "
            "System; a plus index shows as +1.2, -- is no index yet (fewer than 3 scores).</p>\n";
    return html;
}

std::string HandicapRecordSection(const LeagueRecords& league, const member_rec& player) {
    const auto* entries = entries_of(league, player.clocknum);
    // Only a missing record drops the section; an empty one still gives the headings, with "none
    // yet" and 0 scores.
    if (!entries) return {};
    const std::vector<handicap::Entry>& e = *entries;
    std::string html = "<h2 id=\"handicap-record\">Handicap record</h2>\n<p id=\"handicap-index\">Handicap index (league, nine holes): ";
    html += !e.empty() && e.back().index10 ? handicap::index_text(*e.back().index10) : std::string("none yet");
    const int scores = e.empty() ? 0 : e.back().record;
    html += ", " + std::to_string(scores) + (scores == 1 ? " score" : " scores") + " on record.</p>\n";
    // Holds positions in e, which is why the loop looks for k in it.
    const std::vector<std::size_t> used = handicap::used_now(e);
    const std::string id = "handicap";
    html += "<div class=\"table-wrap\"><table class=\"sortable\" id=\"" + id + "\"><thead><tr>" + th(id, "n", "#", true) +
            th(id, "date", "Date", false) + th(id, "course", "Course", false) + th(id, "strokes", "Strokes", true) +
            th(id, "hcp", "Hcp", true) + th(id, "net", "Net", true) + th(id, "adj", "Adj", true) +
            th(id, "rating", "Rating", true) + th(id, "slope", "Slope", true) + th(id, "diff", "Diff", true) +
            th(id, "index", "Index after", true) + th(id, "why", "Why", false) + "</tr></thead>\n<tbody>\n";
    for (std::size_t k = 0; k < e.size(); ++k) {
        const handicap::Entry& x = e[k];
        const bool is_used = std::find(used.begin(), used.end(), k) != used.end();
        std::string why = Escape(handicap::change_text(e, k));
        if (x.kind == 'R') why += " <span class=\"note\">(worked out when handicaps were turned on)</span>";
        // The date shows as stored but sorts by IsoDate's form and the time, since month-first
        // text would group cards by month. Net is gross less playing handicap, say 45 - 6 = 39,
        // and both cells show -- without one. The star of a used card is in the shown text only;
        // its sort value stays the plain tenths.
        html += "<tr>" + num(static_cast<long long>(k + 1), std::to_string(k + 1)) +
                td(Escape(x.date), IsoDate(x.date) + " " + x.time) + td(Name(x.course)) + num(x.gross, std::to_string(x.gross)) +
                (x.playing_hcp ? num(*x.playing_hcp, handicap::strokes_text(*x.playing_hcp)) : td("--", "", true)) +
                (x.playing_hcp ? num(x.gross - *x.playing_hcp, std::to_string(x.gross - *x.playing_hcp)) : td("--", "", true)) +
                num(x.adjusted, std::to_string(x.adjusted)) + td(handicap::tenths_text(x.rating10), std::to_string(x.rating10), true) +
                num(x.slope, std::to_string(x.slope)) +
                (x.diff10 ? td(handicap::tenths_text(*x.diff10) + (is_used ? "*" : ""), std::to_string(*x.diff10), true)
                          : td("--", "", true)) +
                index_cell(x.index10) + td(why) + "</tr>\n";
    }
    html += "</tbody></table></div>\n<p class=\"note\">* used in the index now. Hcp: playing handicap (the course "
            "handicap times the allowance of " +
            std::to_string(league.handicaps->rules.allowance) +
            "%). Adj: adjusted gross, each hole at most net double bogey. Diff: (113 / slope) x (Adj - rating).</p>\n";
    return html;
}

}  // namespace publish
