// The phone cards' inbox: a card or a decision reads back only when whole,
// names of any other shape are passed over, and what waits is one card per
// player and night however many posted it.
#include "data/phone_cards.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "data/file_names.h"
#include "support/session.h"

namespace {

// Cards are built here, turned into bytes and back, and posted into a temporary data directory to
// see what the inbox reports. The helper varies only the player, the poster, the ninth hole and
// the time, so two cards with the same last hole carry the same score. The first tests cover the
// encoding and the shape of ids; the Inbox tests follow a card from posting through reading and
// grouping by player to the decision that ends its wait.
phone::PostedCard card(std::int32_t player, std::int32_t by, int last_hole = 5, std::string time = "19:32:05") {
    phone::PostedCard c;
    c.date = "05-04-2026";
    c.time = std::move(time);
    c.player = player;
    c.by = by;
    c.course = "North Nine";
    const int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, last_hole};
    std::copy(std::begin(strokes), std::end(strokes), c.strokes);
    c.address = "127.0.0.1";
    return c;
}

TEST(PhoneCardFile, ReadsBackOnlyWhenWhole) {
    const phone::PostedCard c = card(101, 57);
    const std::string bytes = phone::encode_card(c);
    // The text up to the check line is pinned word for word, while the check value itself is left
    // open.
    EXPECT_EQ(bytes.substr(0, bytes.rfind("check ")),
              "fairlog phone card 1\ndate 05-04-2026\ntime 19:32:05\nplayer 101\nby 57\ncourse North Nine\n"
              "strokes 5 4 3 6 5 4 4 3 5\naddress 127.0.0.1\n");
    EXPECT_EQ(phone::decode_card(bytes), c);
    // Every prefix a kill could leave, and every single byte changed, is no card.
    for (std::size_t n = 0; n < bytes.size(); ++n) ASSERT_FALSE(phone::decode_card(bytes.substr(0, n))) << n;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string bent = bytes;
        // Flipping the lowest bit often leaves a plausible card: '5' becomes '4', still a valid
        // stroke count, so only the check line can give the change away.
        bent[i] = static_cast<char>(bent[i] ^ 0x01);
        ASSERT_FALSE(phone::decode_card(bent)) << i;
    }
    // A card whose values the grid would refuse is none either, sum or no sum.
    for (const auto& bad : {std::string("strokes 5 4 3 6 5 4 4 3 0"), std::string("strokes 5 4 3 6 5 4 4 3 10"),
                            std::string("player 0"), std::string("course ")}) {
        std::string body = bytes.substr(0, bytes.rfind("check "));
        const std::string key = bad.substr(0, bad.find(' ') + 1);
        // The newline ties the match to the start of a line and the +1 steps past it. For "player
        // 0" the whole line "player 101" is replaced, up to but not including its newline.
        const std::size_t at = body.find("\n" + key) + 1;
        body.replace(at, body.find('\n', at) - at, bad);
        EXPECT_FALSE(phone::decode_card(body + "check 0000000000000000\n")) << bad;
    }
    const phone::Decision d{false, "05-04-2026 21:02:11", "Wrong course"};
    const std::string db = phone::encode_decision(d);
    EXPECT_EQ(phone::decode_decision(db), d);
    // The last prefix lacks only the final newline and must still be refused.
    for (std::size_t n = 0; n < db.size(); ++n) ASSERT_FALSE(phone::decode_decision(db.substr(0, n))) << n;
}

TEST(PhoneCardFile, NamesHaveOneShape) {
    text::LocalTime t;
    t.year = 2026, t.month = 5, t.day = 4, t.hour = 19, t.minute = 32, t.second = 5;
    EXPECT_EQ(phone::card_id(t, "0123456789abcdef"), "20260504-193205-0123456789abcdef");
    // Capital hex digits are refused with an empty id, not converted to lower case.
    EXPECT_EQ(phone::card_id(t, "0123456789ABCDEF"), "");
    EXPECT_EQ(phone::card_id(t, "../../etc/passwd"), "");
    // In turn: a letter past f, one digit short, the right length with both dashes out of place,
    // the right dashes with characters that are not digits, and nothing at all.
    for (const char* id : {"20260504-193205-0123456789abcdeg", "20260504-193205-0123456789abcde", "2026050-1932055-0123456789abcdef",
                           "../20504-193205-0123456789abcdef", ""})
        EXPECT_FALSE(phone::is_card_id(id)) << id;
}

class Inbox : public ::testing::Test {
protected:
    // Ends in a slash because paths are formed by plain concatenation.
    std::string datadir() const { return dir_.path().string() + "/"; }
    // Each call in a test needs its own sixteen hex digits, so that ids stay distinct. A failed
    // post is reported but does not stop the test.
    std::string post(const phone::PostedCard& c, const char* random) {
        std::string id;
        int err = 0;
        EXPECT_TRUE(phone::post_card(datadir(), c, random, id, err)) << err;
        return id;
    }
    ft::TempDir dir_;
};

