/*
 * Serves the board and the entry form over libmicrohttpd. OnRequest gathers a request's body over
 * several calls, then route picks the board, the form or a refusal, and queue turns the resulting
 * Reply into a response. Each connection has its own thread, so the one Impl with its watch,
 * options and limiter is shared by concurrent requests, while a Request belongs to a single one.
 * The handlers use Impl through a raw pointer, so the daemon has to be stopped before Impl is
 * destroyed.
 */
#include "serve/http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "data/phone_cards.h"
#include "serve/enter.h"
#include "serve/form.h"
#include "sys/random_bytes.h"

namespace serve {

HttpSettings DefaultHttpSettings() { return HttpSettings{}; }

namespace {

// One request as its pieces arrive.
struct Request {
    std::string body;
    // Once set it stays set: the rest of the body is discarded and route answers 413.
    bool too_large = false;
};

struct Reply {
    unsigned status = 200;
    // When this is set, queue sends its bytes and ignores `own`.
    std::shared_ptr<const Page> page;   // shared with the view (the board)
    std::string own;                    // or made for this request
    std::string policy;
    std::string set_cookie;
    bool no_store = false;
    std::string allow;                  // for 405
    bool retry_after = false;           // for 429
};

// The steady clock doesn't move when the system time is changed, so the limiter's intervals aren't
// stretched or cut short by it.
long long SteadySeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The port is left out, so separate connections from one host give the same text and count
// together in the limiter.
std::string AddressText(const sockaddr* sa) {
    char buf[INET6_ADDRSTRLEN] = {};
    if (!sa) return "unknown";
    if (sa->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, buf, sizeof buf);
    else if (sa->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, buf, sizeof buf);
    else
        return "unknown";
    return buf;
}

const char* Header(MHD_Connection* c, const char* name) { return MHD_lookup_connection_value(c, MHD_HEADER_KIND, name); }

// "http://host" or "https://host" of an Origin header matching the Host
// header: a post from this site's own page.
bool SameOrigin(MHD_Connection* c) {
    const char* fetch_site = Header(c, "Sec-Fetch-Site");
    // Browsers set this header themselves. "cross-site" and "same-site" end here with a refusal;
    // the two accepted values still go through the Origin check below.
    if (fetch_site && std::strcmp(fetch_site, "same-origin") != 0 && std::strcmp(fetch_site, "none") != 0) return false;
    const char* origin = Header(c, "Origin");
    if (!origin) return true;   // older browsers send none on a same-origin post
    const char* host = Header(c, "Host");
    if (!host) return false;
    std::string_view o(origin);
    for (std::string_view scheme : {"http://", "https://"})
        if (o.starts_with(scheme)) return o.substr(scheme.size()) == host;
    return false;
}

Reply Own(unsigned status, std::string html) {
    Reply r;
    r.status = status;
    // The policy is worked out from the page text, so this must come before the text is moved
    // away.
    r.policy = PolicyFor(html);
    r.own = std::move(html);
    r.no_store = true;
    return r;
}

}  // namespace

struct HttpServer::Impl {
    LeagueWatch& watch;
    ServerOptions options;
    FailureLimiter limiter;

    Impl(LeagueWatch& w, ServerOptions o) : watch(w), options(std::move(o)) {}

    std::string client(MHD_Connection* c) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        std::string address = AddressText(info ? info->client_addr : nullptr);
        // The forwarded header is read only when the connection itself comes from the configured
        // proxy, because any client can send such a header and would otherwise choose the address
        // it is counted under.
        if (options.proxy && address == *options.proxy) {
            // The proxy says whom it speaks for: the last address it added.
            if (const char* forwarded = Header(c, "X-Forwarded-For")) {
                std::string_view f(forwarded);
                const std::size_t comma = f.rfind(',');
                // In "A, B" the result is B; whatever stands before the last comma came with the
                // request to the proxy.
                std::string_view last = comma == std::string_view::npos ? f : f.substr(comma + 1);
                while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
                while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
                unsigned char buf[16];
                const std::string text(last);
                // Text that parses as neither IPv4 nor IPv6 is dropped, and the proxy's own
                // address is kept instead.
                if (inet_pton(AF_INET, text.c_str(), buf) == 1 || inet_pton(AF_INET6, text.c_str(), buf) == 1)
                    address = text;
            }
        }
        return address;
    }

