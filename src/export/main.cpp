// fairlog-export: the league's records as CSV for spreadsheets. A companion of
// the fairlog program, reading the same data directory; see export/run.h.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "export/run.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return exporter::RunExport(words, std::getenv("FAIRDEFS"), stdout, stderr);
}