TEST_F(Inbox, AMarkerAndHisPlayerPostOneCardAndAPosterMayCorrectHimself) {
    EXPECT_TRUE(phone::read_inbox(datadir()).cards.empty()) << "no folder: nothing waits";
    post(card(101, 101, 5, "19:30:00"), "0000000000000001");
    post(card(101, 57, 6, "19:31:00"), "0000000000000002");
    post(card(101, 101, 6, "19:33:00"), "0000000000000003");   // the player corrects hole 9
    const std::string other = post(card(230, 230), "0000000000000004");
    const phone::Inbox inbox = phone::read_inbox(datadir());
    ASSERT_EQ(inbox.cards.size(), 4u);
    std::vector<phone::Waiting> waiting = phone::waiting(inbox);
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].player, 101);
    // Three posts for player 101 come down to two, one for each poster; all keeps the three.
    ASSERT_EQ(waiting[0].posts.size(), 2u);
    EXPECT_EQ(waiting[0].posts[0]->card.time, "19:33:00") << "the player's latest post stands for him";
    EXPECT_EQ(waiting[0].posts[1]->card.by, 57);
    // Both standing cards have 6 on the ninth hole. The player's first post had 5 and would have
    // disagreed with the marker's.
    EXPECT_TRUE(waiting[0].agree());
    EXPECT_EQ(waiting[0].all.size(), 3u);

    int err = 0;
    ASSERT_TRUE(phone::write_decision(datadir(), other, {false, "05-04-2026 21:00:00", "Wrong course"}, err));
    waiting = phone::waiting(phone::read_inbox(datadir()));
    // The decided card of player 230 no longer waits, which leaves player 101.
    ASSERT_EQ(waiting.size(), 1u);
    // A whole decision is never written over.
    EXPECT_FALSE(phone::write_decision(datadir(), other, {true, "05-04-2026 21:01:00", ""}, err));
    EXPECT_EQ(err, EEXIST);
}

TEST_F(Inbox, WhatIsNotAWholeCardOfTheRightNameIsPassedOver) {
    const std::string id = post(card(101, 57), "00000000000000aa");
    const std::string dir = phone::inbox_dir(datadir());
    const std::string whole = ft::read_file(dir + id + ".card");
    ft::write_file(dir + "20260504-193206-00000000000000bb.card", whole.substr(0, whole.size() / 2));   // cut short
    ft::write_file(dir + "notes.card", whole);                                                           // not a card's name
    ft::write_file(dir + "20260504-193207-00000000000000cc.txt", whole);
    // The name has the right shape and the target is a whole card, so being a link is the sole
    // reason to pass it over.
    std::filesystem::create_symlink(dir + id + ".card", dir + "20260504-193208-00000000000000dd.card");
    std::filesystem::create_directory(dir + "20260504-193209-00000000000000ee.card");
    const phone::Inbox inbox = phone::read_inbox(datadir());
    ASSERT_EQ(inbox.cards.size(), 1u);
    EXPECT_EQ(inbox.cards[0].id, id);
    // Only the card cut in half counts as unreadable; the wrong names, the link and the directory
    // are skipped without being counted.
    EXPECT_EQ(inbox.unreadable, 1);
    // A decision a kill cut short makes way for a whole one.
    ft::write_file(dir + id + ".done", "fairlog phone card decision 1\napproved\n");
    // The half card and the torn decision make 2.
    EXPECT_EQ(phone::read_inbox(datadir()).unreadable, 2);
    EXPECT_EQ(phone::waiting(phone::read_inbox(datadir())).size(), 1u) << "a torn decision decides nothing";
    int err = 0;
    // Succeeds although a .done file is there, because that one is torn; a whole one would give
    // EEXIST.
    ASSERT_TRUE(phone::write_decision(datadir(), id, {true, "05-04-2026 21:00:00", ""}, err)) << err;
    EXPECT_TRUE(phone::waiting(phone::read_inbox(datadir())).empty());
    // Only the day asked for, and what an earlier reading holds whole is kept from it.
    EXPECT_TRUE(phone::read_inbox(datadir(), std::string("05-05-2026")).cards.empty());
    const phone::Inbox first = phone::read_inbox(datadir(), std::string("05-04-2026"));
    // Handing in the earlier reading must not lose its card: the result still lists it.
    EXPECT_EQ(phone::read_inbox(datadir(), std::string("05-04-2026"), &first).cards.size(), 1u);
}

}  // namespace
