/*
 * Runs a headless Chromium from tests and supplies the JSON reading and writing its DevTools
 * messages need. Commands go out through post() under a rising id, and call() reads until the
 * answer with that id comes, putting other messages in events_, where wait_for_event() looks
 * first. Bytes read past one message stay in buffer_ for the next. The constructor has to obtain
 * session_ before a page command can be sent, since those carry it. open() has to come before
 * act_and_wait(), because it turns on the page events that both wait for.
 */
#include "support/devtools.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>


namespace devtools {

namespace {

// ---- reading JSON ----------------------------------------------------------------------

class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}
    // The first character that is not blank picks the branch, and each branch leaves at_ just past
    // its value. Nested values come back here by recursion. On false, `out` may be half filled,
    // which is harmless because ParseJson then drops the whole value.
    bool value(Json& out) {
        blanks();
        if (at_ >= s_.size()) return false;
        const char c = s_[at_];
        if (c == '{') return object(out);
        if (c == '[') return array(out);
        if (c == '"') {
            out.kind = Json::Kind::String;
            return string(out.string);
        }
        if (word("true")) return out.kind = Json::Kind::Bool, out.boolean = true, true;
        if (word("false")) return out.kind = Json::Kind::Bool, out.boolean = false, true;
        if (word("null")) return out.kind = Json::Kind::Null, true;
        return number(out);
    }
    // Blanks after the value are allowed but nothing else, so "1 " is done and "1 2" is not.
    bool done() {
        blanks();
        return at_ == s_.size();
    }

private:
    void blanks() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) ++at_;
    }
    // Moves at_ only on a full match, so value() can try one word after another from the same
    // place. compare() clips to what is left of the text, so a short tail is simply unequal.
    bool word(const char* w) {
        const std::string_view v(w);
        if (s_.compare(at_, v.size(), v) != 0) return false;
        at_ += v.size();
        return true;
    }
    // strtod finds the end of the number itself: on "12,3" it stops at the comma and at_ moves by
    // 2. Nothing consumed means no value stands here, which is also how value() rejects stray
    // characters.
    bool number(Json& out) {
        const char* start = s_.c_str() + at_;
        char* end = nullptr;
        out.number = std::strtod(start, &end);
        if (end == start) return false;
        out.kind = Json::Kind::Number;
        at_ += static_cast<std::size_t>(end - start);
        return true;
    }
    // Writes a code point as one to four UTF-8 bytes, six bits to each trailing byte. U+20AC takes
    // the third branch: 0xE0|2, 0x80|0x02, 0x80|0x2C, giving E2 82 AC.
    static void utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    bool hex4(unsigned& v) {
        if (at_ + 4 > s_.size()) return false;
        v = static_cast<unsigned>(std::strtoul(s_.substr(at_, 4).c_str(), nullptr, 16));
        at_ += 4;
        return true;
    }
    // Expects at_ on the opening quote and leaves it past the closing one. Bytes other than
    // escapes are copied as they are, so UTF-8 in the text passes through. Running out of text
    // before the closing quote is a failure.
    bool string(std::string& out) {
        ++at_;
        while (at_ < s_.size()) {
            const char c = s_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= s_.size()) return false;
            const char e = s_[at_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                unsigned cp = 0;
                if (!hex4(cp)) return false;
                if (cp >= 0xD800 && cp < 0xDC00 && s_.compare(at_, 2, "\\u") == 0) {
                    at_ += 2;
                    unsigned low = 0;
                    if (!hex4(low)) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                utf8(out, cp);
                break;
            }
            // The quote, the backslash and the slash stand for themselves after a backslash.
            default: out += e;
            }
        }
        return false;
    }
    bool array(Json& out) {
        out.kind = Json::Kind::Array;
        ++at_;
        blanks();
        // The empty array is settled here because the loop wants a value first. For the same
        // reason "[1,]" fails: after the comma, value() meets the bracket.
        if (at_ < s_.size() && s_[at_] == ']') return ++at_, true;
        for (;;) {
            Json v;
            if (!value(v)) return false;
            out.array.push_back(std::move(v));
            blanks();
            if (at_ >= s_.size()) return false;
            if (s_[at_] == ',') {
                ++at_;
                continue;
            }
            return s_[at_++] == ']';
        }
    }
    bool object(Json& out) {
        out.kind = Json::Kind::Object;
        ++at_;
        blanks();
        if (at_ < s_.size() && s_[at_] == '}') return ++at_, true;
        for (;;) {
            blanks();
            std::string key;
            if (at_ >= s_.size() || s_[at_] != '"' || !string(key)) return false;
            blanks();
            if (at_ >= s_.size() || s_[at_++] != ':') return false;
            Json v;
            if (!value(v)) return false;
            // Key and value are added together, and only once the value has parsed, so keys[i] and
            // values[i] stay paired.
            out.keys.push_back(std::move(key));
            out.values.push_back(std::move(v));
            blanks();
            if (at_ >= s_.size()) return false;
            if (s_[at_] == ',') {
                ++at_;
                continue;
            }
            return s_[at_++] == '}';
        }
    }
    // A reference, not a copy: the text must outlive the Reader.
    const std::string& s_;
    std::size_t at_ = 0;
};

