// A small HTTP/1.1 client for the server's tests and the load benchmark: one
// connection to a loopback port, requests sent whole, answers read whole
// (Content-Length or to the close), keep-alive while the server keeps it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ft {

struct HttpAnswer {
    int status = 0;                               // 0: no answer (refused, closed, timed out)
    std::multimap<std::string, std::string> headers;   // names in lower case
    std::string body;
    std::string header(const std::string& lower_name) const;   // "" when absent
};

class HttpClient {
public:
    explicit HttpClient(std::uint16_t port, int timeout_ms = 15000);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // One request; `headers` as "Name: value" lines without their CR LF. The
    // cookies the server set so far go with it (unless `headers` has a Cookie).
    HttpAnswer request(const std::string& method, const std::string& path,
                       const std::vector<std::string>& headers = {}, const std::string& body = {});
    HttpAnswer get(const std::string& path) { return request("GET", path); }
    // A form post from this site's own page (Origin of 127.0.0.1:port).
    HttpAnswer post_form(const std::string& path, const std::string& body, std::vector<std::string> headers = {});
    // Bytes sent raw on a fresh connection, and the answer read.
    HttpAnswer raw(const std::string& bytes);

    // The cookie jar: name -> value.
    std::map<std::string, std::string>& cookies() { return cookies_; }
    std::uint16_t port() const { return port_; }

private:
    bool connect_now();
    HttpAnswer read_answer(bool head);
    std::uint16_t port_;
    int timeout_ms_;
    int fd_ = -1;
    std::string pending_;
    std::map<std::string, std::string> cookies_;
};

// A form's body: name=value pairs %-encoded.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);
// The value of a hidden field `name` in a page ("" when none).
std::string HiddenValue(const std::string& html, const std::string& name);

}  // namespace ft
