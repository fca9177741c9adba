#include "export/csv.h"

namespace csv {

std::string field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string text(std::string_view t) {
    if (!t.empty() && std::string_view("=+-@\t\r").find(t.front()) != std::string_view::npos)
        return "'" + std::string(t);
    return std::string(t);
}

Table::Table(std::initializer_list<std::string_view> header) {
    append(header.begin(), header.size());
}

Table::Table(const std::vector<std::string>& header) {
    std::vector<std::string_view> views(header.begin(), header.end());
    append(views.data(), views.size());
}

void Table::row(const std::vector<std::string>& fields) {
    std::vector<std::string_view> views(fields.begin(), fields.end());
    append(views.data(), views.size());
    ++rows_;
}

void Table::append(const std::string_view* fields, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text_ += ',';
        text_ += field(fields[i]);
    }
    text_ += "\r\n";
}

}  // namespace csv
