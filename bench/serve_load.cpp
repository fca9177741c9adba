/*
 * Builds a league on disk, starts the real server on it and lets client threads share one request
 * counter until the total is spent. Each thread keeps its own timings and posted cards and merges
 * them under a lock when it ends. With the server stopped, the inbox is compared with the cards
 * the clients were told were posted. The same client load then goes to a bare daemon that sends
 * the board's index from a file, and to another that sends it from memory. A stage that cannot
 * start ends the run early with its reason in `error`.
 */
#include "serve_load.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "bench_league.h"
#include "data/entry_codes.h"
#include "data/file_names.h"
#include "data/phone_cards.h"
#include "data/score_line.h"
#include "publish/pages.h"
#include "publish/run.h"
#include "serve/http_server.h"
#include "serve/league_view.h"
#include "support/http_client.h"
#include "text/command_line.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Taken by value because the samples are sorted here. Both figures are samples picked by rank, not
// interpolated: 200 samples give index 100 for the median and index 198, the second slowest, for
// the 99th percentile. No samples leave the times at zero.
Latency latency_of(std::vector<double> ms) {
    Latency l;
    l.count = static_cast<long long>(ms.size());
    if (ms.empty()) return l;
    std::sort(ms.begin(), ms.end());
    l.p50_ms = ms[ms.size() / 2];
    l.p99_ms = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    return l;
}

// The league: players with a season of cards each, a few courses, tonight's
// codes for groups of four.
void make_league(const DataDir& dir, int players) {
    const std::vector<member_rec> members = make_members(players);
    const std::vector<course_rec> courses = make_courses(12);
    install_league(dir, members, courses);
    write_bytes(dir / kSetupFileName, quiet_setup_line(dir.path()));
    text::LocalTime when;
    when.year = 2026;
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::string lines;
        for (int card = 0; card < 10; ++card) {
            int strokes[9];
            // Strokes run from 3 to 6, shifted by player, card and hole so that cards differ.
            for (int h = 0; h < 9; ++h) strokes[h] = 3 + static_cast<int>((i + card * 7 + h * 3) % 4);
            // Cards 0 to 4 fall in month 4 on days 1 to 13, cards 5 to 9 in month 5 on days 16 to
            // 28, so a player's lines are in date order and no day passes the end of its month.
            when.month = 4 + card / 5;
            when.day = 1 + card * 3 % 28;
            lines += FormatScoreLine(strokes, courses[(i + card) % courses.size()], when);
        }
        write_bytes(ScoreFileName(dir.path(), members[i].clocknum), lines);
    }
    const std::string today = phone::date_text(cli::LocalNow());
    std::vector<entry_codes::Line> codes = {{today, "", {}}};
    for (std::size_t g = 0; g * 4 < members.size(); ++g) {
        entry_codes::Line line{today, {}, {}};
        std::string code = "2222222222";
        std::size_t n = g + 1;
        // Writes the group's number, counted from 1, in base kAlphabet.size() from the right-hand
        // end; places the number does not reach keep their '2'. The first group changes only the
        // last character, to kAlphabet[1].
        for (std::size_t k = 0; k < code.size() && n; ++k, n /= entry_codes::kAlphabet.size())
            code[code.size() - 1 - k] = entry_codes::kAlphabet[n % entry_codes::kAlphabet.size()];
        line.code = code;
        // The last group takes whoever is left: ten players make groups of 4, 4 and 2.
        for (std::size_t k = g * 4; k < std::min(members.size(), g * 4 + 4); ++k) line.players.push_back(members[k].clocknum);
        codes.push_back(line);
    }
    write_bytes(dir / kEntryCodesName, entry_codes::format(codes), true);
}

// The static baseline: one file, opened and sent for each request, by a
// daemon of the same library under fairlog-serve's own settings.
struct StaticServer {
    std::string path;
    // Responses point straight into this string, so it must be set before start() and left alone
    // while the daemon runs.
    std::string in_memory;   // when not empty: these bytes, held in memory, instead of the file
    MHD_Daemon* daemon = nullptr;
    std::uint16_t port = 0;

    static MHD_Result on_request(void* cls, MHD_Connection* c, const char*, const char*, const char*, const char*,
                                 size_t* upload_size, void** state) {
        // libmicrohttpd calls the handler first with the headers alone and a null state. Storing
        // any non-null pointer marks the request as seen, and the answer is queued on the next
        // call, which keeps the connection usable for further requests.
        if (*state == nullptr) {
            *state = c;
            return MHD_YES;
        }
        *upload_size = 0;
        auto* self = static_cast<StaticServer*>(cls);
        if (!self->in_memory.empty()) {
            // PERSISTENT means the library neither copies nor frees the bytes, so this path costs
            // no file access and no copy into the response.
            MHD_Response* r = MHD_create_response_from_buffer(self->in_memory.size(), self->in_memory.data(),
                                                              MHD_RESPMEM_PERSISTENT);
            MHD_add_response_header(r, "Content-Type", "text/html; charset=utf-8");
            const MHD_Result result = MHD_queue_response(c, MHD_HTTP_OK, r);
            // Gives up only this function's reference; the queued response holds its own until it
            // has been sent.
            MHD_destroy_response(r);
            return result;
        }
        const int fd = ::open(self->path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            // No response owns the descriptor yet, so it is closed by hand. MHD_NO then drops the
            // connection without an answer.
            if (fd >= 0) ::close(fd);
            return MHD_NO;
        }
        // The response takes over `fd` and closes it when it is destroyed; closing it here as well
        // would close it twice.
        MHD_Response* r = MHD_create_response_from_fd(static_cast<size_t>(st.st_size), fd);
        MHD_add_response_header(r, "Content-Type", "text/html; charset=utf-8");
        const MHD_Result result = MHD_queue_response(c, MHD_HTTP_OK, r);
        MHD_destroy_response(r);
        return result;
    }

