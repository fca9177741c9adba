// How fairlog-serve's HTTP library (libmicrohttpd) is set up: the limits every
// connection lives under. The benchmark's static-file baseline runs under the
// same settings, so the two are measured alike.
#pragma once

namespace serve {

struct HttpSettings {
    unsigned threads = 4;              // the daemon's thread pool
    unsigned connections = 512;        // open at once, in all
    unsigned per_address = 256;        // open at once from one address (a club behind one router)
    unsigned idle_seconds = 15;        // a connection silent this long is closed
    unsigned long long body_bytes = 8192;   // a request body larger than this is refused (413)
};

// The settings for this machine: a thread per core, 2 to 8 of them.
HttpSettings DefaultHttpSettings();

}  // namespace serve
