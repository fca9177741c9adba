// The screen-test driver: the program runs in a forked child on the headless
// terminal, and this side answers its waits with the scripted keys. Every
// wait for the child is bounded in real time, so a program that never comes
// back to a key wait fails its test (with the last screen) instead of hanging.
#include "support/session.h"

#include "ui/commit_change.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "text/cp437.h"
#include "support/headless_terminal.h"
#include "kit/kit.h"
#include "shell/app.h"

namespace ft {

// ---- Screen -----------------------------------------------------------------

std::string Screen::text(int row, int col, int width) const {
    std::string out;
    if (row < 0 || row >= kit::kRows) return out;
    // Columns off the screen are skipped, not padded, so the result can be shorter than width: col
    // -2 with width 5 gives columns 0 to 2.
    for (int c = std::max(col, 0); c < col + width && c < kit::kCols; ++c)
        out += static_cast<char>(cells.cells[row][c].ch);
    return out;
}

std::string Screen::row(int r) const { return text(r, 0, kit::kCols); }

int Screen::attr(int row, int col) const {
    // A position off the screen gives -1 here, where ch() gives 0.
    if (row < 0 || row >= kit::kRows || col < 0 || col >= kit::kCols) return -1;
    return cells.cells[row][col].attr;
}

unsigned char Screen::ch(int row, int col) const {
    if (row < 0 || row >= kit::kRows || col < 0 || col >= kit::kCols) return 0;
    return cells.cells[row][col].ch;
}

bool Screen::shows(std::string_view needle) const {
    // Each row is searched by itself, so text that runs on to the next row is not found. The
    // needle is compared with CP437 bytes; a UTF-8 literal matches only where it is plain ASCII.
    for (int r = 0; r < kit::kRows; ++r)
        if (row(r).find(needle) != std::string::npos) return true;
    return false;
}

std::string Screen::dump() const {
    std::ostringstream out;
    // Four blanks for the row label, then a mark every ten columns. Each number ends just left of
    // the column it names: 10 stands over columns 8 and 9.
    out << "    " << std::string(8, ' ');
    for (int c = 10; c < kit::kCols; c += 10) out << c << std::string(8, ' ');
    out << "\n";
    for (int r = 0; r < kit::kRows; ++r) {
        char label[8];
        std::snprintf(label, sizeof label, "%2d |", r);
        out << label << text::cp437_to_utf8(row(r)) << "|\n";
    }
    out << "cursor " << cells.cursor_row << "," << cells.cursor_col
        << (cells.cursor_visible ? " shown" : " hidden") << "\n";
    return out.str();
}

std::string Screen::attr_map() const {
    // Attributes in order of first appearance, reading row by row. A letter therefore has meaning
    // only with its own legend: A in one map can be another colour than A in the next.
    std::vector<int> seen;
    std::ostringstream out;
    for (int r = 0; r < kit::kRows; ++r) {
        char label[8];
        std::snprintf(label, sizeof label, "%2d |", r);
        out << label;
        for (int c = 0; c < kit::kCols; ++c) {
            const int a = cells.cells[r][c].attr;
            auto it = std::find(seen.begin(), seen.end(), a);
            if (it == seen.end()) it = seen.insert(seen.end(), a);
            const auto n = it - seen.begin();
            // Index 0 gives A, 25 gives Z, 26 gives a and 51 gives z. Later attributes share '?',
            // and the legend below stops at 52 to match.
            out << static_cast<char>(n < 26 ? 'A' + n : n < 52 ? 'a' + (n - 26) : '?');
        }
        out << "|  " << text::cp437_to_utf8(row(r)) << "\n";
    }
    for (std::size_t n = 0; n < seen.size() && n < 52; ++n) {
        char item[16];
        std::snprintf(item, sizeof item, "%c=0x%02X ", static_cast<int>(n < 26 ? 'A' + n : 'a' + (n - 26)),
                      seen[n]);
        out << item;
    }
    out << "\n";
    return out.str();
}

// ---- Keys ---------------------------------------------------------------------

Keys::Keys(const char* s) {
    // The cast keeps CP437 bytes above 127 positive: 0xC4 becomes 196, not -60 where char is
    // signed. A null pointer gives no keys.
    for (const char* p = s ? s : ""; *p; ++p) codes.push_back(static_cast<unsigned char>(*p));
}

Keys::Keys(const std::string& s) {
    // Unlike the const char* form, this one also passes on NUL characters inside the string.
    for (char c : s) codes.push_back(static_cast<unsigned char>(c));
}

// ---- Session --------------------------------------------------------------------

namespace {

std::chrono::milliseconds real_time_limit() {
    // Slow builds (sanitizers, valgrind) may ask for more.
    if (const char* v = std::getenv("FAIRLOG_TEST_TIMEOUT_MS")) {
        // Text that is no number gives 0, so it falls back to the default just as zero and
        // negative values do.
        const long ms = std::strtol(v, nullptr, 10);
        if (ms > 0) return std::chrono::milliseconds{ms};
    }
    return std::chrono::milliseconds{10000};
}

bool same(const kit::ScreenBuffer& a, const kit::ScreenBuffer& b) {
    // The cursor counts as part of the picture, so moving or hiding it alone makes a new frame.
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.cursor_row == b.cursor_row &&
           a.cursor_col == b.cursor_col && a.cursor_visible == b.cursor_visible;
}

}  // namespace

// The test's side of one session, in one of three phases. The child is busy while waiting and
// ended are both false, stands at a key wait when waiting is true, and is finished, or was never
// started, when ended is true. pump() takes it out of the busy phase, answer() puts it back there,
// and nothing leaves the ended phase.
struct Session::Impl {
    SessionOptions options;
    std::unique_ptr<TempDir> own_dir;
    std::filesystem::path dir;
    pid_t pid = -1;
    int fd = -1;
    bool waiting = false;   // the child waits for our answer
    bool ended = false;
    int status = -1;
    Screen screen;          // at the last wait (or the last frame before the end)
    std::vector<Frame> frames;
    std::vector<int> tones;
    int bells = 0;
    long long now = 0;

