// libFuzzer harness: the help-file reader on any bytes. It must never crash, hang
// or read outside the bytes, and what it gives back must hold together: at least
// one page, at most 17 rows a page, every cross-reference inside its row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/help_file.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void check_pages(std::string_view file, std::int32_t position) {
    auto pages = help::read_pages(file, position);
    check(!pages.empty());
    for (const help::Page& page : pages) {
        check(page.rows.size() <= static_cast<std::size_t>(help::kPageHeight));
        for (const help::CrossRef& ref : page.refs) {
            check(ref.row >= 0 && static_cast<std::size_t>(ref.row) < page.rows.size());
            const std::string& row = page.rows[static_cast<std::size_t>(ref.row)];
            check(ref.col >= 0 && static_cast<std::size_t>(ref.col) + ref.name.size() <= row.size());
            help::find_category(file, ref.name);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view file(reinterpret_cast<const char*>(data), size);
    auto index = help::read_index(file);
    check(index.size() <= size / help::kIndexRecordSize);
    check(index.empty() || help::has_index_mark(file));
    std::size_t shown = 0;
    for (const help::IndexEntry& e : index) {
        check(e.name.size() < help::kNameSize + 1);
        auto found = help::find_category(file, e.number);
        check(found.has_value());
        if (shown++ < 16) check_pages(file, e.position);
    }
    // Text read from anywhere, as a damaged index might point.
    if (size >= 2) check_pages(file, static_cast<std::int32_t>(data[0] | (data[1] << 8)) - 64);
    return 0;
}