    Reply board(const std::string& path) {
        // Holding this pointer keeps the view alive while the reply is built, whatever the watch
        // does meanwhile.
        const std::shared_ptr<const View> view = watch.view();
        // "/" becomes "index.html" and "/x.html" becomes "x.html". The key is looked up among the
        // view's pages and no file is opened, so a path outside that set just gives a 404.
        const std::string key = path == "/" ? "index.html" : path.substr(1);
        const auto page = view->pages.find(key);
        if (page == view->pages.end())
            return Own(404, RefusalPage("No such page", "The standings are at the site's top: /."));
        Reply r;
        r.page = page->second;
        r.policy = page->second->policy;
        return r;
    }

    // Collects what HandleEnter needs, lets it decide, and then does the work with side effects:
    // counting a failure, writing the card and setting the cookie.
    Reply enter(MHD_Connection* c, bool post, const Request& request, const std::string& address) {
        const std::shared_ptr<const View> view = watch.view();
        EnterRequest in;
        in.post = post;
        in.address = address;
        in.date = TodayText();
        in.time = NowText();
        in.foreign_origin = post && !SameOrigin(c);
        // A body that isn't a well-formed form leaves this empty, and HandleEnter has to deal with
        // that.
        if (post) in.form = Form::parse(request.body);
        std::string set_cookie;
        if (const char* cookie = Header(c, "Cookie"))
            if (auto value = CookieValue(cookie, kTokenCookie); value && IsToken(*value)) in.cookie_token = *value;
        // A cookie of the wrong shape was left out above, so it counts as missing. A GET then gets
        // a new token, while a POST goes on with an empty one and is given no cookie.
        if (!post && in.cookie_token.empty()) {
            const auto token = random_bytes::hex(16);
            if (!token) return Own(503, RefusalPage("Not now", "The server has no random numbers for its forms."));
            in.cookie_token = *token;
            set_cookie = std::string(kTokenCookie) + "=" + *token + "; Path=/enter; HttpOnly; SameSite=Strict" +
                         (options.cert_pem.empty() ? "" : "; Secure");
        }
        EnterAnswer answer = HandleEnter(view->league, view->codes, in);
        // The failure that reaches the limit is answered with the 429 page at once; earlier ones
        // still get the page HandleEnter made.
        if (answer.failure && limiter.fail(address, SteadySeconds())) return TooMany();
        std::string html = std::move(answer.html);
        unsigned status = static_cast<unsigned>(answer.status);
        // HandleEnter writes nothing itself. Its page and status are replaced here by those of the
        // actual write, so a card that could not be kept gives 503 and not a success page.
        if (answer.card) {
            const bool written = post_card(*answer.card);
            html = PostedPage(view->league, *answer.card, answer.code, in.cookie_token, written);
            status = written ? 200 : 503;
        }
        Reply r = Own(status, std::move(html));
        r.set_cookie = set_cookie;
        return r;
    }

    bool post_card(const phone::PostedCard& card) {
        const auto random = random_bytes::hex(8);
        if (!random) return false;
        std::string id;
        int err = 0;
        const bool written = phone::post_card(watch.datadir(), card, *random, id, err);
        // The watch is poked only after a successful write, so that it has a new card to find.
        if (written) watch.poke();
        return written;
    }

    Reply TooMany() {
        Reply r = Own(429, RefusalPage("Too many tries", "Too many wrong codes came from here. Wait ten minutes, "
                                                         "then try again with the code on tonight's sheet."));
        r.retry_after = true;
        return r;
    }