    void start(const std::function<void()>& body);
    void pump();
    void reap();
    void fail_stuck(const char* what);
    void record(const headless::Message& m);
    bool answer(const headless::Message& m, const char* what);
};

void Session::Impl::start(const std::function<void()>& body) {
    if (options.dir.empty()) {
        own_dir = std::make_unique<TempDir>();
        dir = own_dir->path();
    } else {
        dir = options.dir;
    }
    int fds[2];
    // Close-on-exec keeps the socket out of commands the child may run; one that outlived the
    // child would hold its end open and hide the end from pump().
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        ADD_FAILURE() << "socketpair: " << std::strerror(errno);
        ended = true;
        return;
    }
    // Text still in the stdio buffers would be copied by fork() and could be printed twice.
    std::fflush(nullptr);
    pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        ended = true;
        return;
    }
    // This branch relies on exit_program() not returning: a child that left start() would carry on
    // as a second copy of the test program.
    if (pid == 0) {
        ::close(fds[0]);
        // What the program prints goes where the test's own messages go.
        ::dup2(2, 1);
        // Exit status 112 means the directory could not be entered and 113 that the body threw,
        // which tells both from an ordinary end with 0.
        if (::chdir(dir.c_str()) != 0) {
            std::perror("chdir");
            ::_exit(112);
        }
        // Removal comes first so that a name in both lists ends up set: a test can pass FAIRDEFS
        // in env although unset_env names it by default.
        for (const auto& name : options.unset_env) ::unsetenv(name.c_str());
        for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
        headless::Options o;
        o.start = options.start;
        o.mouse = options.mouse;
        o.free_memory = options.free_memory;
        auto* terminal = new headless::HeadlessTerminal(fds[1], o);
        kit::set_terminal(terminal);
        // A test program may have used the kit itself before forking.
        kit_reset();
        try {
            body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "session body threw: %s\n", e.what());
            terminal->exit_program(113);
        } catch (...) {
            std::fprintf(stderr, "session body threw\n");
            terminal->exit_program(113);
        }
        terminal->exit_program(0);
    }
    ::close(fds[1]);
    // With the child's end closed on this side, the socket reports its end once the child is gone,
    // and pump() answers that with reap().
    fd = fds[0];
}

