/*
 * Turns a paper name into a sheet size, trying one source after another and falling through when a
 * name is unknown. CurrentPaper gathers the environment variable and the file's text, while
 * ChoosePaper decides from its arguments alone and does no I/O. Names from both sources go through
 * PaperNamed; the file's text is first cut down to a single word by FirstWord.
 */
#include "kit/paper_size.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pdf {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, so bytes above 0x7F have to go
    // through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The first word of the papersize file that is not in a comment line.
std::string_view FirstWord(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // On a last line without a newline, npos + 1 would wrap to 0 and hand back the same text
        // for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::size_t i = 0;
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size() || line[i] == '#') continue;
        std::size_t j = i;
        while (j < line.size() && !IsBlank(line[j])) ++j;
        return line.substr(i, j - i);
    }
    return {};
}

}  // namespace

Paper A4() { return {"a4", 595, 842}; }
Paper Letter() { return {"letter", 612, 792}; }

std::optional<Paper> PaperNamed(std::string_view name) {
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    const std::string lower = Lower(name);
    if (lower == "a4") return A4();
    if (lower == "letter") return Letter();
    return std::nullopt;
}

Paper ChoosePaper(const char* fairpaper, const std::string* papersize_file) {
    if (fairpaper) {
        // A name that is set but unknown, such as "a3", does not end the search: the file still
        // gets its turn.
        if (auto p = PaperNamed(fairpaper)) return *p;
    }
    if (papersize_file) {
        if (auto p = PaperNamed(FirstWord(*papersize_file))) return *p;
    }
    return A4();
}

Paper CurrentPaper() {
    std::ifstream in("/etc/papersize");
    if (!in) return ChoosePaper(std::getenv("FAIRPAPER"), nullptr);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string contents = text.str();
    return ChoosePaper(std::getenv("FAIRPAPER"), &contents);
}

}  // namespace pdf
