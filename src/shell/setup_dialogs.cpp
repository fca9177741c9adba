#include "shell/setup_dialogs.h"
#include "text/entered_text.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "sys/dir_lock.h"
#include "data/master_files.h"
#include "ui/commit_change.h"
#include "ui/master_file_writes.h"
#include "data/records.h"
#include "ui/league.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "shell/handlers.h"
#include "shell/help_extras.h"
#include "ui/settings.h"
#include "data/setup_line.h"
#include "shell/spine.h"
#include "ui/help_categories.h"

namespace {

constexpr int kHelpPoints = help::kPointsEquivalents;
constexpr int kHelpNumScores = help::kNumberOfScores;
constexpr int kHelpDataPath = help::kDataPath;

// The data path's field: one place short of the path's 60 characters, the
// last being the '/' that is always added.
constexpr int kPathPlaces = static_cast<int>(kMaxDataPath) - 1;

// A two-place field's buffer: the text, then room for the form's NUL.
struct TwoPlaces {
    char text[3] = {' ', ' ', '\0'};
    std::string opened_with;

    void open_with(int value, int lo) {
        opened_with = TwoPlaceText(value, lo);
        std::memcpy(text, opened_with.data(), 2);
        text[2] = '\0';
    }
    int result(int old) const { return TwoPlaceResult(text, opened_with, old); }
};

// Puts the header text back in the header window's first line, centred, and
// leaves the window that was active before as the active one.
void RedrawHeader() {
    const int before = whandle();
    if (wactiv(headwinhandle) == 0) {
        const int a = attrs.header.attr;
        wprints(0, 1, a, std::string(kit::kCols, ' ').c_str());
        wcenters(0, a, settings.headerstr.c_str());
    }
    if (before != 0) wactiv(before);
}

// Points the help system at the new directory's help file.
void RedefineHelp() {
    helpfile = HelpFileFor(settings.datafilepath);
    // As after any change of the data path, a failure here goes unreported:
    // F1 says so itself when it cannot find the file.
    whelpdef(helpfile.c_str(), key::F1, 0x4E, 0x47, 0x4F, 0x74, AddHelpExtras);
}

// The new directory's master files take the place of the lists in memory:
// the old lists are already on disk in the old directory, and keeping them
// would overwrite the new directory's league with the old one at the next
// rewrite. A list whose file the new directory lacks stays as it is, and its
// next rewrite creates the file there.
// Read either way: with no file there it adds nothing, and what it says of an
// unreadable file in the old directory no longer holds.
void LoadNewDirectory() {
    if (FileExists(MemberFilePath().c_str())) league.members.clear();
    ReadMemberFile();
    if (FileExists(CourseFilePath().c_str())) league.courses.clear();
    ReadCourseFile();
}

}  // namespace

// ---- pure work ---------------------------------------------------------------------

int FieldNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Fields are two places wide; a longer text stops growing well within int.
        if (value < 100000) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string TwoPlaceText(int value, int lo) {
    if (value < lo || value > 99) return "  ";
    char text[16];
    std::snprintf(text, sizeof text, "%2d", value);
    return text;
}

int TwoPlaceResult(std::string_view text, std::string_view opened_with, int old) {
    if (text == opened_with) return old;
    return FieldNumber(text);
}