    // The order of the checks matters: a blocked address is refused before anything else, the
    // board included, and an oversized request is refused before its incomplete body could reach
    // the form parser.
    Reply route(MHD_Connection* c, const char* url, const char* method, const Request& request) {
        const std::string address = client(c);
        if (limiter.blocked(address, SteadySeconds())) return TooMany();
        const std::string path = url ? url : "";
        // HEAD takes the same way as GET; the library sends the headers and leaves out the body.
        const bool get = std::strcmp(method, "GET") == 0 || std::strcmp(method, "HEAD") == 0;
        const bool post = std::strcmp(method, "POST") == 0;
        if (request.too_large) return Own(413, RefusalPage("Too much", "A request may carry at most 8 KiB."));
        if (path == "/enter") {
            if (!get && !post) {
                Reply r = Own(405, RefusalPage("Not so", "This page takes GET and POST."));
                r.allow = "GET, HEAD, POST";
                return r;
            }
            return enter(c, post, request, address);
        }
        if (!get) {
            Reply r = Own(405, RefusalPage("Not so", "The board is only read."));
            r.allow = "GET, HEAD";
            return r;
        }
        return board(path);
    }

    static MHD_Result queue(MHD_Connection* c, const Reply& r) {
        MHD_Response* response;
        if (r.page) {
            // The page stays alive as long as the library sends it.
            auto* keep = new std::shared_ptr<const Page>(r.page);
            response = MHD_create_response_from_buffer_with_free_callback_cls(
                r.page->bytes.size(), const_cast<char*>(r.page->bytes.data()),
                [](void* cls) { delete static_cast<std::shared_ptr<const Page>*>(cls); }, keep);
            if (!response) delete keep;
        } else {
            // `own` dies with the Reply, possibly before sending has finished, so the library must
            // take a copy.
            response = MHD_create_response_from_buffer(r.own.size(), const_cast<char*>(r.own.data()),
                                                       MHD_RESPMEM_MUST_COPY);
        }
        if (!response) return MHD_NO;
        MHD_add_response_header(response, "Content-Type", "text/html; charset=utf-8");
        MHD_add_response_header(response, "Content-Security-Policy", r.policy.c_str());
        MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
        MHD_add_response_header(response, "X-Frame-Options", "DENY");
        MHD_add_response_header(response, "Referrer-Policy", "same-origin");
        // "no-cache" lets a browser keep the board but makes it ask again before using it;
        // "no-store" forbids keeping the page at all.
        MHD_add_response_header(response, "Cache-Control", r.no_store ? "no-store" : "no-cache");
        if (!r.set_cookie.empty()) MHD_add_response_header(response, "Set-Cookie", r.set_cookie.c_str());
        if (!r.allow.empty()) MHD_add_response_header(response, "Allow", r.allow.c_str());
        if (r.retry_after) MHD_add_response_header(response, "Retry-After", "600");
        const MHD_Result result = MHD_queue_response(c, r.status, response);
        // This gives up only our own reference; a queued response is held by the library until it
        // has been sent.
        MHD_destroy_response(response);
        return result;
    }
};

namespace {

// The library calls this first with the headers alone, then once for each piece of the body, and
// finally with a size of 0, when the answer is queued. `*state` carries the Request between the
// calls, and a null there marks the first.
MHD_Result OnRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char* /*version*/,
                     const char* upload_data, size_t* upload_size, void** state) {
    auto* impl = static_cast<HttpServer::Impl*>(cls);
    auto* request = static_cast<Request*>(*state);
    const unsigned long long cap = impl->options.http.body_bytes;
    if (!request) {
        request = new Request;
        *state = request;
        // Without this header, as with a chunked body, the limit is kept by the running count
        // further down.
        if (const char* length = Header(c, "Content-Length")) {
            char* end = nullptr;
            errno = 0;
            const unsigned long long n = std::strtoull(length, &end, 10);
            // Catches numbers too big for the type, text without digits, and lengths over the cap;
            // a length equal to the cap passes.
            if (errno != 0 || end == length || n > cap) {
                // Refused before a byte of it is read.
                request->too_large = true;
                return HttpServer::Impl::queue(c, impl->route(c, url, method, *request));
            }
        }
        return MHD_YES;
    }
    if (*upload_size != 0) {
        if (!request->too_large) {
            // With a cap of 8192, 8000 bytes held and 200 arriving make 8200, so the body is
            // dropped. The remaining pieces are still read, since an answer can't be queued in the
            // middle of an upload.
            if (request->body.size() + *upload_size > cap) {
                request->too_large = true;
                request->body.clear();
            } else {
                request->body.append(upload_data, *upload_size);
            }
        }
        *upload_size = 0;
        // The zero size tells the library that the whole piece was consumed; otherwise it would
        // offer the rest again.
        return MHD_YES;
    }
    return HttpServer::Impl::queue(c, impl->route(c, url, method, *request));
}

