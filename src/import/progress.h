// A progress indication on standard error for a run that takes a while:
// nothing for the first second, then what is being done and how far it has
// got ("fairlog-import: checking rows: 40%"), on one line rewritten in place
// on a terminal, a line each tenth elsewhere.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace importer {

class Progress {
public:
    explicit Progress(std::FILE* err);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // `done` of `total` of the step named `what`.
    void at(const char* what, std::size_t done, std::size_t total);
    // A step without a count ("writing the files").
    void step(const char* what);

private:
    bool late() const;
    void end_line();
    std::FILE* err_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    std::string shown_;   // the step and tenth last shown
    bool open_line_ = false;
};

}  // namespace importer
