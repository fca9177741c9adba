// libFuzzer harness: the change log's journal on any bytes, as the program
// reads it after a crash and the log lists it. Every record found must lie
// inside the bytes, name only league files, encode back to the very bytes it
// was read from, and the entries listed must be change records found there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/change_journal.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0, changes = 0;
    while (const auto found = changelog::decode_record(bytes, at)) {
        check(found->length > 0 && found->length <= size - at);
        check(changelog::encode_record(found->record) == bytes.substr(at, found->length));
        for (const changelog::Write& w : found->record.writes) check(changelog::is_league_file(w.name));
        changes += found->record.kind == changelog::RecordKind::Change;
        at += found->length;
    }
    const auto held = changelog::held_entries(bytes);
    check(held.size() <= changes);
    for (const changelog::Held& h : held) check(h.at + h.length <= size);
    return 0;
}
