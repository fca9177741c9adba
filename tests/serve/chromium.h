// Headless Chromium for the phone page's test (support/devtools.h): a page
// loaded at a phone's size on a touch screen (three device pixels to a CSS
// pixel, as a phone has), script values as text, forms submitted as a tap
// submits them and each new page waited for. Nothing goes to the network but
// the loopback server the test started.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/devtools.h"

namespace serve_test {

class Chromium {
public:
    // Starts the browser with `flags` besides the headless ones, for pages
    // of `width` x `height` CSS pixels.
    Chromium(int width, int height, std::vector<std::string> flags = {});

    // False (and why) when Chromium is not installed or cannot start here.
    bool ok() const { return browser_ && browser_->ok(); }
    const std::string& why() const { return why_; }

    // Opens `url` and waits for the page to load.
    bool open(const std::string& url) { return browser_->open(url, width_, height_, 3, true); }
    // The value of a script expression: a string as it is, any other value
    // as JSON writes it; empty when it threw.
    std::optional<std::string> eval(const std::string& expression);
    // Runs `expression` (which submits a form or follows a link) and waits
    // for the next page to load.
    bool act_and_wait(const std::string& expression) { return browser_->act_and_wait(expression); }
    // A DevTools command to the page (`params` as JSON) and its result as JSON.
    std::optional<std::string> call(const std::string& method, const std::string& params = "{}");

private:
    int width_, height_;
    std::unique_ptr<devtools::Chromium> browser_;
    std::string why_;
};

}  // namespace serve_test