// Also runs when a connection breaks off or times out, so the Request is freed on those ways too.
// Deleting a null state does nothing.
void OnCompleted(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<Request*>(*state);
    *state = nullptr;
}

}  // namespace

HttpServer::HttpServer(LeagueWatch& watch, ServerOptions options)
    : impl_(std::make_unique<Impl>(watch, std::move(options))) {}

// The daemon's threads use impl_, so they must have ended before the members are destroyed.
HttpServer::~HttpServer() { stop(); }

// Returns an empty string on success, otherwise a message saying why the server did not start.
std::string HttpServer::start() {
    const ServerOptions& o = impl_->options;
    sockaddr_storage addr {};
    if (o.listen.ipv6) {
        auto* a6 = reinterpret_cast<sockaddr_in6*>(&addr);
        a6->sin6_family = AF_INET6;
        a6->sin6_port = htons(o.listen.port);
        if (inet_pton(AF_INET6, o.listen.host.c_str(), &a6->sin6_addr) != 1) return o.listen.host + ": not an address";
    } else {
        auto* a4 = reinterpret_cast<sockaddr_in*>(&addr);
        a4->sin_family = AF_INET;
        a4->sin_port = htons(o.listen.port);
        if (inet_pton(AF_INET, o.listen.host.c_str(), &a4->sin_addr) != 1) return o.listen.host + ": not an address";
    }
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL;
    if (o.listen.ipv6) flags |= MHD_USE_IPv6;
    const bool tls = !o.cert_pem.empty();
    if (tls) {
        // Asked beforehand, so that a library built without TLS gives a clear message and not just
        // a failed start.
        if (MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES) return "this libmicrohttpd has no TLS";
        flags |= MHD_USE_TLS;
    }
    // The certificate and key pointers lead into impl_->options, which outlives the daemon.
    // Without TLS the certificate entry becomes MHD_OPTION_END and the list stops there.
    MHD_OptionItem options[] = {
        {MHD_OPTION_SOCK_ADDR, 0, &addr},
        {MHD_OPTION_CONNECTION_LIMIT, o.http.connections, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, o.http.per_address, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, o.http.idle_seconds, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&OnCompleted), nullptr},
        {MHD_OPTION_LISTENING_ADDRESS_REUSE, 1, nullptr},
        {tls ? MHD_OPTION_HTTPS_MEM_CERT : MHD_OPTION_END, 0, const_cast<char*>(o.cert_pem.c_str())},
        {tls ? MHD_OPTION_HTTPS_MEM_KEY : MHD_OPTION_END, 0, const_cast<char*>(o.key_pem.c_str())},
        {MHD_OPTION_END, 0, nullptr},
    };
    // The port argument is 0 because MHD_OPTION_SOCK_ADDR supplies both address and port.
    daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &OnRequest, impl_.get(), MHD_OPTION_ARRAY, options,
                               MHD_OPTION_END);
    if (!daemon_) return "cannot listen on " + o.listen.text() + (errno ? std::string(": ") + std::strerror(errno) : "");
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    // If the configured port is 0 the system picks a free one, so the bound port is asked for and
    // not assumed.
    port_ = info ? info->port : o.listen.port;
    return {};
}

void HttpServer::stop() {
    // Returns after the daemon's threads have finished. Clearing the pointer afterwards makes a
    // second stop, such as the destructor's, do nothing.
    if (daemon_) MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

}  // namespace serve
