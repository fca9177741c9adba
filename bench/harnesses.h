// The whole-program harnesses: the program itself started in a child process
// of its own, once on the real curses terminal through a pseudo-terminal to
// count the bytes it sends, once headless to read its peak memory.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Bytes the curses terminal wrote to an xterm-256color pseudo-terminal, 80 x
// 25, for each step of a session at the main menu.
struct TerminalBytes {
    bool ok = false;
    std::string error;
    long long open_pulldown = 0;   // Enter on the bar: the Roster pull-down opens
    long long down = 0;            // one Down in that pull-down
    long long tick = 0;            // one second of the header clock
    long long full = 0;            // a full redraw of the same screen
    long long same_bytes = 0;      // 200 presents of an unchanged screen
    long long same_present_ns = 0; // CPU of one present of an unchanged screen
};
TerminalBytes measure_terminal_output();

// The program's peak resident memory over a run: start-up with the league's
// master files in its data directory, then League Reports, Points List,
// Enter at the paper prompt, and back at the menu.
struct MemoryPeak {
    bool ok = false;
    std::string error;
    long long peak_bytes = 0;       // VmHWM of the run
    long long empty_peak_bytes = 0; // the same run with no league at all
    long long file_bytes = 0;       // FRLMEMBR.DAT + FRLCORSE.DAT
};
MemoryPeak measure_memory();

// CPU of one pick-list key (Down or Up) in the score-entry player list of the
// largest league, the program on the real curses terminal in a child on an
// 80 x 25 pty, against a minimal ncurses program in a child on the same kind
// of pty redrawing a list window of the same size the same way.
struct KeyCpu {
    bool ok = false;
    std::string error;
    long long program_ns = 0;   // per key, user + system CPU of the child
    long long ncurses_ns = 0;
};
KeyCpu measure_key_cpu();

// A child run on an 80 x 25 xterm-256color pty (this program with `option`
// and `argument`), everything it wrote, and its wait status.
struct PtyRun {
    bool ok = false;
    std::string error;
    std::string out;
    int status = 0;
    double first_mark_s = -1;   // from the start of the child until its first mark (or `until`) reached us
};
PtyRun run_on_pty(const char* option, const std::string& argument);
// Any program so, started in `cwd` (empty: here); `until` (empty: the first
// mark) is the text whose arrival first_mark_s times, and with
// `stop_at_until` the child is killed then.
struct PtyStart {
    std::string program;
    std::vector<std::string> args;
    std::string cwd;
    std::string until;
    bool stop_at_until = false;
    std::string preload;   // LD_PRELOAD for the child (empty: none)
};
PtyRun run_on_pty(const PtyStart& start);

// Start-up to the menu, whole processes on the pty: the built fairlog started
// afresh on a league of config().players players and courses, its required
// waits passing at once (every sleep returns at once), until its menu bar is
// on the terminal; against a minimal ncurses program of its own
// (fairlog_startup_floor) that draws a screen of the same kind. Medians of
// several runs.
struct StartUp {
    bool ok = false;
    std::string error;
    double program_s = 0;
    double ncurses_s = 0;
};
StartUp measure_startup();

// fairlog-publish on a league of `players` with 20 cards each, into a new
// OUTDIR and over its last site, against writing the same files into a new
// directory in one batch with one syncfs.
struct PublishFigure {
    bool ok = false;
    std::string error;
    int players = 0;
    long long files = 0, site_bytes = 0;
    double publish_s = 0;    // the whole command into a new OUTDIR, median
    double replace_s = 0;    // the same replacing its last site
    double floor_s = 0;      // the same bytes written in one batch, median
    long long peak_bytes = 0;   // the command's peak resident memory
};
std::vector<PublishFigure> measure_publish();

// The child sides, run by main() for the hidden options.
[[noreturn]] void pty_child(const std::string& dir);
[[noreturn]] void key_cpu_child(const std::string& dir);
[[noreturn]] void ncurses_key_child();
[[noreturn]] void memory_child(const std::string& dir);
[[noreturn]] void publish_child(const std::string& data, const std::string& out);

}  // namespace bench
