// The built fairlog-serve on a loopback port the test starts and stops: the
// board, the phone pages over HTTP as a browser without JavaScript uses them,
// and every refusal the safety rules call for.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/file_names.h"
#include "data/phone_cards.h"
#include "serve_league.h"
#include "serve_process.h"
#include "support/session.h"

namespace {

using serve_test::PostCard;
using serve_test::ServeLeague;
using serve_test::ServeProcess;

// 39 strokes, three over North Nine's par of 36.
constexpr std::array<int, 9> kCard = {5, 4, 3, 6, 5, 4, 4, 3, 5};

// The board as it is once the server has looked at the inbox again.
std::string BoardShowing(ft::HttpClient& client, const std::string& path, const std::string& needle, bool shown = true) {
    // Asks every 50 ms for up to ten seconds and returns the last page even when the wait was in
    // vain, so callers still have to check what they get. With `shown` false it waits for the text
    // to disappear.
    std::string body;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10); std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        body = client.get(path).body;
        if ((body.find(needle) != std::string::npos) == shown) break;
    }
    return body;
}

// Gives each test its own league folder and its own server, so cards and counted failures do not
// carry over from one test to the next.
class Server : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.started()) << server_.output(); }
    // Must stay above server_. Members are built in this order and destroyed in reverse, so the
    // folder exists before the server starts and outlasts it.
    ServeLeague league_;
    ServeProcess server_{league_.files().dir()};
};

TEST_F(Server, ACardPostedFromAPhoneShowsOnTheBoardAsProvisionalUntilDecided) {
    ft::HttpClient client(server_.port());
    const ft::HttpAnswer board = client.get("/");
    ASSERT_EQ(board.status, 200);
    EXPECT_NE(board.body.find("Points Ranking"), std::string::npos);
    EXPECT_NE(board.body.find("<meta http-equiv=\"refresh\" content=\"60\">"), std::string::npos);
    EXPECT_EQ(board.body.find("Tonight's cards"), std::string::npos);
    // Kept to be compared after the post: the card must reach the board without the member file
    // changing by a byte.
    const std::string before = league_.files().bytes(kMemberFileName);

    const serve_test::Posted posted = PostCard(client, "k7qhm-3xd9p", 57, 101, 1, kCard);
    ASSERT_EQ(posted.status, 200) << posted.html;
    EXPECT_NE(posted.html.find("Card posted"), std::string::npos) << posted.html;
    EXPECT_NE(posted.html.find("Smith, John: 39 strokes on North Nine, posted by O&#39;Brien, Pat"), std::string::npos);
    // Stops the test here if the card is missing, since cards[0] is read below.
    ASSERT_EQ(league_.whole_cards(), 1u);
    const phone::Inbox inbox = phone::read_inbox(league_.datadir());
    EXPECT_EQ(inbox.cards[0].card.player, 101);
    EXPECT_EQ(inbox.cards[0].card.by, 57);
    EXPECT_EQ(inbox.cards[0].card.date, serve_test::Today());
    EXPECT_EQ(inbox.cards[0].card.address, "127.0.0.1");

    std::string shown = BoardShowing(client, "/", "Tonight's cards");
    // The row is the player's, not the poster's, and links to the player's page. +3 is 39 less the
    // par of 36.
    EXPECT_NE(shown.find("<tr class=\"provisional\"><td><a href=\"players/101.html\">Smith, John</a></td>"
                         "<td>North Nine</td><td class=\"num\">39</td><td class=\"num\">+3</td><td class=\"num\">15</td>"),
              std::string::npos)
        << shown;
    EXPECT_NE(BoardShowing(client, "/players/101.html", "provisional").find("Tonight's cards"), std::string::npos);
    // The server wrote its inbox and nothing else.
    EXPECT_EQ(league_.files().bytes(kMemberFileName), before);
    // The complete list of names, so a temporary or log file left beside the league's own would
    // fail the test as well.
    EXPECT_EQ(league_.files().files(),
              (std::vector<std::string>{kEntryCodesName, kPhoneInboxName, kCourseFileName, kMemberFileName, kSetupFileName}));

    int err = 0;
    // Written to the folder directly, with no request to the server, which has to notice the
    // decision by itself.
    ASSERT_TRUE(phone::write_decision(league_.datadir(), inbox.cards[0].id, {false, "x", "Wrong course"}, err));
    shown = BoardShowing(client, "/", "Tonight's cards", false);
    EXPECT_EQ(shown.find("Tonight's cards"), std::string::npos) << "a decided card is no longer provisional";
}

