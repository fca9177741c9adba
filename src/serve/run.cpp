/*
 * Carries one run from arguments to exit status: options and PEM files are read, the league
 * loaded, the server started, and the main thread then waits for a signal. The league is loaded
 * before the server starts, so the first request already finds a view. The watch is declared
 * before the server that refers to it and so outlives it on every return path.
 */
#include "serve/run.h"

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "serve/arguments.h"
#include "serve/http_server.h"
#include "serve/league_view.h"
#include "sys/file_io.h"
#include "text/command_line.h"

namespace serve {

namespace {

constexpr const char* kProgram = "fairlog-serve";
// Bounds the certificate and the key separately, at 1,048,576 bytes each.
constexpr std::size_t kMaxPemBytes = 1 << 20;

// Returns the exit status, so a caller can report and leave in one statement.
int trouble(std::FILE* err, const std::string& what) {
    std::fprintf(err, "%s: %s\n", kProgram, what.c_str());
    return kExitTrouble;
}

}  // namespace

int RunServe(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err) {
    const ParsedArgs parsed = ParseArgs(words);
    if (!parsed.error.empty()) {
        std::fprintf(err, "%s: %s\n%sTry '%s --help'.\n", kProgram, parsed.error.c_str(), kUsageLine, kProgram);
        return kExitTrouble;
    }
    const ServeArgs& args = parsed.args;
    if (args.help || args.version) {
        // The text may sit in the stream's buffer, so a full disk can show only at the flush; EIO
        // stands in when errno was left at 0.
        if (std::fputs(args.help ? kHelp : cli::VersionLine(kProgram).c_str(), out) < 0 || std::fflush(out) != 0)
            return trouble(err, std::string("standard output: ") + std::strerror(errno ? errno : EIO));
        return kExitOk;
    }

    ServerOptions options;
    options.listen = args.listen;
    options.proxy = args.proxy;
    // The key is used below without a test of its own, so ParseArgs() must never yield a
    // certificate alone.
    if (args.cert) {
        int e = 0;
        const auto cert = file_io::read_bounded(*args.cert, kMaxPemBytes, &e);
        if (!cert) return trouble(err, *args.cert + ": " + std::strerror(e));
        const auto key = file_io::read_bounded(*args.key, kMaxPemBytes, &e);
        if (!key) return trouble(err, *args.key + ": " + std::strerror(e));
        options.cert_pem = *cert;
        options.key_pem = *key;
    }

    // A std::string cannot be made from a null pointer, so an unset FAIRDEFS becomes nullopt.
    LeagueWatch watch(args.data_dir, fairdefs ? std::optional<std::string>(fairdefs) : std::nullopt);
    if (auto problem = watch.load()) return trouble(err, problem->file + ": " + problem->what);
    HttpServer server(watch, options);
    if (const std::string why = server.start(); !why.empty()) return trouble(err, why);
    // Started only once the server listens, so a failed start leaves no watch thread to end.
    watch.start(std::chrono::milliseconds(1000));

    Endpoint shown = args.listen;
    // The port asked for may be 0; the line printed must name the real one.
    shown.port = server.port();
    std::fprintf(out, "%s: serving %s on %s://%s/ (Ctrl-C stops it)\n", kProgram, watch.datadir().c_str(),
                 options.cert_pem.empty() ? "http" : "https", shown.text().c_str());
    std::fflush(out);

    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    std::string told;
    for (;;) {
        const timespec second{1, 0};
        // Returns -1 when a second passes without a signal, which leads on to the check of the
        // league's state.
        const int sig = sigtimedwait(&stop_signals, nullptr, &second);
        if (sig == SIGINT || sig == SIGTERM) break;
        // A league that cannot be read now is told once; the board keeps what it had.
        const std::string problem = watch.view()->problem;
        if (problem != told) {
            if (!problem.empty()) std::fprintf(err, "%s: %s (the board shows the league as it was)\n", kProgram, problem.c_str());
            // Also set when the trouble clears, so the same trouble coming back later is told
            // again.
            told = problem;
        }
    }
    // The server goes first, since its requests draw on the watch.
    server.stop();
    watch.stop();
    std::fprintf(out, "%s: stopped\n", kProgram);
    return kExitOk;
}

}  // namespace serve
