/*
 * Builds a small league on disk for a test server to run on, and posts cards to it over HTTP. The
 * constructor writes the members, courses and tonight's codes, so a server can be started on the
 * folder straight afterwards. PostCard then goes from page to page, taking the token for each form
 * from the page before it. What the server stored is read back from the inbox folder itself, not
 * asked of the server.
 */
#include "serve_league.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "data/file_names.h"
#include "data/phone_cards.h"
#include "text/command_line.h"

namespace serve_test {

namespace {

// Uses the local time zone, so "tonight" turns over at local midnight. The text is ten characters
// and its end mark, which fits the buffer.
std::string date_of(std::time_t t) {
    std::tm tm {};
    ::localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m-%d-%Y", &tm);
    return buf;
}

}  // namespace

std::string Today() { return date_of(std::time(nullptr)); }
std::string Yesterday() { return date_of(std::time(nullptr) - 24 * 3600); }

ft::LeagueOptions QuietOptions() {
    ft::LeagueOptions o;
    o.setup.diag_flg = 0;
    return o;
}

ServeLeague::ServeLeague(std::string last_name_57)
    : league_({ft::member(14, "Al", "Jones", 1, 1.5f, 18, 4), ft::member(57, "Pat", last_name_57, 1, 2.0f, 16, 3),
               ft::member(101, "John", "Smith", 1, 3.25f, 14, 5), ft::member(230, "Ann", "Zimmer", 0, 0.0f, 0, 0)},
              {ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5}),
               ft::course("South Nine", 36.0f, {5, 4, 4, 3, 4, 4, 5, 3, 4})},
              QuietOptions()) {
    // Read once, so that the lines below share one date even if midnight passes while they are
    // written.
    const std::string today = Today();
    write_codes({{today, "", {}}, {today, kSmithsCode, {101, 57}}, {today, kZimmersCode, {230, 14}}});
}

void ServeLeague::write_codes(const std::vector<entry_codes::Line>& lines) {
    league_.write(kEntryCodesName, entry_codes::format(lines));
}

std::vector<std::string> ServeLeague::inbox() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& e : std::filesystem::directory_iterator(phone::inbox_dir(datadir()), ec))
        names.push_back(e.path().filename().string());
    // A directory is listed in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t ServeLeague::whole_cards() const { return phone::read_inbox(datadir()).cards.size(); }

Posted PostCard(ft::HttpClient& client, const std::string& code, int by, int player, int course,
                const std::array<int, 9>& strokes) {
    Posted p;
    ft::HttpAnswer a = client.get("/enter");
    // The token is taken from `a` before the answer replaces it, so the steps have to run in
    // order. `p` keeps the latest page, whether or not the step worked.
    const auto step = [&](std::vector<std::pair<std::string, std::string>> fields) {
        fields.insert(fields.begin(), {"token", ft::HiddenValue(a.body, "token")});
        a = client.post_form("/enter", ft::FormBody(fields));
        p.status = a.status;
        p.html = a.body;
        return a.status == 200;
    };
    if (a.status != 200) {
        p.status = a.status;
        return p;
    }
    std::vector<std::pair<std::string, std::string>> card = {
        {"code", code}, {"by", std::to_string(by)}, {"player", std::to_string(player)}, {"course", std::to_string(course)}};
    std::vector<std::pair<std::string, std::string>> with_strokes = card;
    for (int h = 0; h < 9; ++h) with_strokes.push_back({"h" + std::to_string(h + 1), std::to_string(strokes[static_cast<std::size_t>(h)])});
    // Takes the fields by value, so with_strokes stays without a step and can serve for both of
    // the last two.
    auto at = [](auto v, const char* s) {
        v.insert(v.begin(), {"step", s});
        return v;
    };
    // Status 200 is not enough, because a refused code is answered with 200 too. The next form's
    // own field shows that the step was accepted, and on a refusal the caller gets the page that
    // says why.
    if (!step({{"step", "code"}, {"code", code}}) || p.html.find("name=\"by\"") == std::string::npos) return p;
    if (!step(at(card, "who")) || p.html.find("name=\"h9\"") == std::string::npos) return p;
    if (!step(at(with_strokes, "strokes")) || p.html.find("value=\"post\"") == std::string::npos) return p;
    step(at(with_strokes, "post"));
    return p;
}

}  // namespace serve_test
