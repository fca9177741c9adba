/*
 * Writes HTTP requests as text over one loopback socket and parses what comes back. A request goes
 * out whole, then read_answer takes the head, the cookies and the body from pending_, the buffer
 * of bytes received but not yet used. The socket, that buffer and the cookies outlive a request,
 * so calls on one client affect each other. Failures don't throw from the socket calls; they come
 * back as an answer with status 0.
 */
#include "support/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace ft {

std::string HttpAnswer::header(const std::string& lower_name) const {
    const auto it = headers.find(lower_name);
    return it == headers.end() ? std::string() : it->second;
}

HttpClient::HttpClient(std::uint16_t port, int timeout_ms) : port_(port), timeout_ms_(timeout_ms) {}

HttpClient::~HttpClient() {
    if (fd_ >= 0) ::close(fd_);
}

bool HttpClient::connect_now() {
    if (fd_ >= 0) ::close(fd_);
    // Leftover bytes from the old connection would otherwise be parsed as the start of the next
    // answer.
    pending_.clear();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port_);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

namespace {

bool send_all(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE could end the test process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The status is stored only after the body is in, so each early return leaves it 0 even if headers
// were already parsed. Callers rely on that to tell a cut-off answer from a whole one.
HttpAnswer HttpClient::read_answer(bool head) {
    HttpAnswer answer;
    // One deadline covers the whole answer: each fill waits only for the time left, so a server
    // that trickles bytes can't stretch the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms_);
    auto fill = [&]() -> bool {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[65536];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return false;
        pending_.append(buf, static_cast<std::size_t>(n));
        return true;
    };
    std::size_t end;
    while ((end = pending_.find("\r\n\r\n")) == std::string::npos)
        if (!fill()) return answer;
    const std::string head_text = pending_.substr(0, end);
    pending_.erase(0, end + 4);
    std::size_t line_end = head_text.find("\r\n");
    const std::string status_line = head_text.substr(0, line_end);
    // "HTTP/1.1 200" is exactly 12 characters, with the code starting at index 9.
    if (status_line.size() < 12 || status_line.compare(0, 5, "HTTP/") != 0) return answer;
    const int status = std::atoi(status_line.c_str() + 9);
    // line_end is the break before the next header line; it becomes npos once the last line has
    // been taken, which ends the loop.
    while (line_end != std::string::npos) {
        const std::size_t start = line_end + 2;
        line_end = head_text.find("\r\n", start);
        const std::string line = head_text.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        answer.headers.emplace(lower(line.substr(0, colon)), value);
    }
    // From "sid=abc; Path=/" eq is 3 and semi is 7, so the jar gets sid -> abc and the attributes
    // are dropped. A later cookie of the same name replaces the earlier one.
    for (auto [it, last] = answer.headers.equal_range("set-cookie"); it != last; ++it) {
        const std::string& c = it->second;
        const std::size_t eq = c.find('='), semi = c.find(';');
        if (eq != std::string::npos) cookies_[c.substr(0, eq)] = c.substr(eq + 1, semi == std::string::npos ? std::string::npos : semi - eq - 1);
    }
    const std::string length = answer.header("content-length");
    // An answer to HEAD may state a Content-Length yet carries no body, so waiting for those bytes
    // would run into the deadline.
    if (head) {
        // no body
    } else if (!length.empty()) {
        const std::size_t n = std::stoul(length);
        while (pending_.size() < n)
            if (!fill()) return answer;
        answer.body = pending_.substr(0, n);
        // Only this body is removed; bytes beyond it stay for the next answer on the connection.
        pending_.erase(0, n);
    } else {
        // With no length given, the body is whatever arrives until fill gives up.
        while (fill()) {
        }
        answer.body = std::move(pending_);
        pending_.clear();
    }
    answer.status = status;
    if (lower(answer.header("connection")) == "close") {
        ::close(fd_);
        fd_ = -1;
    }
    return answer;
}

HttpAnswer HttpClient::request(const std::string& method, const std::string& path, const std::vector<std::string>& headers,
                               const std::string& body) {
    std::string text = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n";
    bool has_cookie = false;
    for (const std::string& h : headers) {
        text += h + "\r\n";
        has_cookie |= lower(h.substr(0, 7)) == "cookie:";
    }
    if (!has_cookie && !cookies_.empty()) {
        text += "Cookie: ";
        bool first = true;
        for (const auto& [n, v] : cookies_) {
            text += (first ? "" : "; ") + n + "=" + v;
            first = false;
        }
        text += "\r\n";
    }
    // A POST states its length even when empty, so the server knows that no body follows.
    if (!body.empty() || method == "POST") text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    text += "\r\n" + body;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A kept connection the server has closed meanwhile is made again once.
        if (fd_ < 0 && !connect_now()) return {};
        if (!send_all(fd_, text)) {
            ::close(fd_);
            fd_ = -1;
            continue;
        }
        HttpAnswer answer = read_answer(method == "HEAD");
        // Status 0 on the first attempt drops the connection and goes round again on a new one;
        // the second attempt's answer is returned whatever it is.
        if (answer.status != 0 || attempt == 1) return answer;
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (method == "POST") return answer;   // never sent twice: it may have been taken
    }
    return {};
}

HttpAnswer HttpClient::post_form(const std::string& path, const std::string& body, std::vector<std::string> headers) {
    headers.push_back("Content-Type: application/x-www-form-urlencoded");
    // Names the same host and port as the Host header that request writes, so the post looks
    // same-origin.
    headers.push_back("Origin: http://127.0.0.1:" + std::to_string(port_));
    return request("POST", path, headers, body);
}

// Uses its own connection and closes it afterwards, so odd bytes can't disturb a later request.
// The jar's cookies are not added, though any the answer sets are kept.
HttpAnswer HttpClient::raw(const std::string& bytes) {
    if (!connect_now() || !send_all(fd_, bytes)) return {};
    HttpAnswer answer = read_answer(false);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return answer;
}

// Works byte by byte: the pair a and "x y&" becomes a=x%20y%26, with a space as %20 and not as a
// plus sign.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        for (const std::string* part : {&name, &value}) {
            for (char c : *part) {
                // Unsigned, because a negative char would be out of range for isalnum and for the
                // kHex index.
                const unsigned char u = static_cast<unsigned char>(c);
                if (std::isalnum(u) || u == '-' || u == '_' || u == '.' || u == '~') out += c;
                else {
                    out += '%';
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                }
            }
            if (part == &name) out += '=';
        }
    }
    return out;
}

// Finds the field only where value follows name directly, one space apart and in double quotes.
// The text is returned as it stands in the page, with no entities decoded.
std::string HiddenValue(const std::string& html, const std::string& name) {
    const std::string marker = "name=\"" + name + "\" value=\"";
    const std::size_t at = html.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t start = at + marker.size();
    return html.substr(start, html.find('"', start) - start);
}

}  // namespace ft
