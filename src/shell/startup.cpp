#include "shell/startup.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/points.h"

#include "sys/dir_lock.h"
#include "ui/commit_change.h"
#include "data/master_files.h"
#include "ui/league.h"
#include "ui/master_file_writes.h"
#include "data/score_file.h"
#include "kit/help_viewer.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "shell/clock.h"
#include "ui/dialogs.h"
#include "shell/exit.h"
#include "shell/help_extras.h"
#include "ui/settings.h"
#include "ui/setup_file.h"
#include "shell/spine.h"

int headwinhandle = 0;
std::string helpfile;

namespace {

// The adapter code of a CGA colour card, whose writes may show snow.
constexpr int kCgaAdapter = 8;

void ShowTitle() {
    prints(0, 1, 0x13, "Fairlog V1.0");
    delay(1200);
}

void OpenBackdrop() {
    // The light-shade fill covers the whole screen, the title with it.
    wfillch(0xB0);
    wopen(0, 0, 24, 79, BOX_NONE, attrs.header.attr, attrs.backdrop.attr);
    wfillch(' ');
}

void OpenStatusLine() {
    wopen(24, 0, 24, 79, BOX_NONE, 0, 0x71);
    wcenters(0, 0x71, " Press [F1] for Help ");
}

void OpenHeader() {
    headwinhandle = wopen(0, 0, 3, 79, BOX_SINGLE, attrs.header.attr, attrs.header.attr);
    wcenters(0, attrs.header.attr, settings.headerstr.c_str());
}

void DefineHelp() {
    // The data path already ends in its separator: the name is joined to it as is.
    helpfile = settings.datafilepath + "FAIRLOG.HLP";
    install_help_viewer();
    if (whelpdef(helpfile.c_str(), key::F1, 0x4E, 0x47, 0x4F, 0x74, AddHelpExtras) != 0)
        Error("Error initializing the HELP system", 5, 1);
}

// Ends the program before it has read or written anything in the data
// directory, the message shown first, and said again on standard error once
// the terminal is given back (the screen goes with the program).
[[noreturn]] void Refuse(const char* message) {
    Error(message, 30, 1);
    kit::set_farewell(std::string("fairlog: ") + message + " (" + settings.datafilepath + ")");
    showcur();
    while (wclose() == 0) {
    }
    cclrscrn(0x07);
    kit_present();
    kit::terminal().exit_program(1);
    std::abort();   // not reached: exit_program ends the process
}

// A second copy on a directory in use says so and ends before it reads or
// writes anything there: its lists would undo the first copy's changes. So
// does a copy that cannot lock the directory at all: it could not know. The
// league is opened through the change door, which settles what a crash left
// (data/recovery.h) before anything else is read; what the user should know
// of that is said.
void OpenTheLeague() {
    std::vector<std::string> notes;
    switch (OpenLeague(notes)) {
    case door::Opening::Ready:
    case door::Opening::Unrecovered: break;
    case door::Opening::InUse: Refuse(kDataInUseAtStart);
    case door::Opening::LogIsLink: Refuse(kLogFolderIsLink);
    case door::Opening::NoLock: Refuse(kDataNotLockable);
    case door::Opening::NoDirectory:
        // No directory at all: nothing can be read or written there, and the
        // program goes on to say what it cannot find.
        break;
    }
    for (const std::string& note : notes) Error(note.c_str(), 30, 1);
    if (OpenedLeague() && OpenedLeague()->broken()) Error(kLeagueNotRecovered, 30, 1);
}

void AskAboutSnow(int adapter) {
    if (adapter != kCgaAdapter) return;
    Error("CGA Video Adapter Detected", 0, 0);
    // Every write here is snow-free already; the answer changes nothing, but the
    // question is asked as on a CGA card.
    YesNoBox(8, 35, " Is there snow on your screen ", 1);
    wclose();
}

void SetUpMouse() {
    if (msinit()) {
        mssupport(3);
        msspeed(10, 10);
        msvbounds(5, 23);
        mshbounds(0, 79);
    } else {
        Error("No Mouse Found on System", 10, 1);
    }
}

}  // namespace

void StartUp() {
    InitColors();
    setbreak(BreakExit);
    for (int i = 0; i < 5; ++i) settings.points_eq[i] = kDefaultPointsTable[i];
    const int adapter = videoinit();
    cclrscrn(0x19);
    hidecur();
    kbidle(Background);
    ShowTitle();
    OpenBackdrop();
    OpenStatusLine();
    const SetupRead setup = ReadSetup();
    if (setup == SetupRead::Refused) Refuse(kPathTooLong);
    OpenTheLeague();
    if (setup == SetupRead::Missing) CreateSetup();
    OpenHeader();
    DefineHelp();
    AskAboutSnow(adapter);
    SetUpMouse();
    ReadMemberFile();
    ReadCourseFile();
    OpenSound();
}
