// A card posted from a phone, end to end: headless Chromium at a phone's
// size (390 x 844) posts it through /enter against a fairlog-serve the test
// started on a loopback port; the headless program approves it (the server
// still running: it holds no lock); the player's score file and member record
// are then byte for byte what the grid gives for the same card at the same
// clock, and Undo takes it back. Skipped, saying so, only when Chromium is not
// installed or cannot start here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "chromium.h"
#include "data/file_names.h"
#include "data/phone_cards.h"
#include "serve_league.h"
#include "serve_process.h"
#include "support/session.h"

namespace {

using serve_test::Chromium;
using devtools::JsonString;

// The program at `t`, with the league's files in `league`.
ft::SessionOptions At(serve_test::ServeLeague& league, text::LocalTime t) {
    ft::SessionOptions o = league.files().options();
    o.start = t;
    return o;
}

// What no page may do: fetch anything (a style sheet, a font, a script) from anywhere.
constexpr const char* kFetchedNothing = "String(performance.getEntriesByType('resource').length === 0)";
// Nothing fetched from anywhere but the server itself (the board's shared
// style sheet and script are its own).
constexpr const char* kFetchedNothingOutside =
    "String(performance.getEntriesByType('resource').every(e => e.name.startsWith(location.origin)))";
// Nothing wider than the phone.
constexpr const char* kFitsTheWidth = "String(document.documentElement.scrollWidth <= window.innerWidth)";

TEST(PhoneInBrowser, ACardPostedAtAPhonesSizeIsStoredAsTheGridStoresItAndUndoTakesItBack) {
    serve_test::ServeLeague league;
    serve_test::ServeProcess server(league.files().dir());
    ASSERT_TRUE(server.started()) << server.output();
    Chromium browser(390, 844);
    if (!browser.ok()) GTEST_SKIP() << "skipped: " << browser.why();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

    ASSERT_TRUE(browser.open(base + "/enter"));
    EXPECT_EQ(browser.eval("String(window.innerWidth)"), "390");
    EXPECT_EQ(browser.eval(kFitsTheWidth), "true");
    EXPECT_EQ(browser.eval(kFetchedNothing), "true") << browser.eval("JSON.stringify(performance.getEntriesByType('resource').map(e => e.name))").value_or("");
    EXPECT_EQ(browser.eval("String(document.getElementById('code').getBoundingClientRect().width > 300)"), "true");
    ASSERT_TRUE(browser.act_and_wait("document.getElementById('code').value = 'k7qhm-3xd9p';"
                                     "document.querySelector('form').requestSubmit()"));

    // Names of the group alone; the player's marker posts the player's card.
    EXPECT_EQ(browser.eval("document.querySelector('fieldset').innerText.replace(/\\s+/g, ' ').trim()"),
              "You are Smith, John O'Brien, Pat");
    ASSERT_TRUE(browser.act_and_wait("document.querySelector('input[name=by][value=\"57\"]').click();"
                                     "document.querySelector('input[name=player][value=\"101\"]').click();"
                                     "document.getElementById('course').value = '1';"
                                     "document.querySelector('form').requestSubmit()"));

    // Nine holes of large buttons, tapped; the running total follows.
    EXPECT_EQ(browser.eval(kFitsTheWidth), "true");
    EXPECT_EQ(browser.eval("String([...document.querySelectorAll('.strokes span')].every(s => {"
                           "const r = s.getBoundingClientRect(); return r.height >= 44 && r.width >= 44 && r.right <= 390; }))"),
              "true");
    EXPECT_EQ(browser.eval("document.getElementById('total').textContent"), "Total: choose the strokes");
    const int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, 5};
    std::string taps;
    for (int h = 0; h < 9; ++h)
        taps += "document.querySelector('input[name=h" + std::to_string(h + 1) + "][value=\"" + std::to_string(strokes[h]) +
                "\"]').parentElement.click();";
    browser.eval(taps + "''");
    EXPECT_EQ(browser.eval("document.getElementById('total').textContent"), "Total 39");
    ASSERT_TRUE(browser.act_and_wait("document.querySelector('form').requestSubmit()"));

    // The confirm step: par and points before anything is posted.
    EXPECT_EQ(browser.eval("document.getElementById('par').textContent + ' ' + document.getElementById('strokes').textContent"
                           " + ' ' + document.getElementById('points').textContent"),
              "36 39 15");
    EXPECT_TRUE(league.inbox().empty());
    ASSERT_TRUE(browser.act_and_wait("document.querySelector('button[value=post]').click()"));
    EXPECT_EQ(browser.eval("document.querySelector('h1').textContent"), "Card posted");
    EXPECT_EQ(browser.eval(kFetchedNothing), "true");

