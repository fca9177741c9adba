#include "publish/season_pages.h"

#include <algorithm>

#include "data/clock_index.h"
#include "data/reports/card_points.h"
#include "data/reports/season_text.h"
#include "data/season/night_cards.h"
#include "data/season/skins.h"
#include "publish/html.h"
#include "publish/page_assets.h"

namespace publish {

namespace {

using season::NightState;

// A whole page; `root` leads from it to the site's top ("" or "../").
std::string page(const std::string& title, const std::string& root, const std::string& body) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"generator\" content=\"fairlog-publish\">\n<title>" +
        title + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
    html += "<nav><a href=\"" + root + "index.html\">Standings</a><a href=\"" + root +
            "schedule.html\">Schedule</a><a href=\"" + root + "teams.html\">Team Standings</a></nav>\n";
    html += body;
    html += "<script>" + std::string(kScript) + "</script>\n</body>\n</html>\n";
    return html;
}

struct Cell {
    std::string html;
    bool numeric = false;
    std::string sort = {};
};

Cell text(std::string html) { return Cell{std::move(html), false}; }
Cell number(long long v) { return Cell{std::to_string(v), true}; }
Cell signed_number(long long v) { return Cell{Signed(v), true, std::to_string(v)}; }

std::string table(const std::string& id, const std::vector<std::pair<const char*, bool>>& columns,
                  const std::vector<std::vector<Cell>>& rows) {
    std::string html = "<div class=\"table-wrap\"><table class=\"sortable\" id=\"" + id + "\"><thead><tr>";
    int n = 0;
    for (const auto& [label, numeric] : columns)
        html += "<th id=\"" + id + "-" + std::to_string(n++) + "\" scope=\"col\"" + (numeric ? " class=\"num\"" : "") +
                ">" + label + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const auto& row : rows) {
        html += "<tr>";
        for (const Cell& c : row) {
            html += "<td";
            if (c.numeric) html += " class=\"num\"";
            if (!c.sort.empty()) html += " data-v=\"" + Escape(c.sort) + "\"";
            html += ">" + c.html + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</tbody></table></div>\n";
}

std::string link(const std::string& href, const std::string& html) {
    return "<a href=\"" + Escape(href) + "\">" + html + "</a>";
}

std::string player_name(const member_rec& m) {
    const std::string_view first = field_text(m.first_name);
    std::string name(field_text(m.last_name));
    if (!first.empty()) name += ", " + std::string(first);
    return Name(name);
}

std::string who(const member_rec* p, std::int32_t clock, const std::string& root) {
    if (p == nullptr) return "player #" + std::to_string(clock);
    return link(root + PlayerPage(p->clocknum), player_name(*p));
}

std::string date_words(const season::Date& d) {
    return std::string(season::weekday_name(season::weekday(d))) + " " + season::card_text(d);
}

std::string matches_text(const season::Night& night) {
    std::string out;
    for (const season::Pairing& m : night.matches) {
        if (!out.empty()) out += ", ";
        out += "Team " + std::to_string(m.first) + " v Team " + std::to_string(m.second);
    }
    return out;
}

// Everything the pages are made from.
struct Season {
    const LeagueRecords& league;
    const season::SeasonRead& read;
    season::CardsByPlayer cards;
    std::vector<season::NightResult> nights;
    const season::NightResult* last = nullptr;

    Season(const LeagueRecords& l, const season::SeasonRead& r)
        : league(l), read(r),
          cards(season::cards_of_players(l.cards, season::night_players(l.teams, r.data.absences))) {}
    season::NightContext context() const {
        return {league.members, league.teams, read.data, cards, league.points_eq};
    }
    std::string as_of() const {
        return last ? "<p class=\"note\" id=\"as-of\">As of week " + std::to_string(last->night->week) + ", " +
                          date_words(last->night->date) + ".</p>\n"
                    : std::string("<p class=\"note\" id=\"as-of\">No night has been played yet.</p>\n");
    }
};

std::string standings_table(const std::string& id, const std::vector<season::Standing>& rows, const std::string& root) {
    std::vector<std::vector<Cell>> cells;
    long long place = 0;
    for (const season::Standing& s : rows)
        cells.push_back({number(++place), text("Team " + std::to_string(s.team)), number(s.played), number(s.won),
                         number(s.tied), number(s.lost), number(s.match_points), signed_number(s.relative)});
    (void)root;
    return table(id, {{"#", true}, {"Team", false}, {"Played", true}, {"Won", true}, {"Tied", true}, {"Lost", true},
                      {"Match Points", true}, {"Relative Points", true}},
                 cells);
}

std::string settings_note(const season::NightSettings& s) {
    return "<p class=\"note\">" + std::to_string(s.win) + " match points a win, " + std::to_string(s.tie) +
           " a tie. A player's relative points are his card's points less his points to shoot for; an absence "
           "without a substitute counts " + Escape(season::absent_rule_text(s)) + ".</p>\n";
}

// ---- the schedule ---------------------------------------------------------------------------

std::string schedule_page(const Season& s) {
    std::vector<std::vector<Cell>> rows;
    for (const season::NightResult& r : s.nights) {
        const season::Night& n = *r.night;
        std::string state = n.state == NightState::Play ? (r.played ? "played" : "to come") : season::state_word(n.state);
        const std::string date = Escape(date_words(n.date));
        rows.push_back({number(n.week),
                        Cell{r.played ? link(NightPage(n.date), date) : date, false, season::iso_text(n.date)},
                        text(Escape(matches_text(n))), text(n.bye ? "Team " + std::to_string(n.bye) : ""),
                        text(Escape(state))});
    }
    std::string body = "<h1>" + Name(s.league.header) + " - Schedule</h1>\n" + s.as_of();
    body += table("schedule", {{"Week", true}, {"Date", false}, {"Matches", false}, {"Bye", false}, {"Night", false}},
                  rows);
    return page(Name(s.league.header) + " - Schedule", "", body);
}

// ---- the team standings ---------------------------------------------------------------------

std::string teams_page(const Season& s) {
    std::vector<season::NightResult> counted;
    for (const season::NightResult& r : s.nights)
        if (s.last && !(s.last->night->date < r.night->date)) counted.push_back(r);
    std::string body = "<h1>" + Name(s.league.header) + " - Team Standings</h1>\n" + s.as_of();
    body += standings_table("standings", season::standings(counted, s.read.data.schedule, s.read.data.settings), "");
    std::vector<std::vector<Cell>> weeks;
    for (const season::NightResult& r : counted) {
        const season::Night& n = *r.night;
        const Cell date{r.played ? link(NightPage(n.date), Escape(date_words(n.date))) : Escape(date_words(n.date)),
                        false, season::iso_text(n.date)};
        if (n.state != NightState::Play || !r.played) {
            weeks.push_back({number(n.week), date, text(Escape(n.state == NightState::Play ? "no cards"
                                                                                           : season::state_word(n.state))),
                             text(""), text(""), text("")});
            continue;
        }
        for (const season::MatchResult& m : r.matches)
            weeks.push_back({number(n.week), date,
                             text("Team " + std::to_string(m.sides[0].team) + " v Team " + std::to_string(m.sides[1].team)),
                             signed_number(m.sides[0].total), signed_number(m.sides[1].total),
                             text(m.winner ? "Team " + std::to_string(m.winner) : std::string("tied"))});
    }
    body += "<h2 id=\"week-by-week\">Week by Week</h2>\n";
    body += table("weeks", {{"Week", true}, {"Date", false}, {"Match", false}, {"First", true}, {"Second", true},
                            {"Winner", false}},
                  weeks);
    body += settings_note(s.read.data.settings);
    return page(Name(s.league.header) + " - Team Standings", "", body);
}

// ---- a night --------------------------------------------------------------------------------

std::string entry_note(const season::TeamEntry& e) {
    switch (e.kind) {
    case season::EntryKind::Card: return "";
    case season::EntryKind::NoCard: return "no card (absent value)";
    case season::EntryKind::Absent: return "absent (absent value)";
    case season::EntryKind::Sub: return "absent; substitute";
    case season::EntryKind::SubNoCard: return "absent; substitute without a card (absent value)";
    }
    return "";
}

std::string night_page(const Season& s, std::size_t index) {
    const season::NightResult& r = s.nights[index];
    const season::Night& n = *r.night;
    const season::NightContext context = s.context();
    std::string body = "<h1>" + Name(s.league.header) + " - Week " + std::to_string(n.week) + "</h1>\n";
    body += "<p class=\"note\">" + Escape(date_words(n.date)) + ".</p>\n" + s.as_of();
    // The nights played before and after.
    std::string around;
    for (std::size_t i = index; i-- > 0;)
        if (s.nights[i].played) {
            around += link("../" + NightPage(s.nights[i].night->date), "Previous night");
            break;
        }
    for (std::size_t i = index + 1; i < s.nights.size(); ++i)
        if (s.nights[i].played) {
            around += link("../" + NightPage(s.nights[i].night->date), "Next night");
            break;
        }
    if (!around.empty()) body += "<nav>" + around + "</nav>\n";

    // Every card of the night.
    std::vector<std::vector<Cell>> card_rows;
    for (const season::DatedCard& c : context.cards_on(n.date)) {
        const reports::CardTotals t = reports::card_totals(*c.card, s.league.points_eq);
        const int shoot = season::shoot_on(context, *c.player, n.date);
        card_rows.push_back({text(who(c.player, c.player->clocknum, "../")), number(c.player->clocknum),
                             text(Name(c.card->course_name)), number(t.totscore), number(t.pointtot), number(shoot),
                             signed_number(t.pointtot - shoot)});
    }
    body += "<h2 id=\"cards\">Cards of the Night</h2>\n";
    body += table("cards", {{"Player", false}, {"I.D.", true}, {"Course", false}, {"Strokes", true}, {"Points", true},
                            {"Shoot For", true}, {"Relative", true}},
                  card_rows);

    body += "<h2 id=\"matches\">Matches</h2>\n";
    int m_no = 0;
    for (const season::MatchResult& m : r.matches) {
        ++m_no;
        body += "<h3>Team " + std::to_string(m.sides[0].team) + " v Team " + std::to_string(m.sides[1].team) + ": " +
                (m.winner ? "Team " + std::to_string(m.winner) + " wins" : std::string("tied")) + "</h3>\n";
        std::vector<std::vector<Cell>> rows;
        for (const season::TeamScore& side : m.sides) {
            for (const season::TeamEntry& e : side.entries) {
                std::string name = who(e.player, e.clocknum, "../");
                if (e.sub != 0) name += " (sub " + who(e.sub_player, e.sub, "../") + ")";
                rows.push_back({text("Team " + std::to_string(side.team)), text(name),
                                e.card ? number(e.points) : text(""), e.card ? number(e.shoot) : text(""),
                                signed_number(e.relative), text(Escape(entry_note(e)))});
            }
            rows.push_back({text("Team " + std::to_string(side.team)), text("<strong>Total</strong>"), text(""),
                            text(""), signed_number(side.total), text("")});
        }
        body += table("match-" + std::to_string(m_no),
                      {{"Team", false}, {"Player", false}, {"Points", true}, {"Shoot For", true}, {"Relative", true},
                       {"", false}},
                      rows);
    }
    if (n.bye != 0) body += "<p>Team " + std::to_string(n.bye) + " has the bye.</p>\n";

    if (const course_rec* course = season::main_course(context, s.league.courses, n.date)) {
        const long long carried = season::carried_into(context, s.league.courses, n);
        const season::NightSkins skins = season::night_skins(season::skin_cards(context, n.date, *course), *course,
                                                             carried, s.read.data.settings.skins_carry);
        body += "<h2 id=\"skins\">Skins on " + Name(field_text(course->course_name)) + "</h2>\n";
        if (carried > 0) body += "<p>Carried in: " + std::to_string(carried) + ".</p>\n";
        std::vector<std::vector<Cell>> holes;
        for (const season::HoleSkin& h : skins.holes)
            holes.push_back({number(h.hole), number(course->pars[h.hole]), h.at_low ? number(h.low) : text("-"),
                             number(h.at_low), h.winner ? number(h.value) : text(""),
                             text(h.winner ? who(h.winner, h.winner->clocknum, "../")
                                           : "carried: " + std::to_string(h.carried))});
        body += table("skins", {{"Hole", true}, {"Par", true}, {"Low", true}, {"At Low", true}, {"Skins", true},
                                {"Won By", false}},
                      holes);
        if (skins.left_over > 0)
            body += std::string("<p>") + (skins.split ? "Split among those tied on the ninth: " : "Carried to the next night: ") +
                    std::to_string(skins.left_over) + ".</p>\n";
    }

    std::vector<season::NightResult> through(s.nights.begin(), s.nights.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    body += "<h2 id=\"standings-after\">Standings After Week " + std::to_string(n.week) + "</h2>\n";
    body += standings_table("standings", season::standings(through, s.read.data.schedule, s.read.data.settings), "../");
    return page(Name(s.league.header) + " - Week " + std::to_string(n.week), "../", body);
}

}  // namespace

std::string NightPage(const season::Date& date) { return "nights/" + season::iso_text(date) + ".html"; }

void AddSeasonPages(std::vector<SiteFile>& site, const LeagueRecords& league, const season::SeasonRead& read) {
    if (!read.has_schedule) return;
    Season s(league, read);
    s.nights = season::work_out_through(s.context(), season::Date{9999, 12, 31});
    s.last = season::last_played(s.nights);
    site.push_back({"schedule.html", schedule_page(s)});
    site.push_back({"teams.html", teams_page(s)});
    for (std::size_t i = 0; i < s.nights.size(); ++i)
        if (s.nights[i].played) site.push_back({NightPage(s.nights[i].night->date), night_page(s, i)});
    // The index links to them, under its title.
    for (SiteFile& f : site) {
        if (f.path != "index.html") continue;
        const std::string links = "<p class=\"season-links\"><a href=\"schedule.html\">Schedule</a> &middot; "
                                  "<a href=\"teams.html\">Team Standings</a>" +
                                  (s.last ? " &middot; <a href=\"" + NightPage(s.last->night->date) +
                                                "\">The last night played</a>"
                                          : std::string()) +
                                  "</p>\n";
        const std::size_t at = f.bytes.find("</h1>\n");
        f.bytes.insert(at == std::string::npos ? f.bytes.find("<body>\n") + 7 : at + 6, links);
    }
}

}  // namespace publish