TEST_F(Server, MoreThanTwentyFailuresFromOneAddressAnswer429) {
    ft::HttpClient client(server_.port());
    // One token serves for all the posts below, because the client keeps the cookie that goes with
    // it.
    const std::string token = ft::HiddenValue(client.get("/enter").body, "token");
    const auto wrong = [&](const std::string& code) {
        return client.post_form("/enter", ft::FormBody({{"token", token}, {"step", "code"}, {"code", code}}));
    };
    // Failure number one. The loop adds nineteen more, which brings the address to twenty, the
    // last number still answered normally.
    const ft::HttpAnswer first = wrong("AAAAA22222");
    for (int i = 2; i <= 20; ++i) {
        // Odd rounds leave the code blank and even ones send a wrong code, for example AAAAA22224
        // in round 4, so both kinds have to count towards the same total.
        const ft::HttpAnswer a = wrong(i % 2 ? "" : "AAAAA2222" + std::to_string(i % 10));
        ASSERT_EQ(a.status, 200) << i;
        ASSERT_EQ(a.body, first.body) << "a wrong code answers exactly as a missing one";
    }
    // The twenty-first failure is itself answered with 429, not just the requests after it.
    EXPECT_EQ(wrong("AAAAA22222").status, 429);
    const ft::HttpAnswer good = wrong(serve_test::kSmithsCode);
    EXPECT_EQ(good.status, 429) << "even the right code, for ten minutes";
    EXPECT_EQ(good.header("retry-after"), "600");
    // The shut-out covers the whole site, so a plain look at the board is refused too.
    EXPECT_EQ(client.get("/").status, 429);
}

TEST_F(Server, BodiesPastEightKiBAreRefusedUnread) {
    ft::HttpClient client(server_.port());
    const std::string token = ft::HiddenValue(client.get("/enter").body, "token");
    // `pad` comes last and is empty, so x's added to the end become its value and the form stays
    // well formed at any length.
    std::string body = ft::FormBody({{"token", token}, {"step", "code"}, {"code", serve_test::kSmithsCode}, {"pad", ""}});
    const std::string at_limit = body + std::string(8192 - body.size(), 'x');
    // Exactly 8192 bytes are still accepted; the next line sends 8193.
    EXPECT_EQ(client.post_form("/enter", at_limit).status, 200);
    EXPECT_EQ(client.post_form("/enter", at_limit + "x").status, 413);
    // Sent in chunks with no length given: cut off all the same.
    std::string chunked = "POST /enter HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n\r\n";
    // 400 is hexadecimal for 1024, so nine chunks carry 9216 bytes. Eight would come to exactly
    // the limit.
    for (int i = 0; i < 9; ++i) chunked += "400\r\n" + std::string(1024, 'x') + "\r\n";
    chunked += "0\r\n\r\n";
    const ft::HttpAnswer a = client.raw(chunked);
    // The server may close the connection while the body is still being sent, in which case the
    // client can end up with no answer, status 0.
    EXPECT_TRUE(a.status == 413 || a.status == 0) << a.status;
    EXPECT_EQ(league_.whole_cards(), 0u);
}

TEST_F(Server, APostFromAnotherSiteIsRefused) {
    ft::HttpClient client(server_.port());
    const std::string token = ft::HiddenValue(client.get("/enter").body, "token");
    const std::string body = ft::FormBody({{"token", token}, {"step", "code"}, {"code", serve_test::kSmithsCode}});
    const std::string type = "Content-Type: application/x-www-form-urlencoded";
    // The form's token is the right one here and in the next request, so it is the header that has
    // to bring the refusal.
    EXPECT_EQ(client.request("POST", "/enter", {type, "Origin: http://evil.example"}, body).status, 403);
    EXPECT_EQ(client.request("POST", "/enter", {type, "Sec-Fetch-Site: cross-site"}, body).status, 403);
    // Its page cannot read the cookie: a post without it, or with another token, is refused.
    EXPECT_EQ(client.request("POST", "/enter", {type, "Cookie: other=1"}, body).status, 403);
    EXPECT_EQ(client.request("POST", "/enter", {type},
                             ft::FormBody({{"token", std::string(32, 'f')}, {"step", "code"}, {"code", serve_test::kSmithsCode}}))
                  .status,
              403);
    // This site's own form goes through.
    EXPECT_EQ(client.post_form("/enter", body).status, 200);
    // A new cookie on every visit would spoil the token in a form that is already open, such as
    // one in a second tab.
    const std::string cookie = client.get("/enter").header("set-cookie");
    EXPECT_TRUE(cookie.empty()) << "the cookie is kept, not made again: " << cookie;
}

TEST_F(Server, APlayerOfAnotherGroupPostsNothing) {
    ft::HttpClient client(server_.port());
    // A player of the other group, with this group's code, and as its poster.
    for (const auto& [by, player] : {std::pair{57, 230}, std::pair{14, 101}}) {
        const serve_test::Posted p = PostCard(client, serve_test::kSmithsCode, by, player, 1, kCard);
        EXPECT_NE(p.html.find("Choose your own name"), std::string::npos) << p.html;
    }
    EXPECT_TRUE(league_.inbox().empty());
}