    // The board shows it, provisional.
    std::string row;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         row.empty() && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
        ASSERT_TRUE(browser.open(base + "/"));
        row = browser.eval("(document.querySelector('#provisional tbody tr') || {}).innerText || ''").value_or("");
    }
    EXPECT_NE(row.find("Smith, John"), std::string::npos) << row;
    EXPECT_NE(row.find("PROVISIONAL"), std::string::npos) << row;
    EXPECT_EQ(browser.eval(kFetchedNothingOutside), "true");

    // The card as the inbox holds it, with the moment it was posted.
    const phone::Inbox inbox = phone::read_inbox(league.datadir());
    ASSERT_EQ(inbox.cards.size(), 1u);
    const text::LocalTime posted = phone::posted_at(inbox.cards[0].card);
    const std::string members_before = league.files().bytes(kMemberFileName);

    // Approved at the terminal while the server still runs.
    {
        ft::Session app(At(league, posted));
        app.screen();
        app.type('O', 'P');
        ASSERT_TRUE(app.screen().shows("Player   Smith, John (I.D. 101)")) << app.screen().dump();
        app.type('A');
        ASSERT_TRUE(app.screen().shows("Is This Score for League Records")) << app.screen().dump();
        app.type('Y');
        app.screen();
    }
    ASSERT_EQ(league.files().score_lines(101).size(), 1u);

    // The same card through the grid, in a league like it, at the same clock.
    serve_test::ServeLeague grid;
    {
        ft::Session app(At(grid, posted));
        app.screen();
        app.type('S', 'S', key::Enter, key::Enter);   // Scores, Smith, North Nine
        for (int h = 0; h < 9; ++h) app.type(static_cast<char>('0' + strokes[h]), key::Enter);
        ASSERT_TRUE(app.screen().shows("[ Record Score ]")) << app.screen().dump();
        app.type('Y');
        ASSERT_TRUE(app.screen().shows("Is This Score for League Records")) << app.screen().dump();
        app.set_time(posted);
        app.type('Y');
        app.screen();
    }
    EXPECT_EQ(league.files().bytes("101.DAT"), grid.files().bytes("101.DAT"));
    EXPECT_EQ(league.files().bytes(kMemberFileName), grid.files().bytes(kMemberFileName));
    EXPECT_NE(league.files().bytes(kMemberFileName), members_before);

    // The board no longer calls it provisional: it is in the standings now.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10); std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
        ASSERT_TRUE(browser.open(base + "/players/101.html"));
        if (browser.eval("document.getElementById('card-count').textContent") == "1") break;
    }
    EXPECT_EQ(browser.eval("document.getElementById('card-count').textContent"), "1");
    EXPECT_EQ(browser.eval("String(document.querySelector('#provisional') === null)"), "true");

    // Undo takes it back, and the change log names it.
    {
        ft::Session app(At(league, posted));
        app.screen();
        app.type('O', 'U');
        ASSERT_TRUE(app.screen().shows("Card from a phone: Smith, John")) << app.screen().dump();
        app.type('Y');
        app.screen();
    }
    EXPECT_EQ(league.files().bytes("101.DAT"), "");
    EXPECT_EQ(league.files().bytes(kMemberFileName), members_before);
    EXPECT_EQ(server.stop(), 0);
}

// --cert and --key: the server speaks TLS itself. The certificate is made for
// the test (self-signed, by openssl when it is there).
TEST(PhoneInBrowser, WithACertificateTheServerSpeaksTlsAndMarksItsCookieSecure) {
    if (::access("/usr/bin/openssl", X_OK) != 0) GTEST_SKIP() << "skipped: no openssl to make a test certificate";
    serve_test::ServeLeague league;
    ft::TempDir pems;
    const std::string cert = (pems / "cert.pem").string(), key = (pems / "key.pem").string();
    const std::string make = "/usr/bin/openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout '" +
                             key + "' -out '" + cert + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    serve_test::ServeProcess server(league.files().dir(), {"--cert", cert, "--key", key});
    ASSERT_TRUE(server.started()) << server.output();
    EXPECT_NE(server.output().find("https://127.0.0.1:"), std::string::npos) << server.output();
    // Plain HTTP to it gets no page.
    ft::HttpClient plain(server.port(), 3000);
    EXPECT_EQ(plain.get("/").status, 0);
    Chromium browser(390, 844, {"--ignore-certificate-errors"});
    if (browser.ok()) {
        ASSERT_TRUE(browser.open("https://127.0.0.1:" + std::to_string(server.port()) + "/enter"));
        EXPECT_EQ(browser.eval("location.protocol + ' ' + document.querySelector('h1').textContent"),
                  "https: Post your card");
        const std::string cookies = browser.call("Network.getCookies").value_or("");
        EXPECT_NE(cookies.find("\"name\":\"fairlog_form\""), std::string::npos) << cookies;
        for (const char* attribute : {"\"httpOnly\":true", "\"secure\":true", "\"sameSite\":\"Strict\""})
            EXPECT_NE(cookies.find(attribute), std::string::npos) << attribute << " in " << cookies;
    }
}

}  // namespace