// What both lookups return by reference on a miss. Chained lookups such as
// ["error"]["message"].str() therefore need no checks and end in an empty string.
const Json kNull;

// The steady clock keeps deadlines right when the machine's time of day is changed.
int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The first of duplicate keys wins. The reference points into this Json, or at kNull, so it must
// not be kept longer than the value it came from.
const Json& Json::operator[](const std::string& key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return values[i];
    return kNull;
}

const Json& Json::operator[](std::size_t i) const { return i < array.size() ? array[i] : kNull; }

std::optional<Json> ParseJson(const std::string& text) {
    Reader r(text);
    Json v;
    if (!r.value(v) || !r.done()) return std::nullopt;
    return v;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// ---- the browser ---------------------------------------------------------------------------

std::string JsonText(const Json& v) {
    switch (v.kind) {
    case Json::Kind::Null: return "null";
    case Json::Kind::Bool: return v.boolean ? "true" : "false";
    // Seventeen significant digits bring a double back exactly: 3 is written "3" and 0.1 is
    // written "0.10000000000000001".
    case Json::Kind::Number: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v.number);
        return buf;
    }
    case Json::Kind::String: return JsonString(v.string);
    case Json::Kind::Array: {
        std::string out = "[";
        for (std::size_t i = 0; i < v.array.size(); ++i) out += (i ? "," : "") + JsonText(v.array[i]);
        return out + "]";
    }
    case Json::Kind::Object: {
        std::string out = "{";
        for (std::size_t i = 0; i < v.keys.size(); ++i)
            out += (i ? "," : "") + JsonString(v.keys[i]) + ":" + JsonText(v.values[i]);
        return out + "}";
    }
    }
    return "null";
}

std::string FindChromium() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (::access(candidate, X_OK) == 0) return candidate;
    return {};
}

ft::Outcome RunHeadless(const std::string& chromium, const std::vector<std::string>& flags, const std::string& url,
                        const std::filesystem::path& cwd) {
    // mkdtemp replaces the six X's in place, so afterwards this string is the real directory name.
    std::string profile = (std::filesystem::temp_directory_path() / "fairlog-chromium-XXXXXX").string();
    if (!::mkdtemp(profile.data())) return ft::Outcome{-1, "", "mkdtemp failed"};
    ft::Invocation how;
    how.argv = {chromium, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage", "--hide-scrollbars",
                "--user-data-dir=" + profile};
    if (::geteuid() == 0) how.argv.push_back("--no-sandbox");   // the sandbox will not start as root
    how.argv.insert(how.argv.end(), flags.begin(), flags.end());
    how.argv.push_back(url);
    how.cwd = cwd;
    how.timeout_seconds = 90;
    ft::Outcome run = ft::RunProgram(how);
    // With an error code remove_all does not throw for a file it cannot delete, and the run's
    // outcome still reaches the caller.
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
    return run;
}

