// End-to-end tests: the built fairlog binary in a real terminal, a tmux pane of
// 80 x 25 on a private tmux server of its own, typed at with tmux's keys and
// read back as text and as colours.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ft {

// True when tmux can be run here; e2e tests GTEST_SKIP() without it.
bool tmux_available();

struct TmuxOptions {
    // The program's working directory (its data directory). Empty: a fresh
    // temporary directory, removed with the session.
    std::filesystem::path dir{};
    // Files written into that directory before the program starts: name, bytes.
    std::vector<std::pair<std::string, std::string>> files{};
    // Set in the program's environment, after TERM and LC_ALL (so they may
    // override them).
    std::vector<std::pair<std::string, std::string>> env{};
    // Removed from the program's environment (COLUMNS and LINES always are:
    // they would override the pane's size).
    std::vector<std::string> unset_env = {"FAIRDEFS", "FAIRPRN"};
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";   // LC_ALL inside the pane
    int cols = 80;
    int rows = 25;
    // The program and its arguments; empty: the built fairlog binary.
    std::vector<std::string> command{};
};

// One cell of the pane with the colours tmux keeps for it.
struct TmuxCell {
    std::string ch = " ";   // the character, UTF-8 (line-drawing set translated)
    int fg = -1;            // terminal colour 0-255 (9 is bright red), -1 default
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

class TmuxSession {
public:
    // Starts the program in a detached pane. started() says whether it worked.
    explicit TmuxSession(TmuxOptions options = {});
    // Kills the tmux server (and the program with it) and removes the
    // temporary files.
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    bool started() const { return started_; }
    // The program's working directory.
    const std::filesystem::path& dir() const { return dir_; }

    // Keys by tmux name, one after the other: "Escape", "Enter", "Tab", "BTab",
    // "F1", "Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End",
    // "BSpace", "DC" (Delete), "IC" (Insert), "C-c"; a plain letter is itself.
    void keys(std::initializer_list<std::string_view> names);
    // Text typed as it stands (UTF-8).
    void type(std::string_view text);
    // Bytes written to the program's input exactly as given.
    void send_bytes(std::string_view bytes);
    // A mouse press and release at a screen cell (xterm's SGR report): button 0
    // left, 2 right, 64 wheel up, 65 wheel down.
    void click(int row, int col, int button = 0);
    // Changes the pane's size, as a user dragging the window would.
    void resize(int cols, int rows);
    // Sends a signal to the program.
    void signal(int sig);

    // The pane's rows as UTF-8 text, trailing blanks kept. Characters drawn
    // from the terminal's line-drawing set show as its letters here ('l' for
    // a top-left corner); cells() shows them as the lines they are.
    std::vector<std::string> lines();
    // Every row, numbered, for failure messages.
    std::string dump();
    // The pane as tmux prints it with its colour sequences (capture-pane -e).
    std::string capture_escapes();
    // The pane's cells with their colours, read from capture_escapes().
    std::vector<std::vector<TmuxCell>> cells();

    // Polls the pane until `needle` stands on it; false at the timeout.
    bool wait_for(std::string_view needle,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Polls until `done` holds; false at the timeout.
    bool wait_until(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Whether the terminal's bell has rung in the pane since it started
    // (tmux's bell flag on the window).
    bool bell_rang();
    // From now on every byte the program writes to the pane is added to the
    // file `path` as well.
    void record_output(const std::filesystem::path& path);
    // Whether the program still runs.
    bool running();
    // Waits for the program to end and gives its exit status (128 + n after
    // signal n); empty at the timeout.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    // Runs tmux on this session's server; its standard output, empty on failure.
    std::optional<std::string> tmux(const std::vector<std::string>& args);
    std::string pane_value(const std::string& format);
    // The status the program ended with, once it has.
    std::optional<int> exit_status() const;

    std::filesystem::path private_dir_;   // socket, configuration, default data directory
    std::filesystem::path dir_;
    bool started_ = false;
};

// Parses capture-pane -e output into rows of cells (exposed for its own test).
std::vector<std::vector<TmuxCell>> parse_styled_capture(std::string_view captured);

}  // namespace ft
