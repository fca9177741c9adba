#include "ui/setup_file.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/setup_line.h"
#include "kit/kit.h"
#include "sys/file_io.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/help_builtin.h"
#include "ui/commit_change.h"
#include "ui/settings.h"

namespace {

constexpr const char* kCannotSave = "Cannot open FRLSETUP.DAT - Setup not saved";
constexpr const char* kCannotWriteHelp = "Cannot write FAIRLOG.HLP - Help is not available";

}  // namespace

SetupValues CurrentSetup() {
    SetupValues v;
    for (int i = 0; i < 5; ++i) v.points_eq[i] = settings.points_eq[i];
    v.num_keep_scores = settings.num_keep_scores;
    for (int i = 0; i < 7; ++i) v.colors[i] = StoredColor(i)->attr;
    v.diag_flg = settings.diag_flg;
    v.datafilepath = settings.datafilepath;
    v.headerstr = settings.headerstr;
    return v;
}

void ApplySetup(const SetupValues& v) {
    for (int i = 0; i < 5; ++i) settings.points_eq[i] = v.points_eq[i];
    settings.num_keep_scores = v.num_keep_scores;
    for (int i = 0; i < 7; ++i) StoredColor(i)->attr = v.colors[i];
    settings.diag_flg = v.diag_flg;
    settings.datafilepath = v.datafilepath;
    settings.headerstr = v.headerstr;
}

SetupRead ReadSetup() {
    settings.setuppath = SetupPathFor(std::getenv("FAIRDEFS"));
    if (!file_io::exists(settings.setuppath)) return SetupRead::Missing;

    int err = 0;
    const auto text = file_io::read_bounded(settings.setuppath, kMaxSetupFileBytes, &err);
    if (!text && err == EFBIG) {
        // Nothing the program writes comes near this size: it is not a set-up
        // line, and what parsed out of its first bytes would be chance.
        Error(kNotASetupFile, 20, 1);
        return SetupRead::Read;
    }
    if (!text) {
        Error("Error opening set-up file - You're stuck with defaults", 20, 1);
        return SetupRead::Read;
    }
    bool path_too_long = false;
    const SetupValues values = ParseSetupLine(*text, CurrentSetup(), nullptr, &path_too_long);
    if (path_too_long) {
        // The path cut to its 60 characters may well name another directory:
        // the league would be read from and written into that one.
        Error(kPathTooLong, 30, 1);
        return SetupRead::Refused;
    }
    ApplySetup(values);
    return SetupRead::Read;
}

void CreateSetup() {
    Error("No Set-up file found... Creating new FRLSETUP.DAT", 20, 1);
    // The league's first change, through the door like every other.
    WriteSetupFile();
    // A new league also gets the help texts, unless its directory has some.
    const std::string help = settings.datafilepath + kHelpFileName;
    if (!file_io::exists(help) && !write_builtin_help(help)) Error(kCannotWriteHelp, 30, 1);
}

void LoadSetup() {
    const SetupRead read = ReadSetup();
    // Its league opened as the start-up opens it, so that a first start can
    // make its set-up file through the change door.
    if (!OpenedLeague()) {
        std::vector<std::string> notes;
        OpenLeague(notes);
    }
    if (read == SetupRead::Missing) CreateSetup();
}

bool WriteSetupFile() {
    // A file that cannot even be begun (its directory missing, say) is told
    // at once, without the saving notice.
    if (!file_io::can_write(settings.setuppath)) {
        Error(kCannotSave, 30, 1);
        return false;
    }
    int notice = 0;
    if (settings.diag_flg != 0) {
        const int below = whandle();
        Error("Now saving set-up parameters to disk", 10, 0);
        // Only the notice's own window is closed, should it not have opened.
        if (whandle() != below) notice = whandle();
    }
    // One change of the log: a crash or a full disk leaves the old settings
    // or the new ones, never half a line, and Undo takes it back.
    door::Plan plan("Set-up saved");
    const bool saved = door::replace_whole(plan, LeaguePlaces(), kSetupFileName, FormatSetupLine(CurrentSetup())) &&
                       CommitChange(plan).made();
    if (notice) wclosewin(notice);
    if (!saved) Error(kCannotSave, 30, 1);
    return saved;
}

void SaveSetup() { WriteSetupFile(); }
