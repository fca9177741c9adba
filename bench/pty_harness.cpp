// Terminal output through a pseudo-terminal: the program runs on the real
// curses terminal in a child whose terminal is a pty of 80 x 25 with
// TERM=xterm-256color, and this side counts every byte that arrives. The child
// answers its own key waits from a short script and, at each one, writes a
// marker straight to the terminal, so the bytes between two markers are what
// one step cost.
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_league.h"
#include "harnesses.h"
#include "real_curses.h"
#include "kit/curses_terminal.h"
#include "support/headless_terminal.h"
#include "kit/keys.h"
#include "shell/app.h"

namespace bench {

namespace {

constexpr int kSamePresents = 200;

// The real curses terminal for drawing; keys from the script, and a virtual
// clock, so that the clock ticks exactly when the script says.
class ScriptedCurses final : public OnRealCurses {
public:
    explicit ScriptedCurses(kit::CursesTerminal& real) : OnRealCurses(real) {}

    void present(const kit::ScreenBuffer& screen) override {
        last_ = screen;
        real_.present(screen);
    }

    kit::Event next_event(std::chrono::milliseconds limit) override {
        if (limit.count() <= 0) return {};   // nothing typed ahead: keys come at waits
        switch (step_++) {
        case 0:
            expect("Roster Maint.", "menu");
            mark("menu");
            return key(key::Enter);
        case 1:
            expect("Add A Player", "pulldown");
            mark("pulldown");
            return key(key::Down);
        case 2:
            mark("down");
            elapsed_ms_ += 1000;
            return {};
        case 3: {
            mark("tick");
            // A timed wait shows the screen first, so a chirp (a tone step
            // per millisecond) presents the same screen over and over: what
            // one such present costs in CPU.
            timespec t0{}, t1{};
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t0);
            for (int i = 0; i < kSamePresents; ++i) real_.present(last_);
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t1);
            const long long ns = (t1.tv_sec - t0.tv_sec) * 1000000000LL + (t1.tv_nsec - t0.tv_nsec);
            mark(("same" + std::to_string(ns / kSamePresents)).c_str());
            // What a full repaint costs: curses forgets what the terminal
            // shows, clears it and draws every cell of the same screen. (A
            // blank screen comes between, since the terminal does not show
            // an unchanged screen again.)
            real_.present(kit::ScreenBuffer{});
            mark("blank");
            clearok(curscr, TRUE);
            real_.present(last_);
            mark("full");
            real_.exit_program(0);
        }
        default: real_.exit_program(4);
        }
    }
    text::LocalTime now() override { return headless::add_ms(text::LocalTime{}, elapsed_ms_); }
    void sleep(std::chrono::milliseconds span) override { elapsed_ms_ += span.count(); }

private:
    static kit::Event key(int k) {
        kit::Event e;
        e.kind = kit::EventKind::Key;
        e.key = k;
        return e;
    }
    void expect(const char* text, const char* step) {
        for (const auto& row : last_.cells) {
            std::string line;
            for (const kit::Cell& c : row) line += static_cast<char>(c.ch);
            if (line.find(text) != std::string::npos) return;
        }
        mark((std::string("unexpected-screen-at-") + step).c_str());
        real_.exit_program(6);
    }

    kit::ScreenBuffer last_{};
    int step_ = 0;
    std::int64_t elapsed_ms_ = 0;
};

// Byte counts between the markers of `out`.
TerminalBytes split(const std::string& out) {
    TerminalBytes r;
    std::size_t at = 0;
    std::string last_name = "(start)";
    std::size_t last_end = 0;
    int found = 0;
    while ((at = out.find(kMarkStart, at)) != std::string::npos) {
        const std::size_t name_at = at + kMarkStart.size();
        const std::size_t end = out.find(kMarkEnd, name_at);
        if (end == std::string::npos) break;
        const std::string name = out.substr(name_at, end - name_at);
        const auto bytes = static_cast<long long>(at - last_end);
        if (name == "pulldown") r.open_pulldown = bytes;
        else if (name == "down") r.down = bytes;
        else if (name == "tick") r.tick = bytes;
        else if (name == "full") r.full = bytes;
        else if (name.rfind("same", 0) == 0) {
            r.same_present_ns = std::atoll(name.c_str() + 4);
            r.same_bytes = bytes;
        } else if (name != "menu" && name != "blank") r.error = "the program showed an unexpected screen (" + name + ")";
        ++found;
        last_end = end + kMarkEnd.size();
        at = last_end;
    }
    r.ok = r.error.empty() && found == 7 && r.full > 0;
    if (r.error.empty() && !r.ok) r.error = "the session did not reach its last step";
    return r;
}

}  // namespace

PtyRun run_on_pty(const PtyStart& start) {
    PtyRun run;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1;
    std::vector<std::string> words{start.program};
    words.insert(words.end(), start.args.begin(), start.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string until = start.until.empty() ? std::string(kMarkStart) : start.until;
    // A sanitized build's runtime insists on coming first; the preloaded
    // library only stands in for sleeps, so it may come before it (a build
    // without sanitizers never reads this). Made before the fork, which
    // leaves the child only setenv to call.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asan_options =
        (asan && *asan ? std::string(asan) + ":" : std::string()) + "verify_asan_link_order=0";
    std::fflush(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) {
        run.error = std::string("forkpty: ") + std::strerror(errno);
        return run;
    }
    if (pid == 0) {
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::unsetenv("FAIRDEFS");
        ::unsetenv("FAIRPRN");
        if (!start.preload.empty()) {
            ::setenv("LD_PRELOAD", start.preload.c_str(), 1);
            ::setenv("ASAN_OPTIONS", asan_options.c_str(), 1);
        }
        if (!start.cwd.empty() && ::chdir(start.cwd.c_str()) != 0) std::_Exit(126);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    std::string& out = run.out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        pollfd p{master, POLLIN, 0};
        const int n = ::poll(&p, 1, 100);
        if (n > 0) {
            char buf[65536];
            const ssize_t got = ::read(master, buf, sizeof buf);
            if (got <= 0) break;   // EIO: the child's side has closed
            const std::size_t had = out.size();
            out.append(buf, static_cast<std::size_t>(got));
            if (run.first_mark_s < 0 &&
                out.find(until, had >= until.size() ? had - until.size() : 0) != std::string::npos) {
                run.first_mark_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                if (start.stop_at_until) {
                    ::kill(pid, SIGKILL);
                    break;
                }
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(master);
    ::waitpid(pid, &run.status, 0);
    run.ok = true;
    return run;
}

PtyRun run_on_pty(const char* option, const std::string& argument) {
    return run_on_pty(PtyStart{config().self, {option, argument}, "", "", false, ""});
}

TerminalBytes measure_terminal_output() {
    DataDir dir;
    const PtyRun run = run_on_pty("--pty-child", dir.path());
    if (!run.ok) {
        TerminalBytes r;
        r.error = run.error;
        return r;
    }
    const std::string& out = run.out;
    const int status = run.status;
    // The raw bytes, for a look at what each step sent.
    if (const char* dump = std::getenv("FAIRLOG_BENCH_PTY_DUMP"); dump && *dump) write_bytes(dump, out);
    TerminalBytes r = split(out);
    if (r.ok && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        r.ok = false;
        r.error = "the program on the pty ended with status " + std::to_string(status);
    }
    return r;
}

void pty_child(const std::string& dir) {
    if (::chdir(dir.c_str()) != 0) std::_Exit(7);
    kit::CursesTerminal real;
    ScriptedCurses scripted(real);
    kit::set_terminal(&scripted);
    fairlog_main();
}

}  // namespace bench
