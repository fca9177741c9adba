// The phone pages' steps as pure work: what each request is answered with,
// what counts as a failure, and the card that comes out at the end.
#include "serve/enter.h"

#include <gtest/gtest.h>

#include "support/http_client.h"
#include "support/league_fixture.h"

namespace {

// Thirty-two characters that Fixture::post sends both as the form's token and, by default, as the
// cookie's, so the two agree unless a test passes another cookie.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kToday = "05-04-2026";

// A league held in memory, with no files and no server, so a test is one call of HandleEnter and a
// look at its answer. Nothing is kept between calls: post is const, and each step has to bring its
// code, names and strokes again.
struct Fixture {
    publish::LeagueRecords league;
    std::vector<entry_codes::Line> codes;
    Fixture() {
        league.members = {ft::member(14, "Al", "Jones"), ft::member(57, "<script>", "O'Brien"),
                          ft::member(101, "John", "Smith"), ft::member(230, "Ann", "Zimmer")};
        league.courses = {ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5}),
                          ft::course("South & East", 36.0f, {5, 4, 4, 3, 4, 4, 5, 3, 4})};
        // The code of 05-03-2026 names the same two players as tonight's K7QHM3XD9P, so its date
        // is what must get it refused.
        codes = {{kToday, "", {}}, {kToday, "K7QHM3XD9P", {101, 57}}, {kToday, "ABCDE23456", {230, 14}},
                 {"05-03-2026", "ZZZZZ22222", {101, 57}}};
    }
    // Callers leave the token out of `fields`, since it is put in here. `foreign` and `cookie`
    // each spoil one part of a request that is otherwise in order.
    serve::EnterAnswer post(std::vector<std::pair<std::string, std::string>> fields, bool foreign = false,
                            std::string cookie = kToken) const {
        fields.insert(fields.begin(), {"token", kToken});
        serve::EnterRequest r;
        r.post = true;
        r.form = serve::Form::parse(ft::FormBody(fields));
        r.cookie_token = std::move(cookie);
        r.foreign_origin = foreign;
        // A fixed date and time make the answers independent of the clock, and the finished card
        // must carry them unchanged.
        r.date = kToday;
        r.time = "19:32:05";
        r.address = "192.0.2.7";
        return serve::HandleEnter(league, codes, r);
    }
};

using Fields = std::vector<std::pair<std::string, std::string>>;

// The values are text, as a form sends them, so that a test can pass "x" for a course or 999 for a
// player. Courses count from 1: "1" is North Nine, and "3" is past the end of the two on file.
Fields card_fields(std::string code = "K7QHM3XD9P", std::string by = "57", std::string player = "101",
                   std::string course = "1") {
    return {{"code", code}, {"by", by}, {"player", player}, {"course", course}};
}

// Fields are named from h1 upwards, one for each stroke given, so a short list leaves the later
// holes out of the form and an empty one sends none. The default strokes add up to 39 against
// North Nine's par of 36.
Fields with_strokes(Fields f, const char* step, std::vector<std::string> strokes = {"5", "4", "3", "6", "5", "4", "4", "3", "5"}) {
    f.insert(f.begin(), {"step", step});
    for (std::size_t h = 0; h < strokes.size(); ++h) f.push_back({"h" + std::to_string(h + 1), strokes[h]});
    return f;
}

TEST(EnterPages, AWrongAnExpiredAndAMissingCodeGetTheSameAnswer) {
    const Fixture f;
    // One character away from Smith's code. The page comes with status 200 all the same, so the
    // failure flag, not the status, is what marks a wrong try.
    const serve::EnterAnswer wrong = f.post({{"step", "code"}, {"code", "K7QHM3XD9Q"}});
    EXPECT_TRUE(wrong.failure);
    EXPECT_EQ(wrong.status, 200);
    EXPECT_NE(wrong.html.find("That code opens no group tonight."), std::string::npos);
    for (const Fields& other : {Fields{{"step", "code"}, {"code", ""}}, Fields{{"step", "code"}},
                                Fields{{"step", "code"}, {"code", "ZZZZZ-22222"}},   // yesterday's
                                Fields{{"step", "code"}, {"code", "K7QHM3XD9"}}}) {
        const serve::EnterAnswer a = f.post(other);
        EXPECT_TRUE(a.failure);
        // Whole pages are compared rather than searched for a phrase: an answer that repeated the
        // typed code or hinted at the reason would differ here and fail.
        EXPECT_EQ(a.html, wrong.html);
    }
    // At any step: the strokes of a card with a code gone bad are never looked at.
    const serve::EnterAnswer late = f.post(with_strokes(card_fields("ZZZZZ22222"), "post"));
    EXPECT_EQ(late.html, wrong.html);
    EXPECT_FALSE(late.card);
}

TEST(EnterPages, TheGroupsNamesAloneAndEscaped) {
    const Fixture f;
    // Typed in lower case with a hyphen, the code still opens the group, and the hidden field
    // checked below holds it as K7QHM3XD9P for the later steps to send back.
    const serve::EnterAnswer who = f.post({{"step", "code"}, {"code", "k7qhm-3xd9p"}});
    EXPECT_FALSE(who.failure);
    EXPECT_NE(who.html.find("Smith, John"), std::string::npos);
    EXPECT_NE(who.html.find("O&#39;Brien, &lt;script&gt;"), std::string::npos) << who.html;
    // This can be asked of the names page because it has no inline script of its own. The strokes
    // page does have one, so the same check would fail there.
    EXPECT_EQ(who.html.find("<script>"), std::string::npos);
    EXPECT_EQ(who.html.find("Zimmer"), std::string::npos) << "another group's player";
    EXPECT_NE(who.html.find("South &amp; East"), std::string::npos);
    EXPECT_EQ(ft::HiddenValue(who.html, "code"), "K7QHM3XD9P");
    EXPECT_EQ(ft::HiddenValue(who.html, "token"), kToken);
}

