// Headless Chromium driven over its DevTools pipe (--remote-debugging-pipe),
// for the phone page's test: a page loaded at a phone's size (390 x 844, a
// touch screen), script run in it, forms submitted as a user's tap submits
// them, and each new page waited for. Nothing goes to the network but the
// loopback server the test started.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace serve_test {

class Chromium {
public:
    // Starts the browser (a profile of its own, removed at the end) with a
    // viewport of `width` x `height` CSS pixels as a phone has it.
    Chromium(int width, int height, std::vector<std::string> flags = {});
    ~Chromium();
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    // False (and why) when Chromium is not installed or cannot start here.
    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

    // Opens `url` and waits for the page to load.
    bool open(const std::string& url);
    // The value of a script expression that gives a string (or a number or a
    // boolean, as JSON would write it); empty when it threw or gave none.
    std::optional<std::string> eval(const std::string& expression);
    // Runs `expression` (which submits a form or follows a link) and waits
    // for the next page to load.
    bool act_and_wait(const std::string& expression);
    // A DevTools command to the page (`params` as JSON) and its whole answer.
    std::optional<std::string> call(const std::string& method, const std::string& params = "{}");

private:
    int command(const std::string& method, const std::string& params_json, bool in_page = true);
    std::optional<std::string> reply(int id);
    bool wait_event(const std::string& method);
    bool read_message(std::string& message);
    bool send(const std::string& json);

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string profile_;
    std::string session_;
    std::string buffer_;
    std::deque<std::string> pending_;   // messages read but not yet taken
    int next_id_ = 1;
    bool ok_ = false;
    std::string why_;
};

// `text` as a JSON string literal, quotes included.
std::string JsonString(const std::string& text);

}  // namespace serve_test