    bool start() {
        const serve::HttpSettings s = serve::DefaultHttpSettings();
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The zero port in `a` lets the system choose a free one, which is read back below. The
        // daemon keeps `this` for its callbacks, so the object must stay at its address once
        // started.
        daemon = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL, 0,
                                  nullptr, nullptr, &on_request, this, MHD_OPTION_SOCK_ADDR, &a,
                                  MHD_OPTION_CONNECTION_LIMIT, s.connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
                                  s.per_address, MHD_OPTION_CONNECTION_TIMEOUT, s.idle_seconds, MHD_OPTION_END);
        if (!daemon) return false;
        const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
        port = info ? info->port : 0;
        return port != 0;
    }
    ~StaticServer() {
        // Stopping ends the daemon's threads before the members they read are destroyed.
        if (daemon) MHD_stop_daemon(daemon);
    }
};

// The nine strokes that make card `n` of the run unlike every other: its
// number's digits in base 9.
std::string strokes_of(long long n, int hole) {
    // Each hole takes one base 9 digit, lowest first, plus 1, so a stroke is a single character
    // from 1 to 9. Card 19 is 2 x 9 + 1, giving 2, 3 and then seven 1s. Numbers repeat only from 9
    // to the 9th power on.
    for (int h = 0; h < hole; ++h) n /= 9;
    return std::to_string(1 + n % 9);
}

// `total` GETs of `path` from `clients` clients at once, each on a kept connection.
Latency hammer(std::uint16_t port, const std::string& path, int clients, long long total, long long& failures) {
    std::atomic<long long> next{0}, failed{0};
    std::mutex mutex;
    std::vector<double> all;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            ft::HttpClient client(port, 30000);
            std::vector<double> mine;
            // Each number drawn below `total` is one request, so the clients together send exactly
            // `total`, and a fast client sends more of them than a slow one.
            for (long long n; (n = next++) < total;) {
                const auto t0 = Clock::now();
                const ft::HttpAnswer a = client.get(path);
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (a.status != 200) ++failed;
            }
            // Merged once per thread, after its last request, so that waiting for the lock never
            // enters a timing.
            std::lock_guard<std::mutex> lock(mutex);
            all.insert(all.end(), mine.begin(), mine.end());
        });
    for (std::thread& t : threads) t.join();
    // Added to the caller's count, not assigned, so several runs can share one total. Failed
    // requests keep their place in the latencies too.
    failures += failed;
    return latency_of(std::move(all));
}

}  // namespace

