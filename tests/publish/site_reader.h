// Reading a published site back in the tests: its files, its links, and the
// rows of its tables, from the bytes the command wrote or from the DOM a
// browser dumped (which orders and quotes attributes its own way).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace publish_test {

// Every regular file under `root` by its path inside it ("players/7.html").
// Anything else found there (a link, a socket) is listed with bytes "<not a file>".
std::map<std::string, std::string> ReadTree(const std::filesystem::path& root);

// The values of every href="..." in a page, entities decoded.
std::vector<std::string> Hrefs(const std::string& html);

// The cells (inner HTML) of each body row of the table with this id.
using Rows = std::vector<std::vector<std::string>>;
Rows TableRows(const std::string& html, const std::string& table_id);

// The text of some HTML: tags dropped, entities decoded.
std::string Text(const std::string& html);

// The text of cell `col` of every row.
std::vector<std::string> Column(const Rows& rows, std::size_t col);

// The value of attribute `name` in the start tag of the element with this id;
// empty when there is none.
std::string AttributeOf(const std::string& html, const std::string& id, const std::string& name);

// How often `needle` occurs in `hay`.
std::size_t Count(const std::string& hay, const std::string& needle);

}  // namespace publish_test