TEST(ServerCodes, YesterdaysCodeOpensNothing) {
    ServeLeague league;
    // Replaces the codes the constructor wrote, before the server starts. The code and its players
    // are those of the good case, and the date alone differs.
    league.write_codes({{serve_test::Yesterday(), "", {}}, {serve_test::Yesterday(), serve_test::kSmithsCode, {101, 57}}});
    ServeProcess server(league.files().dir());
    ASSERT_TRUE(server.started()) << server.output();
    ft::HttpClient client(server.port());
    const serve_test::Posted p = PostCard(client, serve_test::kSmithsCode, 57, 101, 1, kCard);
    EXPECT_NE(p.html.find("That code opens no group tonight"), std::string::npos) << p.html;
    EXPECT_TRUE(league.inbox().empty());
}

TEST_F(Server, OnlyItsOwnPagesAreServed) {
    ft::HttpClient client(server_.port());
    // Tries a league data file by name, paths that climb with two dots, a player not on file, the
    // inbox folder and a path below a real page. All get the same 404.
    for (const char* path : {"/FRLMEMBR.DAT", "/../FRLMEMBR.DAT", "/players/999.html", "/players/../index.html",
                             "/FAIRPOST/", "/enter/x", "/.fairlog-publish"})
        EXPECT_EQ(client.get(path).status, 404) << path;
    // These two paths do exist, so the answer is 405 for the method and not 404.
    EXPECT_EQ(client.request("DELETE", "/").status, 405);
    EXPECT_EQ(client.request("PUT", "/enter", {}, "x").status, 405);
    const ft::HttpAnswer head = client.request("HEAD", "/");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(client.get("/players/101.html").status, 200);
    EXPECT_EQ(client.get("/courses/2.html").status, 200);
    const ft::HttpAnswer enter = client.get("/enter");
    // This client has not asked for /enter before, so the cookie is made with this answer.
    // HttpOnly keeps it from scripts, and SameSite=Strict keeps browsers from sending it with
    // requests that come from other sites.
    EXPECT_NE(enter.header("set-cookie").find("; HttpOnly; SameSite=Strict"), std::string::npos);
    EXPECT_NE(enter.header("content-security-policy").find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(enter.header("x-frame-options"), "DENY");
}

TEST(ServerNames, AScriptInANameIsEscapedOnTheBoard) {
    ServeLeague league("<script>");
    ServeProcess server(league.files().dir());
    ASSERT_TRUE(server.started()) << server.output();
    ft::HttpClient client(server.port());
    // Player 57 posts his own card, which puts the name with the markup into a row of the board.
    ASSERT_EQ(PostCard(client, serve_test::kSmithsCode, 57, 57, 2, kCard).status, 200);
    const std::string board = BoardShowing(client, "/", "Tonight's cards");
    EXPECT_NE(board.find("&lt;script&gt;, Pat</a></td><td>South Nine</td>"), std::string::npos) << board;
    // Every script written into the page is one of the page's own, the
    // policy names each by its hash (the site's own site.js is 'self').
    const std::string policy = client.get("/").header("content-security-policy");
    // Each search goes on one character past the last find, so every plain tag is counted once.
    // The policy comes from a later request than the page, and the two must still agree in number.
    std::size_t scripts = 0;
    for (std::size_t at = board.find("<script>"); at != std::string::npos; at = board.find("<script>", at + 1)) ++scripts;
    std::size_t hashes = 0;
    for (std::size_t at = policy.find("'sha256-"); at != std::string::npos; at = policy.find("'sha256-", at + 1)) ++hashes;
    EXPECT_EQ(scripts, hashes) << policy;
    // The counts do not tell whose script is whose, so the unescaped name is looked for by itself.
    EXPECT_EQ(board.find("<script>, Pat"), std::string::npos);
}

TEST(ServerStart, ABadCommandLineOrNoLeagueEndsWithStatusTwo) {
    ft::TempDir empty;
    // The constructor returns as soon as the child's output ends, without a port, which is why
    // started() is false.
    ServeProcess none(empty.path());
    EXPECT_FALSE(none.started());
    EXPECT_NE(none.output().find("no league here"), std::string::npos) << none.output();
    // The child has ended by itself but has not been waited for, so its status is still there for
    // stop() to collect.
    EXPECT_EQ(none.stop(), 2);
    ServeLeague league;
    // The file does not exist, yet the message is about the missing --key: the command line is
    // refused before the certificate matters.
    ServeProcess bad(league.files().dir(), {"--cert", "/nonexistent.pem"});
    EXPECT_FALSE(bad.started());
    EXPECT_NE(bad.output().find("--cert needs --key"), std::string::npos) << bad.output();
    EXPECT_EQ(bad.stop(), 2);
    ServeProcess good(league.files().dir());
    ASSERT_TRUE(good.started());
    // stop() gives -1 for a process that a signal ended, so 0 shows that the server caught SIGTERM
    // and returned normally.
    EXPECT_EQ(good.stop(), 0) << "SIGTERM stops it cleanly";
}

}  // namespace
