// The command line of fairlog-serve:
//   fairlog-serve [--data DIR] [--listen ADDR:PORT] [--cert FILE --key FILE] [--proxy ADDR]
// Each option may be written "--name=VALUE" and given once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serve {

// An address to listen on: IPv4 "127.0.0.1:8080" or IPv6 "[::1]:8080". Port
// 0 lets the system choose one (the command says which).
struct Endpoint {
    bool ipv6 = false;
    std::string host = "127.0.0.1";   // as given, without brackets
    std::uint16_t port = 8080;
    std::string text() const;          // "127.0.0.1:8080", "[::1]:8080"
};
// The endpoint `text` names; empty with `error` saying why.
std::optional<Endpoint> ParseEndpoint(std::string_view text, std::string& error);

struct ServeArgs {
    bool help = false;
    bool version = false;
    std::optional<std::string> data_dir;   // --data DIR
    Endpoint listen;                       // --listen ADDR:PORT
    std::optional<std::string> cert;       // --cert FILE (PEM): TLS, with --key
    std::optional<std::string> key;        // --key FILE (PEM)
    std::optional<std::string> proxy;      // --proxy ADDR: a reverse proxy whose X-Forwarded-For is believed
};

struct ParsedArgs {
    ServeArgs args;
    std::string error;   // empty when the command line is good
};

// The words after the program's name. An unknown option or word, a repeated
// option, an option without its value, a bad address, or --cert without --key
// (or the other way round) is an error saying so.
ParsedArgs ParseArgs(const std::vector<std::string_view>& words);

extern const char* const kUsageLine;
extern const char* const kHelp;

}  // namespace serve
