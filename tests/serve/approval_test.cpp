// Options, Phone Cards in the whole program, headless: the cards waiting in
// the inbox told at start-up and on the menu bar, approved (the secretary
// choosing where the posts differ) or rejected with a reason.
#include <gtest/gtest.h>

#include "data/file_names.h"
#include "data/phone_cards.h"
#include "data/score_line.h"
#include "serve_league.h"
#include "support/session.h"

namespace {

using ft::Session;

// The date is fixed and matches Night(), and the course is fixed too, so two posts for one player
// describe the same round and can differ only in who posted, when, and the strokes.
phone::PostedCard Card(std::int32_t player, std::int32_t by, std::array<int, 9> strokes, const char* time) {
    phone::PostedCard c;
    c.date = "05-04-2026";
    c.time = time;
    c.player = player;
    c.by = by;
    c.course = "North Nine";
    std::copy(strokes.begin(), strokes.end(), c.strokes);
    c.address = "127.0.0.1";
    return c;
}

// Writes straight into the league's inbox, as a phone's post would end up there, with no server
// running. The caller supplies the random part, a different one for each post within a league. A
// failed write is reported here, but the test goes on with whatever id was set.
std::string Post(const serve_test::ServeLeague& league, const phone::PostedCard& c, const char* random) {
    std::string id;
    int err = 0;
    EXPECT_TRUE(phone::post_card(league.datadir(), c, random, id, err));
    return id;
}

// Same day as Card(), seconds at zero; a caller that needs the exact second of a post sets it
// afterwards.
text::LocalTime Night(int hour, int minute) {
    text::LocalTime t;
    t.year = 2026, t.month = 5, t.day = 4, t.hour = hour, t.minute = minute, t.second = 0;
    return t;
}

// Copies the league's options and changes only the starting clock. Each test's league is a
// non-const local, so casting the const away is well defined.
ft::SessionOptions At(const serve_test::ServeLeague& league, text::LocalTime t) {
    ft::SessionOptions o = const_cast<serve_test::ServeLeague&>(league).files().options();
    o.start = t;
    return o;
}

// The two cards differ on the ninth alone, 5 against 4, which is enough to make the posts
// disagree: the window shows 39 strokes and 15 points for one, 38 and 17 for the other.
constexpr std::array<int, 9> kCard = {5, 4, 3, 6, 5, 4, 4, 3, 5};
constexpr std::array<int, 9> kOther = {5, 4, 3, 6, 5, 4, 4, 3, 4};

// Cards are counted, not posts: three posts make two cards, because both posts for player 101
// carry the same strokes.
TEST(PhoneCards, WaitingCardsAreToldAtStartUpAndOnTheMenuBar) {
    serve_test::ServeLeague league;
    Post(league, Card(101, 101, kCard, "19:30:00"), "0000000000000001");
    Post(league, Card(101, 57, kCard, "19:31:00"), "0000000000000002");   // the same card, by his marker
    Post(league, Card(230, 230, kCard, "19:32:00"), "0000000000000003");
    Session app(At(league, Night(21, 0)));
    EXPECT_GT(app.shown_for("2 cards from phones are waiting"), 1500);
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(8, 45, 33), " 2 cards from phones are waiting ") << s.dump();
    // The text fills 33 columns from 45, so 78 is the first column after it; the bar's horizontal
    // line must go on there.
    EXPECT_EQ(s.ch(8, 78), 0xC4);
    // One more posted while the program runs: the bar follows.
    Post(league, Card(14, 14, kCard, "21:00:05"), "0000000000000004");
    // The program was already running when the fourth post arrived, and the new count is looked
    // for once its clock has moved on a minute.
    app.set_time(Night(21, 1));
    EXPECT_EQ(app.screen().text(8, 45, 33), " 3 cards from phones are waiting ") << app.screen().dump();
}

