// What a request carries, read strictly: a form's fields
// (application/x-www-form-urlencoded) and a cookie's value. Pure.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace serve {

// A form body never holds more fields than this; more is no form.
inline constexpr std::size_t kMaxFields = 64;

class Form {
public:
    // The fields of `body`, each name and value %-decoded ('+' a blank).
    // Empty optional when it is not a well-formed form: a bad %-escape, a
    // field without '=', a name twice, or more than kMaxFields fields.
    static std::optional<Form> parse(std::string_view body);
    // The field's value; empty optional when it is not there.
    std::optional<std::string> get(std::string_view name) const;
    // The same, "" when it is not there.
    std::string text(std::string_view name) const;
    void set(std::string name, std::string value);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// The value of cookie `name` in a Cookie header ("a=1; b=2"), if there.
std::optional<std::string> CookieValue(std::string_view header, std::string_view name);

// `text` %-encoded for a form or a URL (unreserved characters kept).
std::string UrlEncode(std::string_view text);

}  // namespace serve
