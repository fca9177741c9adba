/*
 * Helpers for reading a command line word by word, and for the version text and current time.
 * TakeValue keeps its state in the caller's index, slot and error text.
 */
#include "text/command_line.h"

#include <ctime>

#include "fairlog_version.h"

namespace cli {

InfoOption InfoOptionOf(std::string_view word) {
    if (word == "--help" || word == "-h") return InfoOption::Help;
    if (word == "--version") return InfoOption::Version;
    return InfoOption::None;
}

// True means the word was recognised, not that its value was good, so error has to be looked at as
// well.
bool TakeValue(const std::vector<std::string_view>& words, std::size_t& i, std::string_view name,
               std::optional<std::string>& slot, std::string& error) {
    const std::string_view word = words[i];
    std::string_view value;
    const std::string option = "option " + std::string(name);
    if (word == name) {
        if (i + 1 >= words.size()) {
            error = option + " needs a value";
            return true;
        }
        // The index stops on the value word itself. Whatever stands there is taken, even another
        // option such as --help.
        value = words[++i];
    } else if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=') {
        value = word.substr(name.size() + 1);
    } else {
        // With the name --data, the word --database ends up here because '=' must follow the name.
        return false;
    }
    if (slot) {
        error = option + " given twice";
    } else if (value.empty()) {
        error = option + " needs a value";
    } else {
        slot = std::string(value);
    }
    return true;
}

text::LocalTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t {};
    ::localtime_r(&now, &t);
    text::LocalTime out;
    // The C library counts years from 1900 and months from 0: 90 and 6 become 1990 and 7.
    out.year = t.tm_year + 1900;
    out.month = t.tm_mon + 1;
    out.day = t.tm_mday;
    out.hour = t.tm_hour;
    out.minute = t.tm_min;
    out.second = t.tm_sec;
    return out;
}

std::string VersionLine(std::string_view program) {
    return std::string(program) + " (fairlog) " FAIRLOG_VERSION "\n";
}

}  // namespace cli
