// How fairlog-serve's HTTP library (libmicrohttpd) is set up: the limits every
// connection lives under. The benchmark's static-file baseline runs under the
// same settings, so the two are measured alike.
#pragma once

namespace serve {

// Each connection has a thread of its own (libmicrohttpd's
// MHD_USE_THREAD_PER_CONNECTION): a card's sync to the disk holds up no other
// phone and no reader of the board.
struct HttpSettings {
    unsigned connections = 512;        // open at once, in all (as many threads at most)
    unsigned per_address = 256;        // open at once from one address (a club behind one router)
    unsigned idle_seconds = 15;        // a connection silent this long is closed
    unsigned long long body_bytes = 8192;   // a request body larger than this is refused (413)
};

HttpSettings DefaultHttpSettings();

}  // namespace serve