// Collects the exit status and closes the socket. waitpid() has no time limit here, so callers
// first kill the child or have found its socket closed or failing. Resetting pid and fd makes a
// second call harmless and keeps a later kill() from hitting a reused process number.
void Session::Impl::reap() {
    if (pid > 0) {
        int st = 0;
        while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
        // A death by signal follows the shell's convention: SIGKILL, 9, gives 137.
        status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
        pid = -1;
    }
    if (fd >= 0) ::close(fd);
    fd = -1;
    ended = true;
    waiting = false;
}

void Session::Impl::fail_stuck(const char* what) {
    ADD_FAILURE() << "the program did not come back to a key wait within "
                  << real_time_limit().count() << " ms (" << what << "); last screen:\n"
                  << screen.dump();
    // The session counts as ended from here on, so later calls return or report at once and don't
    // sit through the time limit again.
    if (pid > 0) ::kill(pid, SIGKILL);
    reap();
}

void Session::Impl::record(const headless::Message& m) {
    // Updated even when no frame is added, because shown_for() counts the last frame up to this
    // moment.
    now = m.at_ms;
    screen.cells = m.screen;
    // An unchanged picture keeps its first time: shown at 100 ms and again at 300 ms, it stays one
    // frame at 100. After the list was cleared the next picture goes in even if it equals the one
    // before.
    if (frames.empty() || !same(frames.back().screen.cells, m.screen))
        frames.push_back({m.at_ms, screen});
}

// Reads the child's messages until it waits for a key or ends. It returns at once when either
// already holds, so the public readers can call it freely before they look at the state.
void Session::Impl::pump() {
    // One deadline for the whole call, not one per message: a program that draws without end and
    // never waits is stopped too.
    const auto deadline = std::chrono::steady_clock::now() + real_time_limit();
    while (!ended && !waiting) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return fail_stuck("waiting for the screen");
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        // An interrupted poll() goes round again with the time left worked out anew, so signals
        // don't stretch the limit.
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) return fail_stuck("waiting for the screen");
        headless::Message m;
        // No message although poll() woke up means the child's end is closed, so its exit status
        // is collected.
        if (!headless::receive(fd, m, std::chrono::milliseconds{0})) return reap();
        switch (m.type) {
        case headless::Type::Frame: record(m); break;
        case headless::Type::Wait:
            record(m);
            waiting = true;
            break;
        case headless::Type::Tone: tones.push_back(m.value); break;
        case headless::Type::Bell: ++bells; break;
        default: break;
        }
    }
}

// Sends one message in reply to a key wait, pumping first so that the child has reached one. The
// text in what completes the failure message. On false the session has ended and the caller must
// send nothing more.
bool Session::Impl::answer(const headless::Message& m, const char* what) {
    pump();
    if (ended) {
        ADD_FAILURE() << "the program had ended (status " << status << ") before " << what
                      << "; last screen:\n"
                      << screen.dump();
        return false;
    }
    // The child can die between its wait and this send. No failure is added here; the next
    // answer() reports the ended program.
    if (!headless::send(fd, m)) {
        reap();
        return false;
    }
    waiting = false;
    return true;
}

Session::Session(SessionOptions options) : Session([] { fairlog_main(); }, std::move(options)) {}

Session::Session(std::function<void()> body, SessionOptions options) : impl_(new Impl) {
    impl_->options = std::move(options);
    impl_->start(body);
}

Session::~Session() {
    // The kill must come before reap(), which would otherwise block for ever on a child sitting at
    // a key wait. Deleting impl_ comes last, as it removes the session's own directory.
    if (!impl_->ended && impl_->pid > 0) ::kill(impl_->pid, SIGKILL);
    if (!impl_->ended) impl_->reap();
    delete impl_;
}

void Session::type(std::initializer_list<Keys> keys) {
    for (const Keys& k : keys)
        for (int code : k.codes) {
            headless::Message m;
            m.type = headless::Type::Key;
            m.value = code;
            // Stopping at the first failure gives one report for an ended program, not one for
            // each key left.
            if (!impl_->answer(m, "a key was typed")) return;
            // answer() has just recorded the screens leading up to this key, so clearing now
            // leaves frames() with what follows it. After typing "ab", only the screens since b
            // remain.
            impl_->frames.clear();
        }
}

