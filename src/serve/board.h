// The live board: the standings site's pages (publish::BuildSite, as the
// league's files stand) served with tonight's cards from phones marked
// provisional, each page refreshing itself every minute. Pure: the league,
// the site and the inbox are given.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/phone_cards.h"
#include "publish/pages.h"
#include "publish/site_dir.h"

namespace serve {

// One page the server answers with, and the Content-Security-Policy that lets
// its own inline scripts run and nothing else.
struct Page {
    std::string bytes;
    std::string policy;
};
using Pages = std::unordered_map<std::string, std::shared_ptr<const Page>>;

// The policy for a page: nothing from anywhere but the page itself, its
// inline styles, and each inline <script> it holds allowed by its hash.
std::string PolicyFor(std::string_view html);

// The site's pages as the server keeps them, by path ("index.html",
// "players/7.html"): each with the minute's refresh added to its head.
Pages SitePages(const std::vector<publish::SiteFile>& site);

// A player's page with his waiting cards, kept from one board to the next
// while the same posts wait (a night of many posts makes the board again
// often; each time only the index and the pages of players with a new post
// are made). Good for one `site`: emptied when the site is made again.
struct BoardCache {
    std::unordered_map<std::string, std::pair<std::string, std::shared_ptr<const Page>>> players;
};

// The pages with `tonight` (the inbox's cards of `date`) on them: the index
// and each player's page with a card waiting get the section of cards posted
// tonight, marked provisional until the secretary approves them; the other
// pages are shared with `site` as they are.
Pages BoardPages(const Pages& site, const publish::LeagueRecords& league, const phone::Inbox& tonight,
                 const std::string& date, BoardCache* cache = nullptr);

// The section itself ("" when no card waits): a table of the waiting cards,
// each player once (where his posts differ, the first and a note).
std::string ProvisionalSection(const publish::LeagueRecords& league, const std::vector<phone::Waiting>& waiting,
                               const std::string& date, const std::string& root);

}  // namespace serve
