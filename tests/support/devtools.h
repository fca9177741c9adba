// Headless Chromium driven over the DevTools protocol on a pipe
// (--remote-debugging-pipe: commands on its descriptor 3, answers on 4, each
// message JSON ended by a NUL), for what --dump-dom cannot show: a page laid
// out at a phone's size, its scripts run on demand, and the accessibility
// tree a screen reader reads, forms submitted as a tap submits them and the
// next page waited for. A small JSON reader (and writer) comes with it.
// Nothing goes to the network but what the test itself serves.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace devtools {

// A JSON value.
struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<Json> array;
    std::vector<std::string> keys;   // an object's members: keys[i] names values[i]
    std::vector<Json> values;

    // The member `key` of an object, or a null value.
    const Json& operator[](const std::string& key) const;
    const Json& operator[](std::size_t i) const;
    std::string str() const { return kind == Kind::String ? string : std::string(); }
};

// Parses `text`; empty when it is not JSON.
std::optional<Json> ParseJson(const std::string& text);
// `text` as a JSON string literal.
std::string JsonString(const std::string& text);
// `value` written back as compact JSON (no blanks between its parts).
std::string JsonText(const Json& value);

// The Chromium of the machine (Debian's package), or "" when there is none.
std::string FindChromium();

// `chromium` run once, headless, on `url` with `flags` (--dump-dom,
// --screenshot=..., a window size) besides its own, a profile of its own
// (removed after) and `cwd` as its directory: what it wrote, and its status.
ft::Outcome RunHeadless(const std::string& chromium, const std::vector<std::string>& flags, const std::string& url,
                        const std::filesystem::path& cwd);

class Chromium {
public:
    // Starts the browser (`path`) with a profile of its own and `flags`
    // besides the headless ones; check ok().
    explicit Chromium(const std::string& path, const std::vector<std::string>& flags = {});
    ~Chromium();
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;
    bool ok() const { return pid_ > 0 && !session_.empty(); }
    const std::string& error() const { return error_; }

    // The page shown at `width` x `height` CSS pixels as a phone shows it
    // (its viewport meta counts; `scale` device pixels to a CSS pixel; a
    // touch screen with `touch`), loaded from `url`. False on a time-out.
    bool open(const std::string& url, int width, int height, double scale = 1, bool touch = false);
    // Runs `expression` (one that submits a form or follows a link) and waits
    // for the next page to load.
    bool act_and_wait(const std::string& expression);
    // A DevTools command to the page (`params` as JSON) and its result.
    std::optional<Json> command(const std::string& method, const std::string& params = "{}") {
        return call(method, params);
    }
    // The value of a JavaScript expression, as JSON.stringify writes it
    // (awaited when it is a promise).
    std::optional<Json> eval(const std::string& expression);
    // The page's accessibility tree: every node Chromium does not ignore,
    // with its role and computed name.
    struct AxNode {
        std::string role, name;
    };
    std::vector<AxNode> accessibility_tree();

private:
    std::optional<Json> call(const std::string& method, const std::string& params, bool in_session = true);
    int post(const std::string& method, const std::string& params, bool in_session = true);
    std::optional<Json> next_message(int timeout_ms);
    bool wait_for_event(const std::string& method, int timeout_ms);

    pid_t pid_ = -1;
    int to_browser_ = -1, from_browser_ = -1;
    std::string profile_, buffer_, session_, error_;
    int next_id_ = 1;
    std::vector<Json> events_;
};

}  // namespace devtools
