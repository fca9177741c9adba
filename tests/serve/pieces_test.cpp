// fairlog-serve's pure pieces: its command line, the forms and cookies it
// reads, the failures it counts per address, and the hashes its pages'
// policies name.
#include <gtest/gtest.h>

#include "serve/arguments.h"
#include "serve/board.h"
#include "serve/form.h"
#include "serve/limiter.h"
#include "serve/sha256.h"

namespace {

TEST(ServeArguments, ListenAddressesAndTheirMistakes) {
    struct Case {
        // Views of string literals, which last for the whole program, so the rows can keep them
        // without copying.
        std::vector<std::string_view> words;
        std::string listen;   // the endpoint as text, or "" when refused
        std::string error;    // part of the error
    };
    // The first row gives no words and so fixes the default endpoint. Port 0 is accepted, and
    // 65536 is the first number past the range.
    const Case cases[] = {
        {{}, "127.0.0.1:8080", ""},
        {{"--listen", "127.0.0.1:0"}, "127.0.0.1:0", ""},
        {{"--listen=[::1]:8443"}, "[::1]:8443", ""},
        {{"--listen", "0.0.0.0:80", "--data", "league"}, "0.0.0.0:80", ""},
        {{"--listen", "localhost:8080"}, "", "is not an IPv4 address"},
        {{"--listen", "127.0.0.1:65536"}, "", "0 to 65535"},
        {{"--listen", "127.0.0.1"}, "", "ADDR:PORT"},
        {{"--listen", "[::1]8080"}, "", "[ADDR]:PORT"},
        {{"--cert", "c.pem"}, "", "--cert needs --key"},
        {{"--key", "k.pem"}, "", "--key needs --cert"},
        {{"--proxy", "proxy.lan"}, "", "not an IPv4 or IPv6 address"},
        {{"--data", "a", "--data", "b"}, "", "given twice"},
        {{"league"}, "", "unexpected word league"},
        {{"--port", "80"}, "", "unknown option --port"},
    };
    for (const Case& c : cases) {
        const serve::ParsedArgs parsed = serve::ParseArgs(c.words);
        SCOPED_TRACE(c.listen + " / " + c.error);
        // A row that names no endpoint expects a refusal, and a part of the message is enough for
        // it. The other rows must come back with no error at all.
        if (c.listen.empty()) {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        } else {
            EXPECT_EQ(parsed.error, "");
            EXPECT_EQ(parsed.args.listen.text(), c.listen);
        }
    }
    EXPECT_TRUE(serve::ParseArgs({"--listen", "nonsense", "--help"}).args.help) << "--help ends the reading";
}

TEST(ServeForm, FieldsAreDecodedAndMalformedFormsRefused) {
    // %27 becomes an apostrophe and + a space. The empty piece between the two & signs is passed
    // over, but a name with nothing after its = is kept as a field, which is not the same as a
    // missing one.
    const auto form = serve::Form::parse("code=k7qhm-3xd9p&name=O%27Brien+Jr.&empty=&&h1=5");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text("code"), "k7qhm-3xd9p");
    EXPECT_EQ(form->text("name"), "O'Brien Jr.");
    EXPECT_EQ(form->get("empty"), std::optional<std::string>(""));
    EXPECT_FALSE(form->get("missing"));
    // In order: an escape cut short, one whose digits are not hexadecimal, a name without =, a
    // name given twice, and a lone percent sign. One such piece refuses the whole form.
    for (const char* bad : {"a=%4", "a=%zz", "a", "a=1&a=2", "a=%"}) EXPECT_FALSE(serve::Form::parse(bad)) << bad;
    std::string many;
    // Counts from 0 to 64 inclusive, which makes 65 different names, so none is refused for being
    // given twice.
    for (int i = 0; i <= 64; ++i) many += "f" + std::to_string(i) + "=1&";
    EXPECT_FALSE(serve::Form::parse(many)) << "65 fields";
    // The blank before the semicolon is not part of the value, and no blank is needed after it.
    EXPECT_EQ(serve::CookieValue("a=1; fairlog_form=abc ;b=2", "fairlog_form"), std::optional<std::string>("abc"));
    // The name has to match from its beginning, so a cookie whose name merely ends in fairlog_form
    // is not taken for it.
    EXPECT_FALSE(serve::CookieValue("xfairlog_form=abc", "fairlog_form"));
}

TEST(ServeLimiter, TheTwentyFirstFailureInTenMinutesShutsAnAddressOutForTen) {
    serve::FailureLimiter limiter;
    const long long t0 = 1000;
    // fail() returns true once the address is shut out. These twenty fall at 1000 to 1019 and are
    // all let through.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(limiter.fail("10.0.0.1", t0 + i)) << i;
    EXPECT_FALSE(limiter.blocked("10.0.0.1", t0 + 20));
    // The ten minutes run from this failure at 1020: the address is still blocked at 1619 and free
    // again at 1620.
    EXPECT_TRUE(limiter.fail("10.0.0.1", t0 + 20));
    EXPECT_TRUE(limiter.blocked("10.0.0.1", t0 + 20 + 599));
    EXPECT_FALSE(limiter.blocked("10.0.0.1", t0 + 20 + 600));
    EXPECT_FALSE(limiter.blocked("10.0.0.2", t0 + 20)) << "another address is not shut out";
    // Failures older than ten minutes no longer count.
    serve::FailureLimiter slow;
    // At 31 seconds apart, a failure and the 19 before it span 589 seconds, and the one before
    // those is 620 seconds old. So no ten minutes hold more than 20, and all 40 pass.
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(slow.fail("10.0.0.3", i * 31)) << i;
    // A flood of addresses never grows past the bound.
    serve::FailureLimiter flood;
    // All the failures fall at the same second, so none is old enough to be dropped for its age,
    // and the bound has to hold by itself.
    for (std::size_t i = 0; i < serve::FailureLimiter::kMaxAddresses + 500; ++i) flood.fail("a" + std::to_string(i), 5);
    EXPECT_LE(flood.size(), serve::FailureLimiter::kMaxAddresses);
}

TEST(ServeSha256, KnownDigestsAndThePolicyThatNamesThem) {
    EXPECT_EQ(serve::Sha256Base64(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(serve::Sha256Base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    // 56 and 64 bytes: the padding needs a block of its own.
    EXPECT_EQ(serve::Sha256Base64("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE=");
    EXPECT_EQ(serve::Sha256Base64(std::string(64, 'a')), "/+BU/nrgy23GXDr5th1SCfQ5hR20PQulmXM33xVGaOs=");
    // The text between the tags is what gets hashed, so the digest of abc checked above turns up
    // again here. The hashes stand in the order of the scripts.
    const std::string policy = serve::PolicyFor("<p>x</p><script>abc</script><script></script>");
    EXPECT_NE(policy.find("script-src 'self' 'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=' "
                          "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=';"),
              std::string::npos)
        << policy;
    // No inline script: only the site's own script file.
    EXPECT_NE(serve::PolicyFor("<p>no script</p>").find("script-src 'self';"), std::string::npos);
    EXPECT_NE(policy.find("default-src 'none'"), std::string::npos);
}

}  // namespace
