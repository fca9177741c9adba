#include "chromium.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace serve_test {

namespace {

constexpr int kTimeoutMs = 30000;

std::string find_chromium() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (::access(candidate, X_OK) == 0) return candidate;
    return {};
}

// The JSON string starting at `at` (its opening quote), decoded.
std::string json_string_at(const std::string& s, std::size_t at) {
    std::string out;
    for (std::size_t i = at + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') break;
        if (c != '\\' || i + 1 >= s.size()) {
            out += c;
            continue;
        }
        const char e = s[++i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
            if (i + 4 >= s.size()) return out;
            const unsigned cp = static_cast<unsigned>(std::strtoul(s.substr(i + 1, 4).c_str(), nullptr, 16));
            i += 4;
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else if (cp < 0x800) {
                out += static_cast<char>(0xC0 | (cp >> 6));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (cp >> 12));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            }
            break;
        }
        default: out += e; break;
        }
    }
    return out;
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

Chromium::Chromium(int width, int height, std::vector<std::string> flags) {
    const std::string binary = find_chromium();
    if (binary.empty()) {
        why_ = "chromium is not installed (Debian package chromium)";
        return;
    }
    char dir[] = "/tmp/fairlog-serve-chromium-XXXXXX";
    if (!::mkdtemp(dir)) {
        why_ = "no profile directory";
        return;
    }
    profile_ = dir;
    int in_pipe[2], out_pipe[2];   // in: the browser reads; out: it writes
    if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0) {
        why_ = "no pipes";
        return;
    }
    std::vector<std::string> args = {binary, "--headless", "--disable-gpu", "--no-first-run",
                                     "--disable-background-networking", "--disable-component-update",
                                     "--disable-sync", "--disable-dev-shm-usage", "--hide-scrollbars",
                                     "--remote-debugging-pipe", "--user-data-dir=" + profile_,
                                     "--window-size=" + std::to_string(width) + "," + std::to_string(height)};
    if (::geteuid() == 0) args.push_back("--no-sandbox");   // the sandbox will not start as root
    args.insert(args.end(), flags.begin(), flags.end());
    args.push_back("about:blank");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in_pipe[0], 3);
        ::dup2(out_pipe[1], 4);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        for (int fd = 5; fd < 1024; ++fd) ::close(fd);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    to_ = in_pipe[1];
    from_ = out_pipe[0];
    ::fcntl(to_, F_SETFD, FD_CLOEXEC);
    ::fcntl(from_, F_SETFD, FD_CLOEXEC);
    if (pid_ < 0) {
        why_ = "cannot start chromium";
        return;
    }
    // The page the browser opened with, attached to as one session.
    const int targets = command("Target.getTargets", "{}", false);
    const auto list = reply(targets);
    if (!list) {
        why_ = "chromium does not answer on its pipe";
        return;
    }
    const std::size_t page = list->find("\"type\":\"page\"");
    const std::size_t id_at = page == std::string::npos ? page : list->rfind("\"targetId\":", page);
    if (id_at == std::string::npos) {
        why_ = "chromium has no page";
        return;
    }
    const std::string target = json_string_at(*list, id_at + 11);
    const auto attached = reply(command("Target.attachToTarget", "{\"targetId\":" + JsonString(target) + ",\"flatten\":true}", false));
    const std::size_t sid = attached ? attached->find("\"sessionId\":") : std::string::npos;
    if (sid == std::string::npos) {
        why_ = "cannot attach to chromium's page";
        return;
    }
    session_ = json_string_at(*attached, sid + 12);
    reply(command("Page.enable", "{}"));
    reply(command("Emulation.setDeviceMetricsOverride",
                  "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
                      ",\"deviceScaleFactor\":3,\"mobile\":true}"));
    reply(command("Emulation.setTouchEmulationEnabled", "{\"enabled\":true,\"maxTouchPoints\":5}"));
    ok_ = true;
}

Chromium::~Chromium() {
    if (to_ >= 0) ::close(to_);
    if (from_ >= 0) ::close(from_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (!profile_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(profile_, ec);
    }
}

bool Chromium::send(const std::string& json) {
    std::string bytes = json;
    bytes += '\0';
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(to_, bytes.data() + sent, bytes.size() - sent);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

int Chromium::command(const std::string& method, const std::string& params_json, bool in_page) {
    const int id = next_id_++;
    std::string json = "{\"id\":" + std::to_string(id) + ",\"method\":" + JsonString(method) + ",\"params\":" + params_json;
    if (in_page && !session_.empty()) json += ",\"sessionId\":" + JsonString(session_);
    json += "}";
    return send(json) ? id : -1;
}

bool Chromium::read_message(std::string& message) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    for (;;) {
        const std::size_t end = buffer_.find('\0');
        if (end != std::string::npos) {
            message = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{from_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[65536];
        const ssize_t n = ::read(from_, buf, sizeof buf);
        if (n <= 0) return false;
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
}

std::optional<std::string> Chromium::reply(int id) {
    if (id < 0) return std::nullopt;
    const std::string prefix = "{\"id\":" + std::to_string(id) + ",";
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->starts_with(prefix)) {
            std::string m = *it;
            pending_.erase(it);
            return m;
        }
    std::string message;
    while (read_message(message)) {
        if (message.starts_with(prefix)) return message;
        pending_.push_back(std::move(message));
    }
    return std::nullopt;
}

bool Chromium::wait_event(const std::string& method) {
    const std::string needle = "\"method\":\"" + method + "\"";
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->find(needle) != std::string::npos) {
            pending_.erase(it);
            return true;
        }
    std::string message;
    while (read_message(message)) {
        if (message.find(needle) != std::string::npos) return true;
        pending_.push_back(std::move(message));
    }
    return false;
}

bool Chromium::open(const std::string& url) {
    pending_.clear();
    if (!reply(command("Page.navigate", "{\"url\":" + JsonString(url) + "}"))) return false;
    return wait_event("Page.loadEventFired");
}

std::optional<std::string> Chromium::eval(const std::string& expression) {
    const auto answer = reply(command("Runtime.evaluate", "{\"expression\":" + JsonString(expression) +
                                                              ",\"returnByValue\":true,\"awaitPromise\":true}"));
    if (!answer || answer->find("\"exceptionDetails\"") != std::string::npos) return std::nullopt;
    const std::size_t value = answer->find("\"value\":");
    if (value == std::string::npos) return std::nullopt;
    const std::size_t start = value + 8;
    if ((*answer)[start] == '"') return json_string_at(*answer, start);
    const std::size_t end = answer->find_first_of(",}", start);
    return answer->substr(start, end - start);
}

std::optional<std::string> Chromium::call(const std::string& method, const std::string& params) {
    return reply(command(method, params));
}

bool Chromium::act_and_wait(const std::string& expression) {
    pending_.clear();
    // The action's own answer may come after the new page has started loading;
    // the load event is looked for among everything read meanwhile.
    const int id = command("Runtime.evaluate", "{\"expression\":" + JsonString(expression) + "}");
    if (id < 0) return false;
    return wait_event("Page.loadEventFired");
}

}  // namespace serve_test
