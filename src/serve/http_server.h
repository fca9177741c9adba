// fairlog-serve's HTTP side, on libmicrohttpd: every request routed, checked
// against the limits (http_settings.h, the failures per address of
// limiter.h), and answered from the league's view of the moment (league_view.h).
//
//   GET  /, /index.html, /players/N.html, /courses/N.html   the board
//   GET  /enter, POST /enter                                the phone pages
//
// Anything else is 404 (405 for a method a path does not take). No request
// ever names a file: pages are looked up by path among those built; a card is
// written under a name the server makes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "serve/arguments.h"
#include "serve/http_settings.h"
#include "serve/league_view.h"
#include "serve/limiter.h"

struct MHD_Daemon;

namespace serve {

struct ServerOptions {
    Endpoint listen;
    std::string cert_pem, key_pem;     // both empty: plain HTTP
    std::optional<std::string> proxy;  // its X-Forwarded-For is believed
    HttpSettings http = DefaultHttpSettings();
};

class HttpServer {
public:
    HttpServer(LeagueWatch& watch, ServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Starts listening: "" when it does, else why not.
    std::string start();
    // The port it listens on (the one chosen when 0 was asked for).
    std::uint16_t port() const { return port_; }
    void stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    MHD_Daemon* daemon_ = nullptr;
    std::uint16_t port_ = 0;
};

}  // namespace serve
