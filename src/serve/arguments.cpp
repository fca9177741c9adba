/*
 * Turns the words of the command line into checked options or one error text, and reads an
 * ADDR:PORT pair into its two parts. ParseArgs walks the words once and collects the values, then
 * checks what depends on the whole line: the listen address through ParseEndpoint, the pairing of
 * certificate and key, and the proxy's address. The first problem found ends the parse, so a
 * caller has to look at the error before using the options. No socket or file is opened here.
 */
#include "serve/arguments.h"

#include <arpa/inet.h>

#include <charconv>

#include "text/command_line.h"

namespace serve {

const char* const kUsageLine =
    "Usage: fairlog-serve [--data DIR] [--listen ADDR:PORT] [--cert FILE --key FILE] [--proxy ADDR]\n";

const char* const kHelp =
    "Usage: fairlog-serve [--data DIR] [--listen ADDR:PORT] [--cert FILE --key FILE] [--proxy ADDR]\n"
    "\n"
    "Serves the Fairlog league on the web while the program runs at the\n"
    "terminal: the standings as fairlog-publish writes them, as the league's\n"
    "files stand, with tonight's cards from phones marked provisional (/),\n"
    "and a page where players post their cards from their phones with their\n"
    "group's entry code (/enter). A posted card waits in the folder FAIRPOST\n"
    "of the data directory until the secretary approves it in Fairlog\n"
    "(Options, Phone Cards); the server writes nothing else.\n"
    "\n"
    "  --data DIR          the league's data directory (default: the data path\n"
    "                      of the set-up file FRLSETUP.DAT in $FAIRDEFS, else in\n"
    "                      the current directory; without one, the current\n"
    "                      directory)\n"
    "  --listen ADDR:PORT  where to listen (default 127.0.0.1:8080; [::1]:8080\n"
    "                      for IPv6; port 0: any free port, named on start)\n"
    "  --cert FILE         TLS: the server's certificate chain (PEM); with --key\n"
    "  --key FILE          TLS: its private key (PEM)\n"
    "  --proxy ADDR        a reverse proxy in front of the server: requests from\n"
    "                      ADDR are taken to come from the last address of their\n"
    "                      X-Forwarded-For header\n"
    "  --help              print this text\n"
    "  --version           print the version\n"
    "\n"
    "It runs until stopped (Ctrl-C, SIGTERM). Exit status: 0 when stopped; 2\n"
    "for a bad command line, no league, or an address it cannot listen on.\n";

// IPv6 gets its brackets back, which keep the colons inside the address apart from the one before
// the port.
std::string Endpoint::text() const {
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<Endpoint> ParseEndpoint(std::string_view text, std::string& error) {
    Endpoint e;
    std::string_view host, port;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        // The length test comes before the index, so "[::1]" (the bracket at 4, size 5) is refused
        // without reading past its end.
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
            error = "--listen " + std::string(text) + ": write an IPv6 address as [ADDR]:PORT";
            return std::nullopt;
        }
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
        e.ipv6 = true;
    } else {
        // The last colon splits, so an IPv6 address without brackets, such as ::1:8080, leaves ::1
        // as the host and is then refused as not IPv4.
        const std::size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) {
            error = "--listen " + std::string(text) + ": give ADDR:PORT, for instance 127.0.0.1:8080";
            return std::nullopt;
        }
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    e.host = std::string(host);
    // Sixteen bytes hold the larger binary form, that of IPv6. The bytes are not used: the call
    // only checks the text, so a host name such as localhost is refused.
    unsigned char buf[16];
    if (inet_pton(e.ipv6 ? AF_INET6 : AF_INET, e.host.c_str(), buf) != 1) {
        error = "--listen " + std::string(text) + ": " + e.host + " is not an " + (e.ipv6 ? "IPv6" : "IPv4") +
                " address";
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end test refuses trailing text such as 80a. 70000 fits in the unsigned value and is
    // caught by the bound; without it the cast to 16 bits would make it 4464.
    if (port.empty() || ec != std::errc{} || end != port.data() + port.size() || value > 65535) {
        error = "--listen " + std::string(text) + ": the port must be a number from 0 to 65535";
        return std::nullopt;
    }
    e.port = static_cast<std::uint16_t>(value);
    return e;
}

ParsedArgs ParseArgs(const std::vector<std::string_view>& words) {
    ParsedArgs parsed;
    std::optional<std::string> listen;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // Help or version ends the parse at once: later words are not looked at, and the checks
        // after the loop are not made.
        if (const cli::InfoOption info = cli::InfoOptionOf(word); info != cli::InfoOption::None) {
            (info == cli::InfoOption::Help ? parsed.args.help : parsed.args.version) = true;
            return parsed;
        }
        // The first call that answers true ends the chain. It can answer true and still leave an
        // error text, so that is tested before the next word.
        if (cli::TakeValue(words, i, "--data", parsed.args.data_dir, parsed.error) ||
            cli::TakeValue(words, i, "--listen", listen, parsed.error) ||
            cli::TakeValue(words, i, "--cert", parsed.args.cert, parsed.error) ||
            cli::TakeValue(words, i, "--key", parsed.args.key, parsed.error) ||
            cli::TakeValue(words, i, "--proxy", parsed.args.proxy, parsed.error)) {
            if (!parsed.error.empty()) return parsed;
            continue;
        }
        parsed.error = word.starts_with('-') ? "unknown option " + std::string(word)
                                             : "unexpected word " + std::string(word);
        return parsed;
    }
    if (listen) {
        const auto endpoint = ParseEndpoint(*listen, parsed.error);
        if (!endpoint) return parsed;
        parsed.args.listen = *endpoint;
    }
    // Differs when just one of the two is given; both or neither pass.
    if (parsed.args.cert.has_value() != parsed.args.key.has_value()) {
        parsed.error = parsed.args.cert ? "--cert needs --key" : "--key needs --cert";
        return parsed;
    }
    if (parsed.args.proxy) {
        unsigned char buf[16];
        if (inet_pton(AF_INET, parsed.args.proxy->c_str(), buf) != 1 &&
            inet_pton(AF_INET6, parsed.args.proxy->c_str(), buf) != 1) {
            parsed.error = "--proxy " + *parsed.args.proxy + ": not an IPv4 or IPv6 address";
            return parsed;
        }
    }
    return parsed;
}

}  // namespace serve
