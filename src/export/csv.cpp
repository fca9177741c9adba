/*
 * Builds CSV in one growing string. The constructors and row() write a whole record through
 * append, while cell() and end_row() write one piecemeal, with in_row_ telling separate() whether
 * a comma is due. A record begun with cell() needs its end_row() before row() is called, or the
 * two run together.
 */
#include "export/csv.h"

#include <charconv>

namespace csv {

namespace {

void append_field(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        // The text a"b comes out as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string field(std::string_view text) {
    std::string quoted;
    append_field(quoted, text);
    return quoted;
}

std::string text(std::string_view t) {
    // The empty test comes first because front() needs a character. "-Lee" becomes "'-Lee".
    if (!t.empty() && std::string_view("=+-@\t\r").find(t.front()) != std::string_view::npos)
        return "'" + std::string(t);
    return std::string(t);
}

Table::Table(std::initializer_list<std::string_view> header) {
    // Goes straight to append, so the header is not counted in rows_.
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
        append_field(text_, fields[i]);
    }
    text_ += "\r\n";
}

void Table::separate() {
    if (in_row_) text_ += ',';
    in_row_ = true;
}

void Table::cell(std::string_view text) {
    separate();
    append_field(text_, text);
}

void Table::cell(long long number) {
    separate();
    // The longest long long takes 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text_.append(digits, static_cast<std::size_t>(end - digits));
}

void Table::end_row() {
    text_ += "\r\n";
    in_row_ = false;
    ++rows_;
}

}  // namespace csv