TEST(EnterPages, EveryValueIsCheckedAsTheGridChecksIt) {
    const Fixture f;
    // `failure` is separate from the refusal itself. A player outside the group or a course number
    // not on the list counts as one, while missing or out-of-range strokes merely bring the form
    // back.
    struct Case {
        Fields fields;
        const char* shows;
        bool failure;
    };
    // Each row spoils one thing in a card that would otherwise be posted, and sends it straight to
    // the last step. So the names and the course have to be checked again there, not just on the
    // page that first asked for them.
    const Case cases[] = {
        {with_strokes(card_fields("K7QHM3XD9P", "230"), "post"), "Choose your own name", true},   // another group's
        {with_strokes(card_fields("K7QHM3XD9P", "57", "14"), "post"), "Choose your own name", true},
        {with_strokes(card_fields("K7QHM3XD9P", "57", "999"), "post"), "Choose your own name", true},   // not on file
        {with_strokes(card_fields("K7QHM3XD9P", "57", "101", "3"), "post"), "Choose the course", true},
        {with_strokes(card_fields("K7QHM3XD9P", "57", "101", "x"), "post"), "Choose the course", true},
        {with_strokes(card_fields("K7QHM3XD9P", "57", "101", ""), "post"), "Choose the course", false},
        {with_strokes(card_fields(), "post", {"5", "4", "3", "6", "5", "4", "4", "3", "0"}), "Every hole needs", false},
        {with_strokes(card_fields(), "post", {"5", "4", "3", "6", "5", "4", "4", "3", "10"}), "Every hole needs", false},
        {with_strokes(card_fields(), "post", {"5", "4", "3"}), "Every hole needs", false},
    };
    for (const Case& c : cases) {
        const serve::EnterAnswer a = f.post(c.fields);
        SCOPED_TRACE(ft::FormBody(c.fields));
        EXPECT_NE(a.html.find(c.shows), std::string::npos) << a.html;
        EXPECT_EQ(a.failure, c.failure);
        // No card comes out of any row, also where the answer is not counted as a failure.
        EXPECT_FALSE(a.card);
    }
}

TEST(EnterPages, ACardFromTheStrokesToThePost) {
    const Fixture f;
    // No strokes are sent yet: the "who" step carries the names and the course, and is answered
    // with the page that asks for the strokes.
    const serve::EnterAnswer strokes = f.post(with_strokes(card_fields(), "who", {}));
    EXPECT_NE(strokes.html.find("Hole 9, par 5"), std::string::npos);
    EXPECT_NE(strokes.html.find("<script>"), std::string::npos) << "the running total's script";
    const serve::EnterAnswer confirm = f.post(with_strokes(card_fields(), "strokes"));
    // Holes 1, 4 and 5 are one over par and the other six are level, so 36 + 3 = 39 strokes. The
    // 15 points agree with two for a par and one for a stroke over: 6 x 2 + 3 x 1.
    EXPECT_NE(confirm.html.find("<td id=\"par\">36</td><td id=\"strokes\">39</td><td id=\"points\">15</td>"),
              std::string::npos)
        << confirm.html;
    EXPECT_NE(confirm.html.find("posted by O&#39;Brien"), std::string::npos);
    // Change: the strokes page with the holes as they were.
    const serve::EnterAnswer change = f.post(with_strokes(card_fields(), "change"));
    EXPECT_NE(change.html.find("name=\"h9\" value=\"5\" required checked"), std::string::npos);
    const serve::EnterAnswer post = f.post(with_strokes(card_fields(), "post"));
    // Must stop the test when there is no card, because the next line dereferences the optional.
    ASSERT_TRUE(post.card);
    const phone::PostedCard& card = *post.card;
    EXPECT_EQ(card.date, kToday);
    EXPECT_EQ(card.time, "19:32:05");
    EXPECT_EQ(card.player, 101);
    EXPECT_EQ(card.by, 57);
    EXPECT_EQ(card.course, "North Nine");
    // The array is copied into a vector so that it can be compared in one go, which checks the
    // order of the holes as well as their values.
    EXPECT_EQ(std::vector<int>(std::begin(card.strokes), std::end(card.strokes)),
              (std::vector<int>{5, 4, 3, 6, 5, 4, 4, 3, 5}));
    EXPECT_EQ(card.address, "192.0.2.7");
    EXPECT_EQ(post.code, "K7QHM3XD9P");
}

TEST(EnterPages, AFormThatDidNotComeFromThisSitesPageIsRefused) {
    const Fixture f;
    // A card that posts when sent normally, so the 403s below come from the origin or the cookie
    // and not from its fields.
    const Fields good = with_strokes(card_fields(), "post");
    for (const serve::EnterAnswer& a :
         {f.post(good, true), f.post(good, false, ""), f.post(good, false, "ffffffffffffffffffffffffffffffff")}) {
        EXPECT_EQ(a.status, 403);
        EXPECT_TRUE(a.failure);
        EXPECT_FALSE(a.card);
    }
    // Not a form at all.
    serve::EnterRequest r;
    // The cookie is good and `form` is left as it starts, so the missing form is what gets this
    // one refused.
    r.post = true;
    r.cookie_token = kToken;
    r.date = kToday;
    EXPECT_EQ(serve::HandleEnter(f.league, f.codes, r).status, 403);
}

}  // namespace