// Does not throw when a step here fails: it returns with session_ empty, so ok() is false and
// error_ tells why.
Chromium::Chromium(const std::string& path, const std::vector<std::string>& flags) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fairlog-chromium-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        error_ = "mkdtemp failed";
        return;
    }
    profile_ = tmpl;
    int commands[2], answers[2];
    if (::pipe(commands) != 0 || ::pipe(answers) != 0) {
        error_ = "pipe failed";
        return;
    }
    pid_ = ::fork();
    // Both pipe ends are first copied to descriptors from 10 up. Without that, the dup2 onto 3
    // could overwrite the answers pipe if it already sat there.
    if (pid_ == 0) {
        // The browser reads commands on 3 and writes answers on 4.
        const int in = ::fcntl(commands[0], F_DUPFD, 10), out = ::fcntl(answers[1], F_DUPFD, 10);
        ::dup2(in, 3);
        ::dup2(out, 4);
        // Closes the copies and the test's own pipe ends. If the browser kept a writing end of its
        // command pipe, it would not see end of file when the test closes its side.
        for (int fd = 5; fd < 1024; ++fd) ::close(fd);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<std::string> args{path, "--headless", "--remote-debugging-pipe", "--disable-gpu", "--no-first-run",
                                      "--disable-background-networking", "--disable-component-update",
                                      "--disable-sync", "--disable-dev-shm-usage", "--hide-scrollbars",
                                      "--user-data-dir=" + profile_};
        if (::geteuid() == 0) args.push_back("--no-sandbox");   // the sandbox will not start as root
        args.insert(args.end(), flags.begin(), flags.end());
        args.push_back("about:blank");
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change from here until execv.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        // Reached only when execv fails. _Exit leaves without running the exit handlers or
        // flushing the output buffers copied from the test process.
        std::_Exit(127);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    // The browser's ends are closed on this side, so its exit shows up in next_message() as end of
    // file.
    to_browser_ = commands[1];
    from_browser_ = answers[0];
    // These two commands go to the browser itself, hence in_session false: session_ is not known
    // until the second is answered. With "flatten", page commands then use the same pipe and are
    // told apart by their sessionId.
    const auto target = call("Target.createTarget", "{\"url\":\"about:blank\"}", false);
    if (!target) {
        error_ = "the browser did not answer (" + error_ + ")";
        return;
    }
    const auto attached = call("Target.attachToTarget",
                               "{\"targetId\":" + JsonString((*target)["targetId"].str()) + ",\"flatten\":true}", false);
    if (attached) session_ = (*attached)["sessionId"].str();
    if (session_.empty()) error_ = "no page to drive";
}