ServeLoad measure_serve_load() {
    ServeLoad out;
    const bool quick = config().quick;
    out.clients = quick ? 20 : 200;
    out.players = quick ? 100 : 1000;
    const long long total = quick ? 400 : 20000;

    DataDir dir;
    make_league(dir, out.players);
    // The server works from this watch, so the league is loaded before the server starts, and the
    // watch is declared first so that it outlives it.
    serve::LeagueWatch watch(dir.path(), std::nullopt);
    if (auto problem = watch.load()) {
        out.error = "the league does not read: " + problem->file + ": " + problem->what;
        return out;
    }
    serve::ServerOptions options;
    options.listen.port = 0;
    serve::HttpServer server(watch, options);
    if (const std::string why = server.start(); !why.empty()) {
        out.error = why;
        return out;
    }
    watch.start(std::chrono::milliseconds(1000));
    // Held for the whole run because `groups` points at code lines inside this view.
    const std::shared_ptr<const serve::View> view = watch.view();
    const std::vector<const entry_codes::Line*> groups = entry_codes::groups_of(view->codes, view->date);

    std::atomic<long long> next{0}, failed{0}, posted{0}, last_board{0};
    std::mutex mutex;
    std::vector<double> board_ms, enter_ms, post_ms;
    std::map<std::string, int> sent_cards;   // strokes -> how many posts of them the server took
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < out.clients; ++c)
        threads.emplace_back([&, c] {
            ft::HttpClient client(server.port(), 30000);
            std::string token;
            std::vector<double> mine_board, mine_enter, mine_post;
            std::vector<std::string> mine_cards;
            // Clients share a group when there are fewer groups than clients; the list must not be
            // empty, or the remainder divides by zero.
            const entry_codes::Line& group = *groups[static_cast<std::size_t>(c) % groups.size()];
            for (long long n; (n = next++) < total;) {
                // Of every ten numbers, 0 to 6 ask for the board, 7 and 8 for the entry page, and
                // 9 posts a card. A client without a token gets the entry page whatever its
                // number, since a post needs one; number 9 drawn first is therefore a GET. `enter`
                // is also true for a post, so `post` is tested first.
                const bool post = !token.empty() && n % 10 == 9;
                const bool enter = token.empty() || n % 10 >= 7;
                const auto t0 = Clock::now();
                ft::HttpAnswer a;
                std::string strokes;
                if (post) {
                    std::vector<std::pair<std::string, std::string>> fields = {
                        {"token", token}, {"step", "post"}, {"code", group.code},
                        {"by", std::to_string(group.players.front())}, {"player", std::to_string(group.players.back())},
                        {"course", "1"}};
                    for (int h = 0; h < 9; ++h) {
                        fields.push_back({"h" + std::to_string(h + 1), strokes_of(n, h)});
                        strokes += strokes_of(n, h);
                    }
                    a = client.post_form("/enter", ft::FormBody(fields));
                } else {
                    a = client.get(enter ? "/enter" : "/");
                }
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                if (a.status != 200) ++failed;
                // The first token found serves all of this client's later posts.
                if (enter && !post && token.empty()) token = ft::HiddenValue(a.body, "token");
                if (post) {
                    mine_post.push_back(ms);
                    // Status 200 alone does not count as posted; the page must say so, as the
                    // inbox is checked against these cards.
                    if (a.status == 200 && a.body.find("Card posted") != std::string::npos) {
                        ++posted;
                        mine_cards.push_back(strokes);
                    }
                } else {
                    (enter ? mine_enter : mine_board).push_back(ms);
                    if (!enter) last_board = static_cast<long long>(a.body.size());
                }
            }
            std::lock_guard<std::mutex> lock(mutex);
            board_ms.insert(board_ms.end(), mine_board.begin(), mine_board.end());
            enter_ms.insert(enter_ms.end(), mine_enter.begin(), mine_enter.end());
            post_ms.insert(post_ms.end(), mine_post.begin(), mine_post.end());
            for (const std::string& s : mine_cards) ++sent_cards[s];
        });
    for (std::thread& t : threads) t.join();
    out.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    // The board alone, asked as often as the static file will be.
    out.board_alone = hammer(server.port(), "/", out.clients, total, out.static_failed);
    // The server goes before the watch it uses, and both before the inbox is read, so that no post
    // can still be adding to it.
    server.stop();
    watch.stop();
    out.requests = total;
    out.failed = failed;
    out.posted = posted;
    out.board = latency_of(board_ms);
    out.board_bytes = last_board;
    out.enter = latency_of(enter_ms);
    out.post = latency_of(post_ms);

    // Every card the server said it posted is in the inbox, once.
    std::map<std::string, int> found;
    for (const phone::InboxCard& c : phone::read_inbox(dir.path()).cards) {
        std::string strokes;
        for (int s : c.card.strokes) strokes += std::to_string(s);
        // The strokes joined together form the same nine-character key the clients recorded, which
        // is what pairs a card with its post.
        ++found[strokes];
        ++out.in_inbox;
    }
    for (const auto& [strokes, n] : sent_cards) {
        // One post with no card in the inbox adds 1 to `lost`; one post with two cards there adds
        // 1 to `doubled`.
        const int there = found.count(strokes) ? found[strokes] : 0;
        if (there < n) out.lost += n - there;
        if (there > n) out.doubled += there - n;
    }
    // Cards in the inbox that no client was told were posted also go into `doubled`, in full.
    for (const auto& [strokes, n] : found)
        if (!sent_cards.count(strokes)) out.doubled += n;

    // The baseline: the standings' index as a file, served as it is.
    StaticServer baseline;
    baseline.path = dir / "index.html";
    {
        publish::LeagueRecords records;
        strict::LeagueSource source;
        if (auto problem = strict::FindLeague(dir.path(), nullptr, source)) {
            out.error = problem->what;
            return out;
        }
        publish::ReadLeague(source, records);
        // The whole site is built in memory, but only the index is written, where the baseline
        // daemon will open it.
        for (const publish::SiteFile& f : publish::BuildSite(source.datadir, records))
            if (f.path == "index.html") write_bytes(baseline.path, f.bytes, true);
        out.static_bytes = file_size(baseline.path);
    }
    if (!baseline.start()) {
        out.error = "the static server would not start";
        return out;
    }
    out.static_file = hammer(baseline.port, "/", out.clients, total, out.static_failed);
    StaticServer memory;
    // Read back from the file just served, so both daemons send identical bytes.
    memory.in_memory = read_bytes(baseline.path);
    if (!memory.start()) {
        out.error = "the in-memory server would not start";
        return out;
    }
    out.static_memory = hammer(memory.port, "/", out.clients, total, out.static_failed);
    // Says only that every stage ran; failed requests and lost or doubled cards are left in their
    // counts for the caller to judge.
    out.ok = true;
    return out;
}

}  // namespace bench
