/*
 * Reads a published site into a map of bytes and picks links, table cells, attributes and text out
 * of its HTML by plain string searches, without building a tree. A table is reached from its id
 * back to its start tag, then its body, rows and cells are cut out one inside the other. Cells
 * keep their markup until Text strips it and decodes the entities. No state is shared, so the
 * order of calls is free.
 */
#include "site_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace publish_test {

namespace fs = std::filesystem;

std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), root).generic_string();
        // Asked first because is_regular_file follows links: a link to a file would otherwise be
        // read as if it were that file.
        if (it->is_symlink()) {
            files[rel] = "<not a file>";
        } else if (it->is_regular_file()) {
            std::ifstream in(it->path(), std::ios::binary);
            files[rel] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else if (!it->is_directory()) {
            files[rel] = "<not a file>";
        }
    }
    return files;
}

namespace {

// One pass from left to right that never looks again at what it has put out, so "&amp;lt;" becomes
// "&lt;" and not "<".
std::string decode(const std::string& text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", "\xC2\xA0"}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool done = false;
        if (text[i] == '&') {
            for (const auto& [entity, ch] : kEntities) {
                if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                    out += ch;
                    i += std::char_traits<char>::length(entity);
                    done = true;
                    break;
                }
            }
        }
        // An ampersand that starts none of the listed entities is kept as it stands.
        if (!done) out += text[i++];
    }
    return out;
}

// The element starting at `from` ("<tag ...>"), up to its matching close tag
// for tags that do not nest in our pages.
std::string between(const std::string& html, std::size_t from, const std::string& open, const std::string& close,
                    std::size_t& end) {
    const std::size_t start = html.find(open, from);
    if (start == std::string::npos) {
        end = std::string::npos;
        return {};
    }
    // `open` comes without its '>', so "<td" also finds a cell with attributes; the content starts
    // after the '>' that ends the tag.
    const std::size_t inner = html.find('>', start) + 1;
    end = html.find(close, inner);
    if (end == std::string::npos) throw std::runtime_error("no " + close);
    return html.substr(inner, end - inner);
}

// Where the start tag carrying id="id" begins.
std::size_t tag_with_id(const std::string& html, const std::string& id) {
    const std::size_t at = html.find("id=\"" + id + "\"");
    if (at == std::string::npos) return std::string::npos;
    return html.rfind('<', at);
}

}  // namespace

std::vector<std::string> Hrefs(const std::string& html) {
    std::vector<std::string> hrefs;
    for (std::size_t at = html.find("href=\""); at != std::string::npos; at = html.find("href=\"", at + 1)) {
        const std::size_t start = at + 6;
        hrefs.push_back(decode(html.substr(start, html.find('"', start) - start)));
    }
    return hrefs;
}

Rows TableRows(const std::string& html, const std::string& table_id) {
    Rows rows;
    const std::size_t table = tag_with_id(html, table_id);
    if (table == std::string::npos) return rows;
    std::size_t end = 0;
    const std::string body = between(html, table, "<tbody", "</tbody>", end);
    for (std::size_t at = 0;;) {
        const std::string row = between(body, at, "<tr", "</tr>", end);
        // No further row. `end` otherwise stands on the closing tag, which cannot match "<tr", so
        // the next search may start there.
        if (end == std::string::npos) break;
        at = end;
        std::vector<std::string> cells;
        for (std::size_t c = 0;;) {
            std::size_t cell_end = 0;
            // Only td cells are taken: a th in a body row is skipped and does not count towards
            // the column numbers.
            const std::string cell = between(row, c, "<td", "</td>", cell_end);
            if (cell_end == std::string::npos) break;
            cells.push_back(cell);
            c = cell_end;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<std::string> Column(const Rows& rows, std::size_t col) {
    std::vector<std::string> values;
    // A row too short for `col` throws std::out_of_range instead of being passed over.
    for (const auto& row : rows) values.push_back(Text(row.at(col)));
    return values;
}

std::string Text(const std::string& html) {
    std::string out;
    bool in_tag = false;
    for (const char c : html) {
        if (c == '<') in_tag = true;
        else if (c == '>') in_tag = false;
        else if (!in_tag) out += c;
    }
    // Decoded only after the tags are gone, so an escaped "&lt;b&gt;" survives as the text "<b>".
    return decode(out);
}

std::string AttributeOf(const std::string& html, const std::string& id, const std::string& name) {
    const std::size_t start = tag_with_id(html, id);
    if (start == std::string::npos) return {};
    const std::string tag = html.substr(start, html.find('>', start) - start);
    // The leading space makes the whole name match: "sort" does not find aria-sort.
    const std::size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return {};
    // The 3 covers the space, the equals sign and the opening quote: for aria-sort, 9 + 3 = 12
    // characters.
    const std::size_t value = at + name.size() + 3;
    return decode(tag.substr(value, tag.find('"', value) - value));
}

std::size_t Count(const std::string& hay, const std::string& needle) {
    std::size_t n = 0;
    // Matches do not overlap: "aa" occurs once in "aaa". The needle must not be empty, or the
    // search would not move on.
    for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + needle.size())) ++n;
    return n;
}

}  // namespace publish_test
