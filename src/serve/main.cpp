// fairlog-serve: the league's live board and the phone pages players post
// their cards with (src/serve/run.h).
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "serve/run.h"

int main(int argc, char** argv) {
    // Blocked before any thread starts, so every thread leaves them to the
    // main thread's wait; a closed pipe is an error return, not a death.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string_view> words(argv + 1, argv + argc);
    return serve::RunServe(words, std::getenv("FAIRDEFS"), stdout, stderr);
}
