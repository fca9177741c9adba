// The files an earlier version of the program left in a data directory when a
// crash cut one of its changes short, written here byte for byte as that
// version wrote them (the formats are described where the program still reads
// them: data/archive_step.h, data/record_update.h, data/player_delete.h,
// data/import_record.h, data/change_log.h). Nothing in the program writes them
// now; the recovery must still settle each, once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace earlier {

// FRLBACK.TMP: an archive step of `active` into `archive` (names within the
// data directory), the archive `archive_size` bytes long before it; `head`
// the active file's first line, `moved` what the archive gets, `rest` the
// active file's other lines.
inline std::string ArchiveStepRecord(const std::string& active, const std::string& archive,
                                     std::uint64_t archive_size, const std::string& head, const std::string& moved,
                                     const std::string& rest) {
    std::string out = "FRLBACK archive step\r\n" + active + "\r\n" + archive + "\r\n";
    out += std::to_string(archive_size) + " " + std::to_string(head.size()) + " " + std::to_string(moved.size()) +
           " " + std::to_string(rest.size()) + "\r\n";
    return out + head + moved + rest + "END\r\n";
}

inline std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// FRLRECRD.JNL: `old_bytes` at `offset` of `file` (of `file_size` bytes)
// being replaced by `new_bytes`.
inline std::string RecordUpdateJournal(const std::string& file, std::uint64_t offset, std::uint64_t file_size,
                                       const std::string& old_bytes, const std::string& new_bytes) {
    return "FRL record update\r\n" + file + "\r\n" + std::to_string(offset) + " " + std::to_string(file_size) +
           "\r\n" + Hex(old_bytes) + "\r\n" + Hex(new_bytes) + "\r\nEND\r\n";
}

// FRLDEL.TMP: the deletion of player `clocknum` under way.
inline std::string DeleteRecord(std::int32_t clocknum) {
    return "FRLDEL player delete\r\n" + std::to_string(clocknum) + "\r\nEND\r\n";
}

// The name an entry file of the change log had: "<number>-<size>.LOG" once
// done, ".PEN" while its change was under way.
inline std::string EntryFileName(std::uint32_t number, std::size_t size, bool done) {
    char name[40];
    std::snprintf(name, sizeof name, "%08u-%010zu%s", static_cast<unsigned>(number), size, done ? ".LOG" : ".PEN");
    return name;
}

}  // namespace earlier
