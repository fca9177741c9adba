// Screen tests: the whole program (or one dialog) runs headless in a child
// process with a virtual clock; the test types keys, waits until the program
// waits for a key, and reads the screen, the files and the printer output.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/keys.h"
#include "kit/terminal.h"

namespace ft {

// The screen as the program last showed it, with helpers to read it.
struct Screen {
    kit::ScreenBuffer cells;
    // `width` characters of `row` from `col` (CP437 bytes as they are).
    std::string text(int row, int col, int width) const;
    // The whole row, 80 characters.
    std::string row(int r) const;
    int attr(int row, int col) const;
    unsigned char ch(int row, int col) const;
    // True when `needle` stands on some row.
    bool shows(std::string_view needle) const;
    // Every row, numbered, for failure messages.
    std::string dump() const;
    // The attributes as a grid beside the text: one letter per distinct
    // attribute and a legend ("A=0x1E"), so a colour fault shows at a glance.
    std::string attr_map() const;
};

// A screen the program showed, with the virtual time it was shown at.
struct Frame {
    long long at_ms = 0;   // virtual milliseconds since the session started
    Screen screen;
};

struct SessionOptions {
    std::filesystem::path dir;   // the child's working directory (empty: a fresh temp dir)
    std::vector<std::pair<std::string, std::string>> env;   // set in the child
    std::vector<std::string> unset_env = {"FAIRDEFS", "FAIRPRN"};   // removed in the child
    text::LocalTime start{};      // the virtual clock at start
    bool mouse = true;           // whether the terminal reports a mouse
    long long free_memory = 1 << 30;   // what the DOS-shell memory test sees
};

// One key to type: a key code, a character, or a string typed one character
// at a time.
struct Keys {
    std::vector<int> codes;
    Keys(int k) : codes{k} {}                              // NOLINT: implicit on purpose
    Keys(char c) : codes{static_cast<unsigned char>(c)} {}  // NOLINT
    Keys(const char* s);                                   // NOLINT
    Keys(const std::string& s);                            // NOLINT
};

class Session {
public:
    // Runs fairlog_main() in a child process.
    explicit Session(SessionOptions options = {});
    // Runs `body` in a child process (a dialog alone, say); the child exits 0
    // when it returns.
    Session(std::function<void()> body, SessionOptions options = {});
    ~Session();   // kills the child if it still runs
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Types keys, each once the program waits for a key.
    void type(std::initializer_list<Keys> keys);
    template <class... K>
    void type(K&&... keys) { type({Keys(std::forward<K>(keys))...}); }
    // Types the first key once the program waits for one and the rest right
    // behind it, as a user typing ahead while the program works: the program
    // finds them waiting whenever it next looks at the keyboard.
    void type_ahead(std::initializer_list<Keys> keys);
    // Ctrl-Break, and the terminal hanging up.
    void ctrl_break();
    void hangup();
    // A mouse button at a screen position (the wheel ignores the position).
    void click(int row, int col, kit::MouseButton button = kit::MouseButton::Left);
    // Waits until the program waits for a key (or has ended) and returns what it shows.
    const Screen& screen();
    // Every screen shown (at each wait and each timed pause) since the last key typed.
    const std::vector<Frame>& frames();
    // How long, in virtual ms, a text stood on screen in frames() (0 if never).
    long long shown_for(std::string_view needle);
    // Sets the virtual clock; the idle hook runs before the next screen().
    void set_time(const text::LocalTime& t);
    // Virtual milliseconds since start.
    long long now_ms();
    // Whether the child still runs; its exit status once ended (waits for it).
    bool running();
    int exit_status();
    // For a program that ends on its own while it waits for a key (killed
    // from within, say): waits until it has ended, or the time limit runs out.
    void wait_for_end();
    // Tones asked for since start, in Hz, in order (0 marks nosound).
    const std::vector<int>& tones();
    // How many times the terminal's bell was rung since start.
    int bells();
    // The child's working directory.
    const std::filesystem::path& dir() const;

private:
    struct Impl;
    Impl* impl_;
};

// A fresh temporary directory, removed with everything in it when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
private:
    std::filesystem::path path_;
};

// For a session's own program (a lambda run instead of fairlog_main): the
// league in settings.datafilepath opened through the change door, as the
// program's start-up opens it, so that its changes can be made.
void OpenLeagueHere();

// Whole file as bytes ("" when missing); writing a file with given bytes.
std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, std::string_view bytes);

}  // namespace ft
