// The terminal the in-process benchmarks run the program on: no screen and no
// socket, a virtual clock (every mandated wait costs no real time), and keys
// handed over by the benchmark itself, one per wait, so the benchmark's own
// timing loop can live inside the program's key waits (a look without waiting
// finds no key).
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

#include "kit/terminal.h"

namespace bench {

class BenchTerminal final : public kit::Terminal {
public:
    // Called at a key wait once the queued keys are used up; returns the event
    // the program gets. Without one, a wait nothing answers ends the run
    // loudly (the script and the program disagree).
    using Source = std::function<kit::Event()>;

    // Keys answered, in order, before the source is asked.
    void queue(std::initializer_list<int> keys);
    void queue(int key);
    void set_source(Source source);
    // Forgets queued keys and the source.
    void clear();

    // Screens shown and key waits so far.
    long long presents() const { return presents_; }
    long long waits() const { return waits_; }
    // The last screen shown.
    const kit::ScreenBuffer& shown() const { return shown_; }
    // True when `needle` stands on some row of the last screen shown.
    bool shows(const std::string& needle) const;
    // Virtual milliseconds slept so far.
    std::int64_t virtual_ms() const { return elapsed_ms_; }
    // Moves the virtual clock on without a wait.
    void advance(std::chrono::milliseconds span) { elapsed_ms_ += span.count(); }

    void present(const kit::ScreenBuffer& screen) override;
    kit::Event next_event(std::chrono::milliseconds limit) override;
    bool break_pending() override { return false; }
    text::LocalTime now() override;
    void sleep(std::chrono::milliseconds span) override { elapsed_ms_ += span.count(); }
    void sound(int) override {}
    void nosound() override {}
    void bell() override {}
    bool has_mouse() override { return true; }
    long long free_memory() override { return 1LL << 30; }
    void run_shell() override {}
    [[noreturn]] void exit_program(int status) override;

private:
    std::deque<int> keys_;
    Source source_;
    kit::ScreenBuffer shown_{};
    long long presents_ = 0;
    long long waits_ = 0;
    std::int64_t elapsed_ms_ = 0;
};

// A key event, for sources.
kit::Event Key(int code);
// "Nothing came before the time limit": the idle hook runs and the program
// waits again.
kit::Event Idle();

// The one bench terminal of the process, installed as the kit's terminal.
BenchTerminal& terminal();
// Puts the kit back as at program start with the bench terminal installed and
// nothing queued.
void fresh_kit();

}  // namespace bench
