/*
 * Reads a help file into memory and cuts it up for display. The path runs from load_file to
 * find_category, whose record gives the position that read_pages starts at; read_pages then takes
 * lines through next_line and turns each into a row with shown_row. Nothing is kept between calls,
 * so every function but load_file works only on the bytes it is handed.
 */
#include "data/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace help {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A marker line matches only with its CR LF, as one read returns it.
bool is_marker(std::string_view line, char letter) {
    return line.size() == 4 && line[0] == '*' && lower(line[1]) == lower(letter) &&
           line[2] == '\r' && line[3] == '\n';
}

// Works on unsigned values so that the shifts cannot overflow; the bytes FF FF FF FF come out as
// -1, the index's end mark. The caller must make sure that four bytes are there.
std::int32_t read_le32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

int read_le16(std::string_view b, std::size_t at) {
    auto v = static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                        (static_cast<unsigned char>(b[at + 1]) << 8));
    return static_cast<std::int16_t>(v);
}

// Calls f for each index record in file order until it returns true or the
// index ends; returns the record it stopped at.
template <class F>
std::optional<IndexEntry> scan_index(std::string_view file, F f) {
    if (!has_index_mark(file)) return std::nullopt;
    // Starts after the four bytes of the mark and takes whole records only: in a file of 75 bytes
    // the record at 4 is read, but the one at 40 would end at 76 and is left out.
    for (std::size_t at = 4; at + kIndexRecordSize <= file.size(); at += kIndexRecordSize) {
        IndexEntry e;
        e.position = read_le32(file, at + 32);
        // Tested before f is called, so the end record never reaches a caller, whatever its number
        // and name hold.
        if (e.position == -1) break;
        e.number = read_le16(file, at);
        std::string_view name = file.substr(at + 2, kNameSize);
        // Without a NUL, find returns npos and all 30 bytes become the name.
        e.name = std::string(name.substr(0, name.find('\0')));
        if (f(e)) return e;
    }
    return std::nullopt;
}

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool has_index_mark(std::string_view file) {
    std::size_t pos = 0;
    return is_marker(next_line(file, pos), 'I');
}

std::vector<IndexEntry> read_index(std::string_view file) {
    std::vector<IndexEntry> all;
    scan_index(file, [&](const IndexEntry& e) {
        all.push_back(e);
        // False keeps the scan going to the end of the index.
        return false;
    });
    return all;
}

std::optional<IndexEntry> find_category(std::string_view file, int number) {
    return scan_index(file, [&](const IndexEntry& e) { return e.number == number; });
}

std::optional<IndexEntry> find_category(std::string_view file, std::string_view name) {
    return scan_index(file, [&](const IndexEntry& e) { return same_name(e.name, name); });
}

std::string_view next_line(std::string_view file, std::size_t& pos) {
    if (pos >= file.size()) return {};
    // A line of 100 bytes comes back as two pieces, of 79 and 21 bytes, and so fills two rows.
    // Each call before the end of the bytes moves pos by at least one, which lets a caller's loop
    // finish.
    std::string_view rest = file.substr(pos, kMaxLineRead);
    std::size_t lf = rest.find('\n');
    if (lf != std::string_view::npos) rest = rest.substr(0, lf + 1);
    pos += rest.size();
    return rest;
}

std::string shown_row(std::string_view line, int row, std::vector<CrossRef>& refs) {
    line = line.substr(0, line.find('\0'));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    std::string out;
    bool in_ref = false;
    CrossRef ref;
    auto close_ref = [&] {
        // A lone caret at the very end of a line opens a reference without text; it is dropped
        // here.
        if (!ref.name.empty()) refs.push_back(ref);
        in_ref = false;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // The pair has to be tested before the single caret, or it would open and close an empty
        // reference. "See ^Rules^ now" shows as "See Rules now", with the name "Rules" at column
        // 4.
        if (c == '^' && i + 1 < line.size() && line[i + 1] == '^') {
            out += '^';
            if (in_ref) ref.name += '^';
            ++i;
        } else if (c == '^') {
            if (in_ref) {
                close_ref();
            } else {
                in_ref = true;
                ref = CrossRef{row, static_cast<int>(out.size()), {}};
            }
        } else {
            out += c;
            if (in_ref) ref.name += c;
        }
    }
    // A reference left open at the end of its line ends there.
    if (in_ref) close_ref();
    return out;
}

std::vector<Page> read_pages(std::string_view file, std::int32_t position) {
    std::vector<Page> pages(1);
    // The sign is tested first because a negative position would turn into a huge offset in the
    // cast.
    if (position < 0 || static_cast<std::uint32_t>(position) >= file.size()) return pages;
    std::size_t pos = static_cast<std::size_t>(position);
    for (;;) {
        std::string_view line = next_line(file, pos);
        // An empty view means the end of the bytes; a blank line still carries its CR LF and
        // becomes an empty row.
        if (line.empty() || is_marker(line, 'E')) break;
        if (is_marker(line, 'P')) {
            pages.emplace_back();
            continue;
        }
        Page& page = pages.back();
        // Skipped before shown_row runs, so rows past the window add no cross-references either.
        if (page.rows.size() >= static_cast<std::size_t>(kPageHeight)) continue;
        page.rows.push_back(shown_row(line, static_cast<int>(page.rows.size()), page.refs));
    }
    return pages;
}

bool load_file(const std::string& path, std::string& bytes) {
    bytes.clear();
    // O_NONBLOCK lets the open of a pipe return without waiting for a writer; the S_ISREG test
    // then turns the pipe away.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buf[8192];
    while (ok && bytes.size() < kMaxFileBytes) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // The last read can run past the limit when earlier reads came back short, so the excess is
    // cut off here.
    if (bytes.size() > kMaxFileBytes) bytes.resize(kMaxFileBytes);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace help