std::string NormalisedDataPath(std::string_view typed) {
    std::string path(typed);
    while (!path.empty() && path.back() == ' ') path.pop_back();
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

PathCheck CheckDataPath(const std::string& path) {
    if (path.find_first_of(" \t") != std::string::npos) return PathCheck::HasBlank;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return PathCheck::NotADirectory;
    return PathCheck::Ok;
}

std::string HelpFileFor(const std::string& datapath) {
    const std::string own = datapath + "FAIRHELP.HLP";
    if (FileExists(own.c_str())) return own;
    return datapath + "FAIRLOG.HLP";
}

bool HeaderFits(std::string_view header) { return header.find('~') == std::string_view::npos; }

// ---- the dialogs ---------------------------------------------------------------------

void PointsEq() {
    struct Row {
        const char* label;
        int entry;   // of points_eq
    };
    static constexpr Row kRows[5] = {
        {"Double Eagle = ", 4}, {"Eagle        = ", 3}, {"Birdie       = ", 2},
        {"Par          = ", 1}, {"Bogey        = ", 0},
    };
    const int window = OpenWindow(11, 35, 19, 65, BOX_DOUBLE, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Point Equivalents ", TLEFT, attrs.windows.attr);
    TwoPlaces fields[5];
    winpbeg(attrs.field.attr, attrs.bars.attr);
    for (int i = 0; i < 5; ++i) {
        const Row& r = kRows[i];
        wprints(i + 1, 5, attrs.windows.attr, r.label);
        fields[i].open_with(settings.points_eq[r.entry], 0);
        winpdef(i + 1, 21, fields[i].text, "%%", '9', 1, nullptr, kHelpPoints);
    }
    // Esc leaves the texts as they opened, so every value stays.
    winpread();
    for (int i = 0; i < 5; ++i) {
        int& value = settings.points_eq[kRows[i].entry];
        value = fields[i].result(value);
    }
    wclosewin(window);
}

void NumScores() {
    TwoPlaces field;
    field.open_with(settings.num_keep_scores, -9);
    const int window = OpenWindow(13, 10, 17, 60, BOX_DOUBLE, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Number of Active Scores to Keep ", TLEFT, attrs.windows.attr);
    wprints(1, 6, attrs.windows.attr, "How Many Active Scores do You Want: ");
    winpbeg(attrs.field.attr, attrs.bars.attr);
    winpdef(1, 42, field.text, "99", '9', 1, nullptr, kHelpNumScores);
    winpread();
    settings.num_keep_scores = field.result(settings.num_keep_scores);
    wclosewin(window);
}

void Diagnostics() {
    const char answer = settings.diag_flg == 1 ? 'Y' : 'N';
    showcur();
    const int window = OpenWindow(13, 25, 15, 60, BOX_DOUBLE, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    if (window == 0) {
        hidecur();
        return;
    }
    wtitle(" Diagnostics Selection ", TLEFT, attrs.windows.attr);
    char line[40];
    std::snprintf(line, sizeof line, "%s %c", "Enable Diagnostics (Y/N):", answer);
    wprints(0, 2, attrs.windows.attr, line);
    wgotoxy(0, 28);
    switch (getchf("YyNn", answer)) {
    case 'Y':
    case 'y':
        settings.diag_flg = 1;
        break;
    case 'N':
    case 'n':
        settings.diag_flg = 0;
        break;
    default:   // Esc: no answer
        break;
    }
    hidecur();
    wclosewin(window);
}

void FilePath() {
    const std::string before = settings.datafilepath;
    const int window = OpenWindow(14, 5, 16, 75, BOX_DOUBLE, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Enter Complete Path Name ", TLEFT, attrs.borders.attr);
    char typed[kMaxDataPath + 1] = {};
    std::snprintf(typed, sizeof typed, "%.*s", kPathPlaces, before.c_str());
    const std::string picture(static_cast<std::size_t>(kPathPlaces), '*');
    winpbeg(attrs.field.attr, attrs.windows.attr);
    // The case is kept as typed: names differ by case here.
    winpdef(0, 2, typed, picture.c_str(), 0, 2, nullptr, kHelpDataPath);
    const int stat = winpread();
    hidecur();
    wclosewin(window);
    if (stat != 0) return;   // Esc: the path stays

    StrPack(typed);
    const std::string path = NormalisedDataPath(typed);
    if (path == before) return;
    // A refused path is reported before anything moves, so the program goes
    // on in the old directory exactly as it was.
    switch (CheckDataPath(path)) {
    case PathCheck::HasBlank:
        Error(kPathHasBlank, 30, 1);
        return;
    case PathCheck::NotADirectory:
        Error(kPathNotFound, 30, 1);
        return;
    case PathCheck::Ok:
        break;
    }
    // The old directory's files made durable before its lock goes.
    SettleLeague();
    // Another copy working in that directory would undo this one's changes
    // there (and it ours): the switch says so and the old path stays. What a
    // crash left there is settled as the league is opened, before its lists
    // are read.
    const std::string old_path = settings.datafilepath;
    settings.datafilepath = path;
    std::vector<std::string> notes;
    if (OpenLeague(notes) == door::Opening::InUse) {
        settings.datafilepath = old_path;
        Error(kDataInUseOnSwitch, 30, 1);
        return;
    }
    for (const std::string& note : notes) Error(note.c_str(), 30, 1);

    const int below = whandle();
    Error("Trying to read data from new path... Please Wait", 10, 0);
    const int notice = whandle() != below ? whandle() : 0;
    LoadNewDirectory();
    RedefineHelp();
    if (notice) wclosewin(notice);
}

void HeaderString() {
    // The editor's field has no help category of its own: F1 there shows the
    // one pushed here, that of "Header Definition".
    whelpush();
    char text[kMaxHeader + 1] = {};
    std::snprintf(text, sizeof text, "%s", settings.headerstr.c_str());
    const std::string picture(kMaxHeader, '*');
    for (;;) {
        char edited[kMaxHeader + 1];
        std::memcpy(edited, text, sizeof edited);
        if (EditString(13, 20, " Enter your personal header - 40 characters max ", edited,
                       picture.c_str()) != 0)
            break;   // Esc: the header stays
        if (HeaderFits(edited)) {
            settings.headerstr = edited;
            break;
        }
        Error(kHeaderHasTilde, 30, 1);
        // The editor comes back with the text as typed, for correction.
        std::memcpy(text, edited, sizeof text);
    }
    whelpclr();
    RedrawHeader();
}
