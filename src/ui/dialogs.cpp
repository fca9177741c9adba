#include "ui/dialogs.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "sys/file_io.h"
#include "ui/attributes.h"

void OpenSound() {
    // 5625 - n^2 rises from 0 Hz (ignored by the tone call) to 4256 Hz.
    for (int n = 75; n >= 37; --n) {
        sound(static_cast<unsigned>(5625 - n * n));
        delay(1);
    }
    nosound();
}

int OpenWindow(int srow, int scol, int erow, int ecol, int type, int batrib, int watrib,
               int shadowflag) {
    OpenSound();
    const int rowinc = std::max((erow - srow) / 4, 1);
    const int colinc = std::max((ecol - scol) / 4, 1);
    // A window one row (or column) high starts at its full size instead of
    // one step beyond it, which could lie off the screen.
    int newerow = std::min(srow + rowinc, std::max(erow, srow));
    int newecol = std::min(scol + colinc, std::max(ecol, scol));
    const int handle = wopen(srow, scol, newerow, newecol, type, batrib, watrib);
    if (handle == 0) return 0;
    while (newerow < erow || newecol < ecol) {
        wsize(newerow, newecol);
        delay(15);
        newerow = std::min(newerow + rowinc, erow);
        newecol = std::min(newecol + colinc, ecol);
    }
    wsize(erow, ecol);
    if (shadowflag) wshadow(attrs.shadow.attr);
    return handle;
}

std::vector<std::string> MessageLines(std::string_view text) {
    if (text.size() <= static_cast<std::size_t>(kMessageWidestLine)) return {std::string(text)};
    std::vector<std::string> lines;
    while (text.size() > static_cast<std::size_t>(kMessageWidestLine)) {
        // The last blank that leaves the line within the width; a word
        // longer than a whole line is cut where the line ends.
        std::size_t cut = text.rfind(' ', static_cast<std::size_t>(kMessageWidestLine));
        const bool at_blank = cut != std::string_view::npos && cut > 0;
        if (!at_blank) cut = static_cast<std::size_t>(kMessageWidestLine);
        std::string_view line = text.substr(0, cut);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    if (!text.empty()) lines.emplace_back(text);
    return lines;
}

void Error(const char* ErrorTxt, int delay_amount, int term) {
    const char* text = ErrorTxt ? ErrorTxt : "";
    const int len = static_cast<int>(std::strlen(text));
    int handle = 0;
    if (len <= kMessageWidth) {
        handle = wopen(15, 10, 17, 65, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr);
        // Centred in the 54 inside columns.
        if (handle != 0) wprints(0, std::max((55 - len) / 2, 0), attrs.windows.attr, text);
    } else {
        // A longer text widens the window about the same middle, up to the
        // screen's width, and beyond that is wrapped at blanks onto more
        // rows, the window growing downwards (and up, near the bottom).
        const std::vector<std::string> lines = MessageLines(text);
        int width = 0;
        for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()));
        const int scol = std::clamp(10 - (width - kMessageWidth + 1) / 2, 0, kLastColumn - (width + 1));
        const int rows = static_cast<int>(lines.size());
        const int srow = std::max(std::min(15, kLastMessageRow - rows - 1), 0);
        handle = wopen(srow, scol, srow + rows + 1, scol + width + 1, BOX_DOUBLE, attrs.borders.attr,
                       attrs.windows.attr);
        for (int r = 0; handle != 0 && r < rows; ++r) {
            const std::string& line = lines[static_cast<std::size_t>(r)];
            wprints(r, (width + 1 - static_cast<int>(line.size())) / 2, attrs.windows.attr, line.c_str());
        }
    }
    // Left open, it stands while the caller works (or asks beneath it).
    if (handle != 0 && !term) wworking();
    if (delay_amount > 0) delay(static_cast<unsigned>(delay_amount) * 100u);
    // Closing is done by handle: should the window not have opened, the
    // caller's own window stays.
    if (term && handle != 0) wclosewin(handle);
}