// Two posts that disagree still make one waiting card. Backing out of the choice must leave the
// league untouched, and choosing one must settle both.
TEST(PhoneCards, PostsThatDifferAreStoredOnlyOnceOneIsChosen) {
    serve_test::ServeLeague league;
    const std::string a = Post(league, Card(101, 101, kCard, "19:30:00"), "0000000000000001");
    const std::string b = Post(league, Card(101, 57, kOther, "19:31:07"), "0000000000000002");
    // Taken before the program starts, to show that Esc changes no byte of the member file.
    const std::string members = league.files().bytes(kMemberFileName);
    Session app(At(league, Night(21, 0)));
    app.screen();
    app.type('O', 'P');
    const ft::Screen& s = app.screen();
    EXPECT_TRUE(s.shows("Player   Smith, John (I.D. 101)")) << s.dump();
    EXPECT_TRUE(s.shows("Course   North Nine"));
    EXPECT_TRUE(s.shows("The posts differ: Approve asks which one to store."));
    EXPECT_TRUE(s.shows("1 Smith, John          19:30:00   5  4  3  6  5  4  4  3  5      39     15")) << s.dump();
    EXPECT_TRUE(s.shows("2 O'Brien, Pat         19:31:07   5  4  3  6  5  4  4  3  4      38     17"));
    // Approve, then Esc at the choice: nothing stored.
    app.type('A');
    EXPECT_TRUE(app.screen().shows(" Which Post Is The Card? ")) << app.screen().dump();
    app.type(key::Esc);
    EXPECT_FALSE(league.files().has("101.DAT"));
    EXPECT_EQ(league.files().bytes(kMemberFileName), members);
    EXPECT_EQ(phone::waiting(phone::read_inbox(league.datadir())).size(), 1u);
    // Approve the marker's post: stored with its strokes and the time it was posted.
    app.type('A', '2');
    EXPECT_TRUE(app.screen().shows("Is This Score for League Records")) << app.screen().dump();
    app.type('Y');
    app.screen();
    ASSERT_EQ(league.files().score_lines(101).size(), 1u);
    const int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, 4};
    // The stored line carries the moment of the chosen post, 19:31:07, and not the 21:00 at which
    // it was approved.
    text::LocalTime posted = Night(19, 31);
    posted.second = 7;
    const std::string line = FormatScoreLine(strokes, league.files().course_at(0), posted);
    // score_lines() gives the line without its ending, so CR LF is put back before comparing with
    // the formatter's output.
    EXPECT_EQ(league.files().score_lines(101)[0] + "\r\n", line);
    EXPECT_EQ(league.files().members()[2].num_of_entrys, 6);
    // Both posts are decided; nothing more waits.
    const phone::Inbox inbox = phone::read_inbox(league.datadir());
    // The inbox keeps decided posts. The one that was not chosen is marked approved as well, so it
    // cannot come up again as a waiting card.
    for (const phone::InboxCard& c : inbox.cards) {
        ASSERT_TRUE(c.decision) << c.id;
        EXPECT_TRUE(c.decision->approved);
    }
    EXPECT_FALSE(app.screen().shows("Card 1 of")) << "the last card decided, the window closes\n" << app.screen().dump();
    EXPECT_FALSE(app.screen().shows("from phones are waiting")) << "nor is any counted on the bar";
    EXPECT_NE(a, b);
}

TEST(PhoneCards, ARejectedCardStoresNothingAndKeepsItsReason) {
    serve_test::ServeLeague league;
    const std::string id = Post(league, Card(230, 14, kCard, "19:40:00"), "0000000000000009");
    // Listed after the post is made, so any difference later could come only from the rejection.
    const std::vector<std::string> files = league.files().files();
    const std::string members = league.files().bytes(kMemberFileName);
    Session app(At(league, Night(21, 0)));
    app.screen();
    app.type('O', 'P', 'R');
    EXPECT_TRUE(app.screen().shows(" Why is the card rejected? (Esc: it stays) ")) << app.screen().dump();
    app.type("Played the South Nine", key::Enter);
    app.screen();
    EXPECT_EQ(league.files().files(), files);
    EXPECT_EQ(league.files().bytes(kMemberFileName), members);
    const phone::Inbox inbox = phone::read_inbox(league.datadir());
    ASSERT_EQ(inbox.cards.size(), 1u);
    ASSERT_TRUE(inbox.cards[0].decision);
    EXPECT_FALSE(inbox.cards[0].decision->approved);
    EXPECT_EQ(inbox.cards[0].decision->reason, "Played the South Nine");
    // The last digit of the minute is cut off, so any time from 21:00 to 21:09 passes; the 19:40
    // of the post would not.
    EXPECT_EQ(inbox.cards[0].decision->when.substr(0, 15), "05-04-2026 21:0") << "the terminal's clock";
    EXPECT_EQ(inbox.cards[0].id, id);
}

TEST(PhoneCards, NoneWaitingSaysSo) {
    serve_test::ServeLeague league;
    Session app(At(league, Night(21, 0)));
    app.screen();
    app.type('O', 'P');
    EXPECT_GT(app.shown_for("No cards from phones are waiting"), 1500);
    // The search text ends with the space that follows the last word of the bar's count.
    EXPECT_FALSE(app.screen().shows("from phones are waiting ")) << "no count on the bar";
}

}  // namespace
