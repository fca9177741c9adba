// The terminal of screen tests: no screen at all, but a socket to the test
// process, which scripts the keys and watches what the program shows. The
// clock is virtual: a wait moves it on at once, so a 2-second message costs
// no real time.
//
// The conversation, one message at a time (see headless::Message):
//   program -> test   Frame  the screen shown, when a timed wait starts (and
//                            as the program ends or leaves for the shell)
//                     Wait   the screen shown while the program waits for
//                            input; the program then blocks for the answer
//                     Tone   a sound(hz) or nosound (0)
//                     Bell   the terminal's bell
//   test -> program   Key, Mouse, Break, Hangup: the event next_event returns;
//                            a Key may bring more keys right behind it, typed
//                            ahead while the program works (Message::ahead)
//                     SetTime: the clock is set; next_event returns None, so
//                            the idle hook runs and a new Wait follows
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "kit/terminal.h"

namespace headless {

enum class Type : std::uint32_t { Frame = 1, Wait, Tone, Bell, Key = 16, Mouse, Break, Hangup, SetTime };

// One message: its type, the virtual time it was sent at (program side), and
// whichever of the rest its type uses.
struct Message {
    Type type = Type::Frame;
    std::int64_t at_ms = 0;
    kit::ScreenBuffer screen{};   // Frame, Wait
    std::int32_t value = 0;       // Tone: Hz; Key: code
    std::int32_t row = 0, col = 0, button = 0;   // Mouse
    std::int32_t ahead = 0;       // Key: how many Key messages follow it at once
    text::LocalTime time{};        // SetTime
};

// Whole messages over a stream socket. send returns false once the other end
// is gone; receive waits at most `timeout` (negative: for ever) and returns
// false on timeout or when the other end has gone.
bool send(int fd, const Message& m);
bool receive(int fd, Message& m, std::chrono::milliseconds timeout);
// The same without waiting: false when no whole message is there yet.
bool poll_receive(int fd, Message& m);

// Local time plus a number of milliseconds, with the calendar carried.
text::LocalTime add_ms(const text::LocalTime& t, std::int64_t ms);

struct Options {
    text::LocalTime start{};
    bool mouse = true;
    long long free_memory = 1LL << 30;
};

class HeadlessTerminal final : public kit::Terminal {
public:
    HeadlessTerminal(int fd, Options options);

    void present(const kit::ScreenBuffer& screen) override;
    kit::Event next_event(std::chrono::milliseconds limit) override;
    bool break_pending() override;
    text::LocalTime now() override;
    void sleep(std::chrono::milliseconds span) override;
    void sound(int hz) override;
    void nosound() override;
    void bell() override;
    bool has_mouse() override { return options_.mouse; }
    long long free_memory() override { return options_.free_memory; }
    void run_shell() override;
    [[noreturn]] void exit_program(int status) override;

    std::int64_t elapsed_ms() const { return elapsed_ms_; }

private:
    void send_screen(Type type);
    void drain();
    kit::Event take(const Message& m);
    [[noreturn]] void lost();

    int fd_;
    Options options_;
    kit::ScreenBuffer shown_{};
    std::int64_t elapsed_ms_ = 0;
    text::LocalTime base_{};       // the clock at base_ms_
    std::int64_t base_ms_ = 0;
    std::deque<Message> inbox_;
};

}  // namespace headless
