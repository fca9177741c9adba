#include "support/headless_terminal.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace headless {

// Both ends are the same program (the test forks it), so a message goes over
// the socket as its bytes.
static_assert(std::is_trivially_copyable_v<Message>);

namespace {

bool write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        // MSG_NOSIGNAL turns a write to a closed socket into an error return, where SIGPIPE would
        // by default kill the process.
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool read_all(int fd, char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// Whether something (or the other end's going) can be read within the time.
bool readable(int fd, int timeout_ms) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, timeout_ms);
        if (r < 0 && errno == EINTR) continue;
        return r > 0;
    }
}

}  // namespace

bool send(int fd, const Message& m) {
    return write_all(fd, reinterpret_cast<const char*>(&m), sizeof m);
}

bool receive(int fd, Message& m, std::chrono::milliseconds timeout) {
    // poll takes an int, with -1 for no limit; longer times are capped at 1 << 30 ms, about 12
    // days, before the cast.
    const int ms = timeout.count() < 0 ? -1 : static_cast<int>(std::min<long long>(timeout.count(), 1 << 30));
    if (!readable(fd, ms)) return false;
    return read_all(fd, reinterpret_cast<char*>(&m), sizeof m);
}

bool poll_receive(int fd, Message& m) {
    if (!readable(fd, 0)) return false;
    return read_all(fd, reinterpret_cast<char*>(&m), sizeof m);
}

text::LocalTime add_ms(const text::LocalTime& t, std::int64_t ms) {
    using namespace std::chrono;
    const sys_days date = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                         day{static_cast<unsigned>(t.day)}};
    const sys_time<milliseconds> at = date + hours{t.hour} + minutes{t.minute} +
                                      seconds{t.second} + milliseconds{t.hundredths * 10} +
                                      milliseconds{ms};
    const sys_days d = floor<days>(at);
    const year_month_day ymd{d};
    const hh_mm_ss<milliseconds> hms{at - d};
    text::LocalTime out;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.hour = static_cast<int>(hms.hours().count());
    out.minute = static_cast<int>(hms.minutes().count());
    out.second = static_cast<int>(hms.seconds().count());
    out.hundredths = static_cast<int>(hms.subseconds().count() / 10);
    return out;
}

HeadlessTerminal::HeadlessTerminal(int fd, Options options)
    : fd_(fd), options_(options), base_(options.start) {}

void HeadlessTerminal::present(const kit::ScreenBuffer& screen) { shown_ = screen; }

void HeadlessTerminal::send_screen(Type type) {
    Message m;
    m.type = type;
    m.at_ms = elapsed_ms_;
    m.screen = shown_;
    if (!send(fd_, m)) lost();
}

void HeadlessTerminal::lost() {
    // The test has gone: there is no one left to show anything to.
    std::fflush(nullptr);
    ::_exit(111);
}

void HeadlessTerminal::drain() {
    // A closed socket ends this loop too; it is acted on at the next failed send or blocking
    // receive, which calls lost().
    Message m;
    while (poll_receive(fd_, m)) inbox_.push_back(m);
}

kit::Event HeadlessTerminal::take(const Message& m) {
    kit::Event e;
    switch (m.type) {
    case Type::Key:
        e.kind = kit::EventKind::Key;
        e.key = m.value;
        break;
    case Type::Mouse:
        e.kind = kit::EventKind::Mouse;
        e.mouse_row = m.row;
        e.mouse_col = m.col;
        e.button = static_cast<kit::MouseButton>(m.button);
        break;
    case Type::Break: e.kind = kit::EventKind::Break; break;
    case Type::Hangup: e.kind = kit::EventKind::Hangup; break;
    case Type::SetTime:
        // Both halves are set together, so that now() goes on from the new time. The event keeps
        // its default kind, and the caller gets no input.
        base_ = m.time;
        base_ms_ = elapsed_ms_;
        break;
    default: break;
    }
    return e;
}

kit::Event HeadlessTerminal::next_event(std::chrono::milliseconds limit) {
    drain();
    // A Ctrl-Break is taken before anything typed ahead of it.
    for (auto it = inbox_.begin(); it != inbox_.end(); ++it)
        if (it->type == Type::Break) {
            inbox_.erase(it);
            return {kit::EventKind::Break};
        }
    if (!inbox_.empty()) {
        const Message m = inbox_.front();
        inbox_.pop_front();
        return take(m);
    }
    // A look without waiting (typed-ahead keys) is answered at once: the test
    // only types while the program waits.
    if (limit.count() <= 0) return {};
    send_screen(Type::Wait);
    Message m;
    if (!receive(fd_, m, std::chrono::milliseconds{-1})) lost();
    // Keys typed behind this one are in the terminal before the program works
    // on it, as a user's typing ahead is.
    for (int i = 0; m.type == Type::Key && i < m.ahead; ++i) {
        Message next;
        if (!receive(fd_, next, std::chrono::milliseconds{-1})) lost();
        inbox_.push_back(next);
    }
    return take(m);
}

bool HeadlessTerminal::break_pending() {
    drain();
    // The Break stays in inbox_ for next_event to take.
    for (const Message& m : inbox_)
        if (m.type == Type::Break) return true;
    return false;
}

// Counted from base_ each time and not from the last result, so the milliseconds that add_ms drops
// below a hundredth do not add up.
text::LocalTime HeadlessTerminal::now() { return add_ms(base_, elapsed_ms_ - base_ms_); }

void HeadlessTerminal::sleep(std::chrono::milliseconds span) {
    // Sent before the clock moves, so at_ms marks the start of the wait: after a 2000 ms sleep
    // begun at 0, the next message is stamped 2000.
    send_screen(Type::Frame);
    if (span.count() > 0) elapsed_ms_ += span.count();
}

void HeadlessTerminal::sound(int hz) {
    Message m;
    m.type = Type::Tone;
    m.at_ms = elapsed_ms_;
    m.value = hz;
    if (!headless::send(fd_, m)) lost();
}

void HeadlessTerminal::nosound() { sound(0); }

void HeadlessTerminal::bell() {
    Message m;
    m.type = Type::Bell;
    m.at_ms = elapsed_ms_;
    if (!headless::send(fd_, m)) lost();
}

void HeadlessTerminal::run_shell() {
    // No shell here: the screen the user would have left is recorded, and the
    // "shell" ends at once.
    send_screen(Type::Frame);
}

void HeadlessTerminal::exit_program(int status) {
    send_screen(Type::Frame);
    kit::say_farewell();
    // _exit flushes no stdio buffers, so output still held in them would be lost without this.
    std::fflush(nullptr);
    ::close(fd_);
    ::_exit(status);
}

}  // namespace headless