bool LinkRefused(const std::string& path) {
    if (!file_io::is_symlink(path)) return false;
    const std::size_t slash = path.rfind('/');
    const std::string message =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + " is a symbolic link - not written";
    Error(message.c_str(), 30, 1);
    return true;
}

int YesNoBox(int srow, int scol, const char* Prompt, int Suggest_YesOrNo) {
    const char* prompt = Prompt ? Prompt : "";
    const int w = std::min(std::max(static_cast<int>(std::strlen(prompt)) + 4, 7), kLastColumn);
    // A box its prompt makes wider than the room right of `scol` moves left
    // to fit: off the screen it would not open at all.
    scol = std::min(scol, kLastColumn - w);
    const int handle = OpenWindow(srow, scol, srow + 3, scol + w, BOX_SNGDBL, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    // No box, no answer: nothing the question guards is done.
    if (handle == 0) return 0;
    wtitle(prompt, TCENTER, attrs.borders.attr);
    wmenubegc();
    wmenuitem(0, 0, "Yes", 'Y', 1, 0, nullptr, 0);
    wmenuitem(1, 0, "No ", 'N', 0, 0, nullptr, 0);
    wmenuend(Suggest_YesOrNo, M_VERT, 79, w / 2 - 1, attrs.windows.attr, attrs.Qsel.attr,
             attrs.nosel.attr, attrs.bars.attr);
    const int YesOrNo = wmenuget();
    wclosewin(handle);
    return YesOrNo;
}

int EditString(int srow, int scol, const char* prompt, char* source, const char* format) {
    if (!source) return 1;
    if (!prompt) prompt = "";
    if (!format) format = "";
    const std::size_t longest =
        std::max({std::strlen(prompt), std::strlen(source), std::strlen(format)});
    // As the Yes/No box: moved left, never off the screen.
    const int width = std::min(2 + static_cast<int>(longest), kLastColumn);
    scol = std::min(scol, kLastColumn - width);
    const int ecol = scol + width;
    const int handle = OpenWindow(srow, scol, srow + 2, ecol, BOX_SNGDBL, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    // Without its window the text is left as it was, as after Esc.
    if (handle == 0) return 1;
    wtitle(prompt, TCENTER, attrs.windows.attr);
    winpbeg(attrs.field.attr, attrs.windows.attr);
    winpdef(0, 1, source, format, 0, 2, nullptr, 0);
    const int stat = winpread();
    hidecur();
    wclosewin(handle);
    trimstr(source, ' ');
    return stat;
}

char* trimstr(char* string, char ch) {
    if (!string || ch == '\0') return string;
    std::size_t end = std::strlen(string);
    while (end > 0 && string[end - 1] == ch) --end;
    string[end] = '\0';
    std::size_t start = 0;
    while (string[start] == ch) ++start;
    if (start > 0) std::memmove(string, string + start, end - start + 1);
    return string;
}

namespace {

bool IsOrdinaryFile(int dirfd, const char* name) {
    struct stat st {};
    return ::fstatat(dirfd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// Only '*' and '?' are wildcards in a file name; everything else, '[' and '\'
// included, stands for itself.
std::string PatternFor(const std::string& name) {
    std::string pattern;
    for (char c : name) {
        if (c == '[' || c == ']' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

}  // namespace

int FileExists(const char* filename) {
    if (!filename || !*filename) return 0;
    const std::string path = filename;
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return 0;

    if (name.find_first_of("*?") == std::string::npos)
        return IsOrdinaryFile(AT_FDCWD, path.c_str()) ? 1 : 0;

    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    const std::string pattern = PatternFor(name);
    int found = 0;
    while (const dirent* e = ::readdir(d)) {
        // A wildcard does not find files whose names begin with a dot, as a
        // directory search does not find hidden files.
        if (::fnmatch(pattern.c_str(), e->d_name, FNM_PERIOD) == 0 &&
            IsOrdinaryFile(::dirfd(d), e->d_name)) {
            found = 1;
            break;
        }
    }
    ::closedir(d);
    return found;
}
