// fairlog-publish: the league's standings as a static web site. A companion
// of the fairlog program, reading the same data directory; see publish/run.h.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "publish/run.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return publish::RunPublish(words, std::getenv("FAIRDEFS"), stdout, stderr);
}
