// fairlog-serve under load on loopback: 200 clients at once, 20,000 requests
// to the board (/) and the phone pages (/enter, a card posted in every tenth)
// in a league of 1,000 players, the server started here and stopped at the
// end: no request may fail, no card be lost or doubled. Then, like for like,
// the same clients asking 20,000 times for the board alone, and as often for
// a static file (the board's index as fairlog-publish writes it) from a
// server of the same library under the same settings. Latencies as median
// and 99th percentile; the target is the board's 99th percentile within 3x
// the static file's. The same bytes held in memory by such a server are
// measured too, as the floor.
#pragma once

#include <string>

namespace bench {

struct Latency {
    double p50_ms = 0, p99_ms = 0;
    long long count = 0;
};

struct ServeLoad {
    bool ok = false;
    std::string error;
    int clients = 0;
    int players = 0;
    long long requests = 0;       // to the server, in all
    long long failed = 0;         // not answered 200 (or not at all)
    long long posted = 0;         // cards the server said it posted
    long long in_inbox = 0;       // whole cards in the inbox afterwards
    long long lost = 0;           // posted but not there
    long long doubled = 0;        // there more than once
    Latency board, enter, post;   // in the run of 20,000 to / and /enter
    Latency board_alone;          // 20,000 to / alone, as the static file is asked for
    Latency static_file;          // the board's index as a file, opened and sent each time
    Latency static_memory;        // the same bytes held in memory by such a server: the floor
    long long static_failed = 0;  // of the board alone and the baselines
    long long board_bytes = 0;    // the index as the last board request got it
    long long static_bytes = 0;
    double seconds = 0;           // of the server's run
};

ServeLoad measure_serve_load();

}  // namespace bench
