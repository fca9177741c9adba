/*
 * Runs a program inside a detached tmux session on a private server, drives it and reads its
 * screen back, so that tests can treat a real terminal as a fixture. Control goes through one
 * helper that starts tmux without a shell and collects its output; input, resizing and screen
 * captures are all calls of it. Colours take a second step, where a parser turns the capture's
 * escape sequences into cells. The exit status does not come from tmux but from a file in the
 * session's private directory, written by a shell wrapped around the program. That directory also
 * holds the socket and configuration, and the destructor removes it after ending the processes.
 */
#include "support/tmux.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#ifndef FAIRLOG_BINARY
// Used when the build defines no path; a bare name is then looked up through PATH.
#define FAIRLOG_BINARY "fairlog"
#endif

namespace ft {

namespace {

// A status of -1 stands for a pipe or fork that failed and for a program ended by a signal, so a
// caller needs only to compare with 0.
struct RunResult {
    int status = -1;
    std::string out;
};

// Runs a program with arguments (no shell), collecting its standard output.
RunResult run(const std::vector<std::string>& argv) {
    RunResult result;
    int pipefd[2];
    // Close-on-exec shuts both original pipe ends in the new program. The copy dup2 makes on
    // standard output does not carry the flag, so it stays open.
    if (pipe2(pipefd, O_CLOEXEC) != 0) return result;
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipefd[0]);
        close(pipefd[1]);
        return result;
    }
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which must not run or be written twice.
        _exit(127);
    }
    // The parent has to drop its write end first; while it is open, the read below would never see
    // the end of the output.
    close(pipefd[1]);
    char buf[4096];
    for (;;) {
        const ssize_t n = read(pipefd[0], buf, sizeof buf);
        if (n > 0) {
            result.out.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipefd[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Quoted for /bin/sh.
std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        // A quote cannot be escaped inside single quotes, so the string is closed, an escaped
        // quote added, and the string opened again: it's becomes 'it'\''s'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// A newline at the end opens no further line: "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Length of the UTF-8 sequence starting with this byte.
std::size_t utf8_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte or invalid lead counts as one byte, so the parser moves forward on
    // bad input too.
    return 1;
}

// The VT100 line-drawing set as a terminal shows it: tmux's capture gives the
// letters, with shift-out and shift-in around them.
std::string line_drawing(char letter) {
    switch (letter) {
    case 'j': return "┘";
    case 'k': return "┐";
    case 'l': return "┌";
    case 'm': return "└";
    case 'n': return "┼";
    case 'q': return "─";
    case 't': return "├";
    case 'u': return "┤";
    case 'v': return "┴";
    case 'w': return "┬";
    case 'x': return "│";
    case 'a': return "▒";
    case 'h': return "░";
    case '0': return "█";
    case '`': return "◆";
    case 'f': return "°";
    case 'g': return "±";
    case '~': return "·";
    case 'y': return "≤";
    case 'z': return "≥";
    case '{': return "π";
    case '|': return "≠";
    case '}': return "£";
    case ',': return "←";
    case '+': return "→";
    case '-': return "↑";
    case '.': return "↓";
    default: return std::string(1, letter);
    }
}

// Updates the running style in place, with the parameters of one sequence applied from left to
// right. A sequence without parameters resets the style, just as a 0 does.
void apply_sgr(const std::vector<int>& params, TmuxCell& style) {
    if (params.empty()) {
        style = TmuxCell{};
        return;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int p = params[i];
        if (p == 0) {
            style = TmuxCell{};
        } else if (p == 1) {
            style.bold = true;
        } else if (p == 22) {
            style.bold = false;
        } else if (p == 5 || p == 6) {
            style.blink = true;
        } else if (p == 25) {
            style.blink = false;
        } else if (p == 7) {
            style.reverse = true;
        } else if (p == 27) {
            style.reverse = false;
        } else if (p >= 30 && p <= 37) {
            style.fg = p - 30;
        } else if (p >= 90 && p <= 97) {
            // The bright colours follow the eight plain ones: 91 becomes 9.
            style.fg = p - 90 + 8;
        } else if (p == 39) {
            style.fg = -1;
        } else if (p >= 40 && p <= 47) {
            style.bg = p - 40;
        } else if (p >= 100 && p <= 107) {
            style.bg = p - 100 + 8;
        } else if (p == 49) {
            style.bg = -1;
        } else if (p == 38 || p == 48) {
            int& target = p == 38 ? style.fg : style.bg;
            // The operands are skipped along with the 38 or 48. In 38;5;208 the foreground becomes
            // 208, and without the skip the 5 would be read again as blink.
            if (i + 2 < params.size() && params[i + 1] == 5) {
                target = params[i + 2];
                i += 2;
            } else if (i + 4 < params.size() && params[i + 1] == 2) {
                target = -2;   // direct colour: not one of the program's
                i += 4;
            }
        }
    }
}

}  // namespace

bool tmux_available() {
    // tmux is started on the first call only; later calls give the remembered answer. A missing
    // tmux makes the child exit with 127, which counts as not available.
    static const bool available = run({"tmux", "-V"}).status == 0;
    return available;
}

std::vector<std::vector<TmuxCell>> parse_styled_capture(std::string_view captured) {
    std::vector<std::vector<TmuxCell>> rows(1);
    // The style and the line-drawing state outlive a newline: a colour set on one row holds on the
    // next until a sequence changes it.
    TmuxCell style;
    bool line_set = false;
    std::size_t i = 0;
    while (i < captured.size()) {
        const char c = captured[i];
        if (c == '\n') {
            rows.emplace_back();
            ++i;
        } else if (c == '\x0e' || c == '\x0f') {
            line_set = c == '\x0e';
            ++i;
        } else if (c == '\x1b') {
            // CSI ... final byte; only SGR (m) changes the cells' look.
            if (i + 1 < captured.size() && captured[i + 1] == '[') {
                std::size_t j = i + 2;
                std::vector<int> params;
                int value = 0;
                bool have = false;
                while (j < captured.size() && (std::isdigit(static_cast<unsigned char>(captured[j])) ||
                                               captured[j] == ';' || captured[j] == ':')) {
                    if (captured[j] == ';' || captured[j] == ':') {
                        // A parameter left out counts as 0, so ESC[;1m resets the style and then
                        // sets bold.
                        params.push_back(have ? value : 0);
                        value = 0;
                        have = false;
                    } else {
                        value = value * 10 + (captured[j] - '0');
                        have = true;
                    }
                    ++j;
                }
                // The last parameter has no separator after it: in ESC[1;31m the 1 is stored at
                // the semicolon and the 31 here.
                if (have) params.push_back(value);
                if (j < captured.size() && captured[j] == 'm') apply_sgr(params, style);
                i = j + 1;
            } else {
                i += 2;   // ESC ( B and the like
            }
        } else {
            // Cut to what is left, so a sequence broken off at the end of the capture stays within
            // the text.
            const std::size_t n = std::min(utf8_length(static_cast<unsigned char>(c)), captured.size() - i);
            TmuxCell cell = style;
            cell.ch = line_set && n == 1 ? line_drawing(c) : std::string(captured.substr(i, n));
            rows.back().push_back(std::move(cell));
            i += n;
        }
    }
    // The newline after the last row has opened one row too many. A single empty row is kept, so
    // the result has at least one row.
    if (rows.size() > 1 && rows.back().empty()) rows.pop_back();
    return rows;
}

TmuxSession::TmuxSession(TmuxOptions options) {
    char templ[] = "/tmp/fairlog-tmux-XXXXXX";
    // Without a private directory nothing is started: private_dir_ stays empty, which makes tmux()
    // refuse its calls and the destructor return at once.
    if (mkdtemp(templ) == nullptr) return;
    private_dir_ = templ;
    // The default directory lies inside the private one and is removed with it; a directory given
    // by the caller is left in place.
    dir_ = options.dir.empty() ? private_dir_ / "league" : options.dir;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    for (const auto& [name, bytes] : options.files) {
        std::ofstream file(dir_ / name, std::ios::binary);
        file << bytes;
    }
    {
        // The pane keeps its last screen and the exit status once the program
        // ends; no status line, so the pane is the whole window.
        std::ofstream conf(private_dir_ / "tmux.conf");
        conf << "set -g remain-on-exit on\n"
                "set -g status off\n"
                "set -g history-limit 0\n";
    }
    std::vector<std::string> command = options.command;
    if (command.empty()) command.push_back(FAIRLOG_BINARY);
    // env wants its -u options before the assignments, and the assignments before the command, so
    // the order of these appends matters.
    std::string program = "env -u COLUMNS -u LINES -u TMUX";
    for (const auto& name : options.unset_env) program += " -u " + shell_quote(name);
    program += " " + shell_quote("TERM=" + options.term);
    program += " " + shell_quote("LC_ALL=" + options.locale);
    for (const auto& [name, value] : options.env) program += " " + shell_quote(name + "=" + value);
    for (const auto& arg : command) program += " " + shell_quote(arg);
    // tmux does not always reap the pane's process in time to report its
    // status, so a small shell around the program writes it down. The shell
    // lets Ctrl-C through to the program and waits for it.
    const std::string status = shell_quote((private_dir_ / "status").string());
    // The trap runs a no-op instead of ignoring the signals, because ignored signals would stay
    // ignored in the program, while caught ones return to their default there. The status is
    // written under another name and then renamed, so a reader finds either no file or a complete
    // one.
    const std::string line = "trap : INT QUIT; " + program + "; echo $? > " + status + ".tmp && mv " +
                             status + ".tmp " + status;
    // Whatever the server leaves behind comes back to this process (not to
    // init, which may never wait for it), so the destructor can reap it.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Success means that tmux made the session, not that the program could run; if env cannot find
    // it, the shell records 127 as its status.
    started_ = tmux({"new-session", "-d", "-s", "e2e", "-x", std::to_string(options.cols), "-y",
                     std::to_string(options.rows), "-c", dir_.string(), line})
                   .has_value();
}

namespace {

// A process and all of its descendants, from /proc.
void descendants(long pid, std::vector<long>& out) {
    // The process itself comes first, then each child followed by its own descendants. A process
    // that has ended has no children file, and the recursion stops there.
    out.push_back(pid);
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    long child = 0;
    while (children >> child)
        if (child > 0) descendants(child, out);
}

// Takes back (waits for) a process that was reparented to this one, or sees
// that it is gone.
bool gone(long pid) {
    int status = 0;
    // Does not block. For a process that is not this one's child, or was already reaped, waitpid
    // fails and /proc decides.
    if (::waitpid(static_cast<pid_t>(pid), &status, WNOHANG) == pid) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may hold some itself, so the last one is looked
    // for. In "42 (a) b) Z 1" the state letter is two places after it.
    const std::size_t paren = text.rfind(')');
    // No such process, or a zombie waiting for its parent.
    return text.empty() || (paren != std::string::npos && text.size() > paren + 2 && text[paren + 2] == 'Z');
}

}  // namespace

TmuxSession::~TmuxSession() {
    if (private_dir_.empty()) return;
    // What the pane started is ended too, and waited for: a program that
    // outlived its server would go on running after the test has passed.
    std::vector<long> started;
    // Both process numbers and the tree below the shell are collected before anything is killed,
    // since a dead server answers no more and orphans leave the tree.
    const std::string server = pane_value("#{pid}");
    const std::string shell = pane_value("#{pane_pid}");
    if (!shell.empty()) descendants(std::stol(shell), started);
    if (!server.empty()) started.push_back(std::stol(server));
    for (long pid : started) ::kill(static_cast<pid_t>(pid), SIGKILL);
    tmux({"kill-server"});
    // At most 500 rounds of 10 ms, about five seconds, so a process that will not go cannot hang
    // the test run.
    for (int i = 0; i < 500; ++i) {
        bool all_gone = true;
        for (long pid : started) all_gone = all_gone && gone(pid);
        if (all_gone) break;
        ::usleep(10000);
    }
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(private_dir_, ec);
}

std::optional<std::string> TmuxSession::tmux(const std::vector<std::string>& args) {
    if (private_dir_.empty()) return std::nullopt;
    // The socket path keeps these calls away from any tmux server the user runs.
    std::vector<std::string> argv = {"tmux", "-S", (private_dir_ / "sock").string(), "-f",
                                     (private_dir_ / "tmux.conf").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    RunResult r = run(argv);
    if (r.status != 0) return std::nullopt;
    return std::move(r.out);
}

std::string TmuxSession::pane_value(const std::string& format) {
    // A failed call gives the same empty string as an empty value, so callers test for empty
    // before converting to a number.
    std::string out = tmux({"display-message", "-p", "-t", "e2e", format}).value_or("");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

void TmuxSession::keys(std::initializer_list<std::string_view> names) {
    // One tmux call for each key, and each has finished before the next begins, which keeps the
    // keys in order.
    for (std::string_view name : names) tmux({"send-keys", "-t", "e2e", std::string(name)});
}

void TmuxSession::type(std::string_view text) {
    // With -l the text is taken literally: "Enter" is typed as five letters instead of pressing
    // the key.
    if (!text.empty()) tmux({"send-keys", "-t", "e2e", "-l", std::string(text)});
}

void TmuxSession::send_bytes(std::string_view bytes) {
    std::vector<std::string> args = {"send-keys", "-t", "e2e", "-H"};
    // The unsigned type keeps bytes from 0x80 up at two digits; a negative char would be widened
    // and not fit the buffer.
    for (unsigned char b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        args.emplace_back(hex);
    }
    if (!bytes.empty()) tmux(args);
}

void TmuxSession::click(int row, int col, int button) {
    // SGR reports count from 1; the release is lower-case m.
    const std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    // Row 4, column 9 with button 0 is sent as ESC[<0;10;5M, column first.
    send_bytes("\x1b[<" + std::to_string(button) + ";" + at + "M");
    // Wheel buttons, from 64 up, have no release to report.
    if (button < 64) send_bytes("\x1b[<" + std::to_string(button) + ";" + at + "m");
}

void TmuxSession::resize(int cols, int rows) {
    tmux({"resize-window", "-t", "e2e", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

void TmuxSession::signal(int sig) {
    const std::string shell = pane_value("#{pane_pid}");
    if (shell.empty()) return;
    // The program is the child of the shell that waits for it.
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    long pid = 0;
    // The check for a positive number matters because kill takes 0 and negative numbers as whole
    // process groups.
    if (children >> pid && pid > 0) ::kill(static_cast<pid_t>(pid), sig);
}

std::vector<std::string> TmuxSession::lines() {
    return split_lines(tmux({"capture-pane", "-p", "-N", "-t", "e2e"}).value_or(""));
}

std::string TmuxSession::dump() {
    std::string out;
    int n = 0;
    for (const auto& line : lines()) {
        char number[16];
        // Rows are numbered from 0, as click() counts them.
        std::snprintf(number, sizeof number, "%2d|", n++);
        out += number + line + "\n";
    }
    return out;
}

std::string TmuxSession::capture_escapes() {
    return tmux({"capture-pane", "-p", "-e", "-N", "-t", "e2e"}).value_or("");
}

std::vector<std::vector<TmuxCell>> TmuxSession::cells() {
    return parse_styled_capture(capture_escapes());
}

bool TmuxSession::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Tested before the clock, so the condition is tried at least once even with a zero
        // timeout, and once more after the last sleep.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool TmuxSession::wait_for(std::string_view needle, std::chrono::milliseconds timeout) {
    return wait_until(
        [&] {
            // Each row is searched by itself, so text that wraps onto the next row is not found.
            for (const auto& line : lines())
                if (line.find(needle) != std::string::npos) return true;
            return false;
        },
        timeout);
}

std::optional<int> TmuxSession::exit_status() const {
    std::ifstream in(private_dir_ / "status");
    int status = 0;
    if (in >> status) return status;
    return std::nullopt;
}

bool TmuxSession::bell_rang() { return started_ && pane_value("#{window_bell_flag}") == "1"; }

void TmuxSession::record_output(const std::filesystem::path& path) {
    // tmux hands this command to a shell, hence the quoting of the path.
    tmux({"pipe-pane", "-O", "-t", "e2e", "cat >> " + shell_quote(path.string())});
}

// The status file is asked before tmux, which may still show the pane as alive after the program
// has ended. An unreachable server gives an empty value and so counts as not running.
bool TmuxSession::running() { return started_ && !exit_status() && pane_value("#{pane_dead}") == "0"; }

std::optional<int> TmuxSession::wait_for_exit(std::chrono::milliseconds timeout) {
    if (!started_) return std::nullopt;
    wait_until([&] { return exit_status().has_value(); }, timeout);
    // Read again instead of using the wait's result, so a status that arrives right at the timeout
    // is still returned.
    return exit_status();
}

}  // namespace ft
