/*
 * Writes progress to a stream once a second has passed and skips a text equal to the last one; a
 * null stream silences it, and a terminal line left open is ended by the next step or the
 * destructor.
 */
#include "import/progress.h"

#include <unistd.h>

namespace importer {

Progress::Progress(std::FILE* err)
    : err_(err), terminal_(err && ::isatty(::fileno(err))), start_(std::chrono::steady_clock::now()) {}

Progress::~Progress() { end_line(); }

bool Progress::late() const { return std::chrono::steady_clock::now() - start_ > std::chrono::seconds(1); }

void Progress::end_line() {
    if (open_line_) std::fputc('\n', err_);
    open_line_ = false;
}

void Progress::at(const char* what, std::size_t done, std::size_t total) {
    if (!err_ || total == 0 || !late()) return;
    const std::size_t percent = done * 100 / total;
    // At 47 of 100 the key ends in 47 on a terminal but in 4 elsewhere, so a log gets a new line
    // only per tenth.
    const std::string key = std::string(what) + std::to_string(terminal_ ? percent : percent / 10);
    if (key == shown_) return;
    shown_ = key;
    if (terminal_) {
        std::fprintf(err_, "\rfairlog-import: %s: %zu%%", what, percent);
        open_line_ = true;
    } else {
        std::fprintf(err_, "fairlog-import: %s: %zu%%\n", what, percent);
    }
    std::fflush(err_);
}

void Progress::step(const char* what) {
    if (!err_ || !late() || shown_ == what) return;
    end_line();
    shown_ = what;
    std::fprintf(err_, "fairlog-import: %s\n", what);
    std::fflush(err_);
}

}  // namespace importer
