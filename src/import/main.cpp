// fairlog-import: players, courses or score cards from CSV into a Fairlog
// league. A companion of the fairlog program; see import/run.h.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "import/run.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return importer::RunImport(words, std::getenv("FAIRDEFS"), stdout, stderr);
}
