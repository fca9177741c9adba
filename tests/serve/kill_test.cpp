// A server killed while it posts cards leaves whole cards or nothing a
// reader takes for one: every card it answered "posted" for is whole, and a
// file a kill cut short is passed over. Shown at random instants of the real
// server's life and before each file operation of a post.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "data/phone_cards.h"
#include "serve_league.h"
#include "serve_process.h"
#include "support/faults.h"
#include "support/session.h"

namespace {

// Every file of the inbox: a whole card, or one cut short (at most `torn` of
// them) that the reader passes over.
::testing::AssertionResult WholeOrPassedOver(const serve_test::ServeLeague& league, std::size_t torn_allowed,
                                             std::size_t& whole) {
    const std::string dir = phone::inbox_dir(league.datadir());
    std::size_t torn = 0;
    whole = 0;
    for (const std::string& name : league.inbox()) {
        const std::string bytes = ft::read_file(dir + name);
        if (phone::decode_card(bytes)) ++whole;
        else ++torn;
    }
    if (torn > torn_allowed)
        return ::testing::AssertionFailure() << torn << " files cut short, more than the " << torn_allowed << " posts under way";
    const phone::Inbox inbox = phone::read_inbox(league.datadir());
    if (inbox.cards.size() != whole)
        return ::testing::AssertionFailure() << "the reader took " << inbox.cards.size() << " cards of " << whole << " whole";
    return ::testing::AssertionSuccess();
}

TEST(KilledServer, AtRandomInstantsDuringPostsLeavesWholeCardsOrNothing) {
    serve_test::ServeLeague league;
    std::mt19937 random(20260504);
    std::uniform_int_distribution<int> after_us(0, 30000);
    constexpr int kTrials = 120;
    constexpr int kClients = 3;
    int killed_while_posting = 0;
    std::size_t acknowledged_total = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        serve_test::ServeProcess server(league.files().dir());
        ASSERT_TRUE(server.started()) << server.output();
        std::atomic<bool> stop{false};
        std::atomic<std::size_t> acknowledged{0}, sent{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                ft::HttpClient client(server.port(), 2000);
                const std::string token = ft::HiddenValue(client.get("/enter").body, "token");
                std::vector<std::pair<std::string, std::string>> fields = {
                    {"token", token}, {"step", "post"}, {"code", serve_test::kSmithsCode}, {"by", "57"},
                    {"player", "101"}, {"course", std::to_string(1 + c % 2)}};
                for (int h = 1; h <= 9; ++h) fields.push_back({"h" + std::to_string(h), std::to_string(1 + (h + c) % 9)});
                const std::string body = ft::FormBody(fields);
                while (!stop) {
                    ++sent;
                    const ft::HttpAnswer a = client.post_form("/enter", body);
                    if (a.status == 200 && a.body.find("Card posted") != std::string::npos) ++acknowledged;
                    if (a.status == 0) break;   // killed
                }
            });
        std::this_thread::sleep_for(std::chrono::microseconds(after_us(random)));
        const std::size_t answered_before = acknowledged.load();
        server.kill_now();
        stop = true;
        for (std::thread& t : clients) t.join();
        if (sent > acknowledged) ++killed_while_posting;
        std::size_t whole = 0;
        ASSERT_TRUE(WholeOrPassedOver(league, kClients * (trial + 1), whole)) << "trial " << trial;
        acknowledged_total += acknowledged;
        // No card the server said it posted is missing (a card written whole
        // just before the kill may have had no answer yet).
        ASSERT_GE(whole, acknowledged_total) << "trial " << trial;
        ASSERT_GE(acknowledged.load(), answered_before);
    }
    EXPECT_GT(killed_while_posting, kTrials / 2) << "most kills came in the middle of a post";
    EXPECT_GT(acknowledged_total, 0u);
}

TEST(KilledServer, BeforeEachFileOperationOfAPostLeavesTheCardWholeOrPassedOver) {
    phone::PostedCard card;
    card.date = "05-04-2026";
    card.time = "19:32:05";
    card.player = 101;
    card.by = 57;
    card.course = "North Nine";
    for (int h = 0; h < 9; ++h) card.strokes[h] = 4;
    card.address = "127.0.0.1";
    // The operations of one post, counted in a league where it goes through.
    int total = 0;
    {
        ft::TempDir dir;
        file_io::file_faults::clear();
        std::string id;
        int err = 0;
        ASSERT_TRUE(phone::post_card(dir.path().string() + "/", card, "0123456789abcdef", id, err));
        total = file_io::file_faults::count_all();
        file_io::file_faults::clear();
    }
    ASSERT_GE(total, 4) << "open, write, sync, sync of the folder";
    for (int stop = 1; stop <= total + 1; ++stop) {
        SCOPED_TRACE("killed before operation " + std::to_string(stop));
        ft::TempDir dir;
        const std::string datadir = dir.path().string() + "/";
        ASSERT_TRUE(ft::run_killed_before(stop, [&] {
            std::string id;
            int err = 0;
            phone::post_card(datadir, card, "0123456789abcdef", id, err);
        }));
        const phone::Inbox inbox = phone::read_inbox(datadir);
        ASSERT_LE(inbox.cards.size(), 1u);
        if (!inbox.cards.empty()) {
            EXPECT_EQ(inbox.cards[0].card, card);
        }
        if (stop > total) {
            EXPECT_EQ(inbox.cards.size(), 1u) << "not killed: the card is there";
        }
    }
}

}  // namespace