void Session::type_ahead(std::initializer_list<Keys> keys) {
    std::vector<int> codes;
    for (const Keys& k : keys) codes.insert(codes.end(), k.codes.begin(), k.codes.end());
    if (codes.empty()) return;
    headless::Message m;
    m.type = headless::Type::Key;
    m.value = codes.front();
    // The number of Key messages that follow this one: three keys give 2.
    m.ahead = static_cast<std::int32_t>(codes.size() - 1);
    if (!impl_->answer(m, "a key was typed")) return;
    // These go straight to the socket. answer() would hold each one back until the next key wait,
    // and then nothing would be typed ahead.
    for (std::size_t i = 1; i < codes.size(); ++i) {
        headless::Message next;
        next.type = headless::Type::Key;
        next.value = codes[i];
        if (!headless::send(impl_->fd, next)) return impl_->reap();
    }
    impl_->frames.clear();
}

void Session::ctrl_break() {
    headless::Message m;
    m.type = headless::Type::Break;
    if (impl_->answer(m, "Ctrl-Break")) impl_->frames.clear();
}

void Session::hangup() {
    headless::Message m;
    m.type = headless::Type::Hangup;
    // The frames are kept, so frames() also holds the screens from before the hang-up.
    impl_->answer(m, "the hang-up");
}

void Session::click(int row, int col, kit::MouseButton button) {
    headless::Message m;
    m.type = headless::Type::Mouse;
    m.row = row;
    m.col = col;
    m.button = static_cast<std::int32_t>(button);
    if (impl_->answer(m, "a mouse click")) impl_->frames.clear();
}

const Screen& Session::screen() {
    impl_->pump();
    return impl_->screen;
}

const std::vector<Frame>& Session::frames() {
    impl_->pump();
    return impl_->frames;
}

long long Session::shown_for(std::string_view needle) {
    impl_->pump();
    const auto& f = impl_->frames;
    long long total = 0;
    // A frame lasts until the next one, and the last until now. With the text in frames at 0 and
    // 250 ms, a frame without it at 100 and now at 400, the total is 100 + 150 = 250.
    for (std::size_t i = 0; i < f.size(); ++i)
        if (f[i].screen.shows(needle))
            total += (i + 1 < f.size() ? f[i + 1].at_ms : impl_->now) - f[i].at_ms;
    return total;
}

void Session::set_time(const text::LocalTime& t) {
    headless::Message m;
    m.type = headless::Type::SetTime;
    m.time = t;
    // Setting the clock uses up the current wait, so the next reader pumps until the child waits
    // again. The frames are kept.
    impl_->answer(m, "the clock was set");
}

long long Session::now_ms() {
    impl_->pump();
    return impl_->now;
}

bool Session::running() {
    impl_->pump();
    return !impl_->ended;
}

int Session::exit_status() {
    impl_->pump();
    // Asking too early is a test failure and doesn't stop the child. The -1 is also the status of
    // a child that could not be started.
    if (!impl_->ended) {
        ADD_FAILURE() << "the program still runs (it waits for a key); screen:\n"
                      << impl_->screen.dump();
        return -1;
    }
    return impl_->status;
}

void Session::wait_for_end() {
    impl_->pump();
    if (impl_->ended) return;
    // Nothing is sent to the child; clearing the flag only makes pump() read on. If another key
    // wait arrives, this returns with the program still running.
    impl_->waiting = false;   // no key is coming: what comes next is its end
    impl_->pump();
}

const std::vector<int>& Session::tones() {
    impl_->pump();
    return impl_->tones;
}

int Session::bells() {
    impl_->pump();
    return impl_->bells;
}

const std::filesystem::path& Session::dir() const { return impl_->dir; }

// ---- files ----------------------------------------------------------------------

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fairlog-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        return;
    }
    // Set only once the directory exists, so an empty path_ tells the destructor that there is
    // nothing to remove.
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Adds a failure and lets the test go on, where spill() in the league fixture throws.
    if (!out) ADD_FAILURE() << "cannot write " << p;
}

}  // namespace ft

namespace ft {

void OpenLeagueHere() {
    std::vector<std::string> notes;
    // Has to be called inside the session's body: the child is a fork, so a league opened in the
    // test after the session starts doesn't reach it.
    OpenLeague(notes);
}

}  // namespace ft