Chromium::~Chromium() {
    if (to_browser_ >= 0) ::close(to_browser_);
    if (from_browser_ >= 0) ::close(from_browser_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // Gives the browser up to 50 waits of 0.1 s, about five seconds, to end by itself. If it
        // was reaped in this loop, the next waitpid returns -1, not 0, and SIGKILL is skipped.
        for (int i = 0; i < 50 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) ::usleep(100000);
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    // Comes last, once the browser can no longer write to its profile.
    std::error_code ec;
    std::filesystem::remove_all(profile_, ec);
}

// Returns the next NUL-ended message, from buffer_ if a whole one is there, otherwise after
// reading more. One read may bring part of a message or several. Empty means a time-out, end of
// file, a read error or text that is not JSON.
std::optional<Json> Chromium::next_message(int timeout_ms) {
    const int64_t deadline = now_ms() + timeout_ms;
    for (;;) {
        if (const std::size_t end = buffer_.find('\0'); end != std::string::npos) {
            const std::string text = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return ParseJson(text);
        }
        const int64_t left = deadline - now_ms();
        if (left <= 0) return std::nullopt;
        pollfd p{from_browser_, POLLIN, 0};
        // A time-out or an interrupted poll goes back to the deadline check, which decides whether
        // to go on.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buf[65536];
        const ssize_t n = ::read(from_browser_, buf, sizeof buf);
        if (n <= 0) return std::nullopt;
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
}

// `params` is pasted in as it stands, so it must already be valid JSON. Returns the id the answer
// will carry, or -1 when the message was not written whole.
int Chromium::post(const std::string& method, const std::string& params, bool in_session) {
    const int id = next_id_++;
    std::string message = "{\"id\":" + std::to_string(id) + ",\"method\":" + JsonString(method) + ",\"params\":" + params;
    if (in_session) message += ",\"sessionId\":" + JsonString(session_);
    message += "}";
    message += '\0';
    if (::write(to_browser_, message.data(), message.size()) != static_cast<ssize_t>(message.size())) return -1;
    return id;
}

std::optional<Json> Chromium::call(const std::string& method, const std::string& params, bool in_session) {
    const int id = post(method, params, in_session);
    if (id < 0) return std::nullopt;
    const int64_t deadline = now_ms() + 30000;
    while (now_ms() < deadline) {
        auto answer = next_message(static_cast<int>(deadline - now_ms()));
        if (!answer) return std::nullopt;
        // The kind is tested first because events carry no id, and a missing one would read as the
        // number 0.
        if ((*answer)["id"].kind == Json::Kind::Number && static_cast<int>((*answer)["id"].number) == id) {
            if ((*answer)["error"].kind != Json::Kind::Null) {
                error_ = method + ": " + (*answer)["error"]["message"].str();
                return std::nullopt;
            }
            return (*answer)["result"];
        }
        // Events can arrive ahead of the answer, the load event of a quick page for one; kept
        // here, they are still found by wait_for_event().
        events_.push_back(std::move(*answer));
    }
    return std::nullopt;
}

// Takes a kept event first and removes just that one. Messages read while waiting that do not
// match are dropped, late answers to post() among them.
bool Chromium::wait_for_event(const std::string& method, int timeout_ms) {
    for (auto it = events_.begin(); it != events_.end(); ++it)
        if ((*it)["method"].str() == method) {
            events_.erase(it);
            return true;
        }
    const int64_t deadline = now_ms() + timeout_ms;
    while (now_ms() < deadline) {
        auto message = next_message(static_cast<int>(deadline - now_ms()));
        if (!message) return false;
        if ((*message)["method"].str() == method) return true;
    }
    return false;
}

bool Chromium::open(const std::string& url, int width, int height, double scale, bool touch) {
    // A load event left from an earlier page would otherwise end the wait below at once.
    events_.clear();
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", scale);
    if (!call("Emulation.setDeviceMetricsOverride", "{\"width\":" + std::to_string(width) + ",\"height\":" +
                                                       std::to_string(height) + ",\"deviceScaleFactor\":" + factor +
                                                       ",\"mobile\":true}"))
        return false;
    if (touch && !call("Emulation.setTouchEmulationEnabled", "{\"enabled\":true,\"maxTouchPoints\":5}")) return false;
    // Must precede the navigation, as Chromium sends page events only after this.
    if (!call("Page.enable", "{}")) return false;
    if (!call("Page.navigate", "{\"url\":" + JsonString(url) + "}")) return false;
    return wait_for_event("Page.loadEventFired", 30000);
}

bool Chromium::act_and_wait(const std::string& expression) {
    events_.clear();
    // The action's own answer may come after the new page has begun to load
    // (or never, its page gone): it is not waited for, and the load event is
    // looked for among everything read meanwhile.
    if (post("Runtime.evaluate", "{\"expression\":" + JsonString(expression) + "}") < 0) return false;
    return wait_for_event("Page.loadEventFired", 30000);
}

// Promise.resolve lets plain values and promises take one path, and the result travels as JSON
// text: "1+1" comes back as "2" and is parsed to a number. It has to be an expression, since it is
// placed inside parentheses. One giving undefined has no JSON text, so the parse fails and error_
// names the type.
std::optional<Json> Chromium::eval(const std::string& expression) {
    const auto result = call("Runtime.evaluate", "{\"expression\":" + JsonString("Promise.resolve(" + expression + ").then(v => JSON.stringify(v))") +
                                                     ",\"returnByValue\":true,\"awaitPromise\":true}");
    if (!result) return std::nullopt;
    // Set both when the script throws and when its promise is rejected.
    if ((*result)["exceptionDetails"].kind != Json::Kind::Null) {
        error_ = "the script failed: " + (*result)["exceptionDetails"]["text"].str();
        return std::nullopt;
    }
    auto value = ParseJson((*result)["result"]["value"].str());
    if (!value) error_ = "not JSON: " + (*result)["result"]["type"].str() + " " + (*result)["result"]["value"].str();
    return value;
}

std::vector<Chromium::AxNode> Chromium::accessibility_tree() {
    std::vector<AxNode> nodes;
    if (!call("Accessibility.enable", "{}")) return nodes;
    const auto tree = call("Accessibility.getFullAXTree", "{}");
    if (!tree) return nodes;
    for (const Json& node : (*tree)["nodes"].array) {
        // A node without the "ignored" member reads as false and is kept.
        if (node["ignored"].boolean) continue;
        nodes.push_back({node["role"]["value"].str(), node["name"]["value"].str()});
    }
    return nodes;
}

}  // namespace devtools
