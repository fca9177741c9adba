/*
 * Builds the pages the server answers with: the site's files with a refresh in their heads and,
 * laid over them, tonight's waiting cards on the index and the players' pages. SitePages makes the
 * base set; BoardPages copies that map, which copies pointers and not pages, and replaces the
 * entries that need a section. A page is not changed once make_page has built it, so several maps
 * can share it. Its policy is computed from its final bytes, so text must be inserted before
 * make_page is called.
 */
#include "serve/board.h"

#include <algorithm>

#include "data/points.h"
#include "publish/html.h"
#include "serve/sha256.h"

namespace serve {

namespace {

// The icon is an empty data: address, so the browser has none to fetch; the policy's img-src
// allows it.
constexpr std::string_view kRefresh =
    "<meta http-equiv=\"refresh\" content=\"60\">\n<link rel=\"icon\" href=\"data:,\">\n"
    "<style>.provisional{background:#fff6db}.tag{display:inline-block;padding:0 .4em;border-radius:.3em;"
    "background:#8a5a00;color:#fff;font-size:.8em;font-weight:600;text-transform:uppercase;"
    "letter-spacing:.03em}</style>\n";

// `extra` put just before the head's end (or at the top when there is none).
std::string with_head(std::string_view page, std::string_view extra) {
    // Standing last in the head, the added styles win over equally specific ones before them.
    const std::size_t at = page.find("</head>");
    std::string out;
    out.reserve(page.size() + extra.size());
    if (at == std::string_view::npos) return std::string(extra) + std::string(page);
    out.append(page.substr(0, at)).append(extra).append(page.substr(at));
    return out;
}

// `section` after the page's first heading (or at the top of its body).
std::string with_section(std::string_view page, std::string_view section) {
    // The steps of 5 and 6 are the lengths of the two tags searched for. A newline after the
    // heading is passed over too, so the section starts on its own line.
    std::size_t at = page.find("</h1>");
    if (at != std::string_view::npos) {
        at += 5;
        if (at < page.size() && page[at] == '\n') ++at;
    } else if ((at = page.find("<body>")) != std::string_view::npos) {
        at += 6;
    } else {
        at = 0;
    }
    std::string out;
    out.reserve(page.size() + section.size());
    out.append(page.substr(0, at)).append(section).append(page.substr(at));
    return out;
}

// The policy has to be computed before the bytes are moved away.
std::shared_ptr<const Page> make_page(std::string bytes) {
    auto page = std::make_shared<Page>();
    page->policy = PolicyFor(bytes);
    page->bytes = std::move(bytes);
    return page;
}

// Null when nobody has the number. The pointer leads into league.members and lasts only as long as
// that list is left alone.
const member_rec* member_of(const publish::LeagueRecords& league, std::int32_t clock) {
    for (const member_rec& m : league.members)
        if (m.clocknum == clock) return &m;
    return nullptr;
}

// A posted card names its course by text, so the search compares names; null when no course has
// that name now.
const course_rec* course_of(const publish::LeagueRecords& league, const std::string& name) {
    for (const course_rec& c : league.courses)
        if (field_text(c.course_name) == name) return &c;
    return nullptr;
}

std::string name_html(const member_rec& m) {
    std::string name(field_text(m.last_name));
    if (const std::string_view first = field_text(m.first_name); !first.empty()) name += ", " + std::string(first);
    return publish::Name(name);
}

}  // namespace

// A page with two inline scripts gets two hashes after 'self' in script-src. A script that is
// never closed ends the search and gets none.
std::string PolicyFor(std::string_view html) {
    std::string scripts;
    for (std::size_t at = html.find("<script>"); at != std::string_view::npos; at = html.find("<script>", at)) {
        // Steps past the opening tag, since the browser hashes exactly the text between the tags;
        // one byte more or less and the script would not run.
        at += 8;
        const std::size_t end = html.find("</script>", at);
        if (end == std::string_view::npos) break;
        scripts += " 'sha256-" + Sha256Base64(html.substr(at, end - at)) + "'";
        at = end;
    }
    // The site's own style sheet and script (site.css, site.js) are the
    // server's; an inline script only by its hash.
    return "default-src 'none'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; script-src 'self'" + scripts +
           "; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
}

Pages SitePages(const std::vector<publish::SiteFile>& site) {
    Pages pages;
    for (const publish::SiteFile& f : site) pages.emplace(f.path, make_page(with_head(f.bytes, kRefresh)));
    return pages;
}

std::string ProvisionalSection(const publish::LeagueRecords& league, const std::vector<phone::Waiting>& waiting,
                               const std::string& date, const std::string& root) {
    if (waiting.empty()) return {};
    std::string html = "<section id=\"tonight\" class=\"provisional\"><h2>Tonight's cards <span class=\"tag\">"
                       "provisional</span></h2>\n<p class=\"note\">Posted from phones on " +
                       publish::Escape(date) +
                       "; each is provisional until the secretary approves it.</p>\n"
                       "<div class=\"table-wrap\"><table id=\"provisional\"><thead><tr><th>Player</th><th>Course</th>"
                       "<th class=\"num\">Strokes</th><th class=\"num\">To Par</th><th class=\"num\">Points</th>"
                       "<th>Posted</th><th>Status</th></tr></thead>\n<tbody>\n";
    for (const phone::Waiting& w : waiting) {
        // The first post stands for the player. The list of posts must not be empty, as front()
        // does not check.
        const phone::PostedCard& card = w.posts.front()->card;
        const member_rec* m = member_of(league, w.player);
        const course_rec* c = course_of(league, card.course);
        int strokes = 0;
        // Summed apart from ScoreCard, so the strokes show even when the course is not found; par
        // and points then stay blank.
        for (int s : card.strokes) strokes += s;
        std::string par = "", points = "";
        if (c) {
            int pars[9];
            // The course record counts its holes from 1, the scoring array from 0.
            for (int h = 0; h < 9; ++h) pars[h] = c->pars[h + 1];
            const CardSums sums = ScoreCard(league.points_eq, pars, card.strokes);
            par = publish::Signed(sums.totscore - sums.partot);
            points = std::to_string(sums.pointtot);
        }
        // `root` leads from the page to the site's top: empty for the index, "../" for a player's
        // page one folder down.
        const std::string who = m ? "<a href=\"" + root + publish::Escape(publish::PlayerPage(w.player)) + "\">" +
                                        name_html(*m) + "</a>"
                                  : "player #" + std::to_string(w.player);
        html += "<tr class=\"provisional\"><td>" + who + "</td><td>" + publish::Name(card.course) +
                "</td><td class=\"num\">" + std::to_string(strokes) + "</td><td class=\"num\">" + par +
                "</td><td class=\"num\">" + points + "</td><td>" + publish::Escape(card.time.substr(0, 5)) +
                "</td><td><span class=\"tag\">provisional</span>" +
                (w.agree() ? std::string() : " (its posts differ)") + "</td></tr>\n";
    }
    return html + "</tbody></table></div></section>\n";
}

Pages BoardPages(const Pages& site, const publish::LeagueRecords& league, const phone::Inbox& tonight,
                 const std::string& date, BoardCache* cache) {
    Pages pages = site;
    const std::vector<phone::Waiting> waiting = phone::waiting(tonight);
    BoardCache kept;
    if (!waiting.empty()) {
        if (const auto index = site.find("index.html"); index != site.end())
            pages["index.html"] = make_page(with_section(index->second->bytes, ProvisionalSection(league, waiting, date, "")));
    }
    for (const phone::Waiting& w : waiting) {
        const std::string path = publish::PlayerPage(w.player);
        const auto page = site.find(path);
        // A player without a page of his own still stands in the index's section.
        if (page == site.end()) continue;
        // The key is the date and the ids of all his waiting posts, so a post that comes or goes
        // changes it and the page is made anew.
        std::string key = date;
        for (const phone::InboxCard* post : w.all) key += " " + post->id;
        if (cache) {
            if (const auto was = cache->players.find(path); was != cache->players.end() && was->second.first == key) {
                pages[path] = was->second.second;
                // Only pages used for this board go into `kept`, so those of players with nothing
                // waiting drop out of the cache at the end.
                kept.players.emplace(path, was->second);
                continue;
            }
        }
        pages[path] = make_page(with_section(page->second->bytes, ProvisionalSection(league, {w}, date, "../")));
        kept.players.emplace(path, std::make_pair(std::move(key), pages[path]));
    }
    // Done even when no card waits, which empties the cache.
    if (cache) *cache = std::move(kept);
    return pages;
}

}  // namespace serve
