#include "bench_terminal.h"

#include <cstdio>
#include <cstdlib>

#include "support/headless_terminal.h"
#include "kit/kit.h"

namespace bench {

void BenchTerminal::queue(std::initializer_list<int> keys) {
    for (int k : keys) keys_.push_back(k);
}

void BenchTerminal::queue(int key) { keys_.push_back(key); }

void BenchTerminal::set_source(Source source) { source_ = std::move(source); }

void BenchTerminal::clear() {
    keys_.clear();
    source_ = nullptr;
}

// Rows are searched one at a time, so text that wraps onto the next row is not found.
bool BenchTerminal::shows(const std::string& needle) const {
    for (const auto& row : shown_.cells) {
        std::string text;
        for (const kit::Cell& c : row) text += static_cast<char>(c.ch);
        if (text.find(needle) != std::string::npos) return true;
    }
    return false;
}

void BenchTerminal::present(const kit::ScreenBuffer& screen) {
    // What a real terminal starts from: the whole buffer, to compare with the
    // one shown before.
    shown_ = screen;
    ++presents_;
}

kit::Event BenchTerminal::next_event(std::chrono::milliseconds limit) {
    // A look without waiting (for keys typed ahead, say, to drop them after a
    // print) finds none: the benchmark hands keys over only at a wait.
    if (limit.count() <= 0) return {};
    ++waits_;
    if (!keys_.empty()) {
        const int k = keys_.front();
        keys_.pop_front();
        return Key(k);
    }
    if (source_) return source_();
    std::fprintf(stderr, "fairlog_bench: the program waits for a key nobody scripted; screen:\n");
    for (const auto& row : shown_.cells) {
        std::string text;
        for (const kit::Cell& c : row) text += c.ch >= 0x20 && c.ch < 0x7F ? static_cast<char>(c.ch) : '.';
        std::fprintf(stderr, "  |%s|\n", text.c_str());
    }
    std::exit(3);
}

text::LocalTime BenchTerminal::now() { return headless::add_ms(text::LocalTime{}, elapsed_ms_); }

void BenchTerminal::exit_program(int status) {
    std::fflush(nullptr);
    std::exit(status);
}

kit::Event Key(int code) {
    kit::Event e;
    e.kind = kit::EventKind::Key;
    e.key = code;
    return e;
}

kit::Event Idle() { return kit::Event{}; }

BenchTerminal& terminal() {
    // Never deleted, so the pointer given to the kit stays valid while the process exits.
    static BenchTerminal* t = [] {
        auto* created = new BenchTerminal;
        kit::set_terminal(created);
        return created;
    }();
    return *t;
}

void fresh_kit() {
    // The first call to terminal() installs it, ahead of the reset. clear() leaves the counters
    // and virtual clock running, so measure them as differences.
    terminal().clear();
    kit_reset();
}

}  // namespace bench
