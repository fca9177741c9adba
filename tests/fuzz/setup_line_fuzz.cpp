// libFuzzer harness: the set-up file's reader on any bytes. It must never crash
// or read outside the text; what it gives back must be settings the program
// can run with (a data path ending in '/', of at most 60 characters, with no
// NUL and no blank; a header of at most 40 characters with no '~' and no NUL),
// and the line written from them must read back as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/setup_line.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool same(const SetupValues& a, const SetupValues& b) {
    for (int i = 0; i < 5; ++i)
        if (a.points_eq[i] != b.points_eq[i]) return false;
    for (int i = 0; i < 7; ++i)
        if (a.colors[i] != b.colors[i]) return false;
    return a.num_keep_scores == b.num_keep_scores && a.diag_flg == b.diag_flg &&
           a.datafilepath == b.datafilepath && a.headerstr == b.headerstr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SetupValues defaults;
    int fields = -1;
    const SetupValues v = ParseSetupLine(text, defaults, &fields);
    check(fields >= 0 && fields <= 16);

    const std::string& path = v.datafilepath;
    check(!path.empty() && path.size() <= kMaxDataPath && path.back() == '/');
    check(path.find('\0') == std::string::npos);
    check(path.find_first_of(" \t\r\n\v\f") == std::string::npos);
    const std::string& header = v.headerstr;
    check(!header.empty() && header.size() <= kMaxHeader);
    check(header.find('~') == std::string::npos && header.find('\0') == std::string::npos);

    // What the program would save now reads back as what it runs with, when the
    // header starts with no white space (leading white space is never kept).
    const char first = header.front();
    if (first != ' ' && first != '\t' && first != '\r' && first != '\n' && first != '\v' && first != '\f') {
        int again = 0;
        const SetupValues back = ParseSetupLine(FormatSetupLine(v), defaults, &again);
        check(again == 16);
        check(same(back, v));
    }
    return 0;
}
