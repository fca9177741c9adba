// The kit in this process on a scripted terminal: each test queues the events
// the "user" gives, runs a kit call, and reads the composed screen. When the
// script runs dry while the kit waits, the wait ends with ScriptEnded (so a
// test never hangs); exit_program ends it with Exited.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit_test {

struct ScriptEnded {};
struct Exited {
    int status;
};

class FakeTerminal final : public kit::Terminal {
public:
    std::deque<kit::Event> script;
    kit::ScreenBuffer shown{};
    int presents = 0;
    int waits = 0;
    long long slept_ms = 0;
    bool break_asked = false;
    std::vector<int> tones;
    int bells = 0;

    void present(const kit::ScreenBuffer& s) override {
        shown = s;
        ++presents;
    }
    kit::Event next_event(std::chrono::milliseconds limit) override {
        if (break_asked) {
            break_asked = false;
            return {kit::EventKind::Break};
        }
        if (script.empty()) {
            if (limit.count() <= 0) return {};
            throw ScriptEnded{};
        }
        ++waits;
        kit::Event e = script.front();
        script.pop_front();
        return e;
    }
    bool break_pending() override { return break_asked; }
    text::LocalTime now() override { return {}; }
    void sleep(std::chrono::milliseconds span) override { slept_ms += span.count(); }
    void sound(int hz) override { tones.push_back(hz); }
    void nosound() override { tones.push_back(0); }
    void bell() override { ++bells; }
    bool has_mouse() override { return true; }
    long long free_memory() override { return 1 << 20; }
    void run_shell() override {}
    [[noreturn]] void exit_program(int status) override { throw Exited{status}; }
};

class KitTest : public ::testing::Test {
public:
    FakeTerminal term;

    void SetUp() override {
        kit::set_terminal(&term);
        kit_reset();
    }
    void TearDown() override {
        kit_reset();
        kit::set_terminal(nullptr);
    }

    void keys(std::initializer_list<int> codes) {
        for (int k : codes) term.script.push_back({kit::EventKind::Key, k});
    }
    void typed(const std::string& s) {
        for (char c : s) term.script.push_back({kit::EventKind::Key, static_cast<unsigned char>(c)});
    }
    void click(int row, int col, kit::MouseButton b = kit::MouseButton::Left) {
        kit::Event e{kit::EventKind::Mouse};
        e.mouse_row = row;
        e.mouse_col = col;
        e.button = b;
        term.script.push_back(e);
    }

    static const kit::ScreenBuffer& screen() { return screen_now(); }
    static std::string text(int row, int col, int width) {
        const kit::ScreenBuffer& s = screen();
        std::string out;
        for (int c = col; c < col + width; ++c) out += static_cast<char>(s.cells[row][c].ch);
        return out;
    }
    static int attr(int row, int col) { return screen().cells[row][col].attr; }
    static int ch(int row, int col) { return screen().cells[row][col].ch; }

    // Every cell of the screen, to compare a screen before and after.
    struct Snapshot {
        kit::Cell cells[kit::kRows][kit::kCols];
        bool operator==(const Snapshot& o) const {
            for (int r = 0; r < kit::kRows; ++r)
                for (int c = 0; c < kit::kCols; ++c)
                    if (!(cells[r][c] == o.cells[r][c])) return false;
            return true;
        }
    };
    static Snapshot snap() {
        const kit::ScreenBuffer& now = screen();
        Snapshot s;
        for (int r = 0; r < kit::kRows; ++r)
            for (int c = 0; c < kit::kCols; ++c) s.cells[r][c] = now.cells[r][c];
        return s;
    }

    // A backdrop with a different character in every cell, so that a cell
    // restored to the wrong place shows.
    static void patterned_backdrop() {
        for (int r = 0; r < kit::kRows; ++r) {
            char line[kit::kCols + 1];
            for (int c = 0; c < kit::kCols; ++c) line[c] = static_cast<char>('!' + (r * 7 + c) % 90);
            line[kit::kCols] = 0;
            prints(r, 0, 0x10 + r % 7, line);
        }
    }
};

}  // namespace kit_test
