// libFuzzer harness: the help-file compiler on any source text. It either
// refuses the source with messages naming lines, or writes a help file that the
// program's reader reads back whole (the compiler checks that itself and
// reports a failure under its own name, not the source's).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "help_compiler.h"
#include "data/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    helpc::Result r = helpc::compile({helpc::SourceFile{"f.help", text}});
    if (r.ok() == r.bytes.empty()) std::abort();
    for (const std::string& e : r.errors) {
        if (e.rfind("f.help:", 0) != 0) std::abort();
    }
    if (r.ok() && !help::has_index_mark(r.bytes)) std::abort();
    return 0;
}
