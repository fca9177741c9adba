#include "ui/print_sequence.h"

#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/settings.h"

namespace {

// Error leaves its window open when told to: this is its handle, or 0 when
// the window could not be opened (so nothing of the caller's gets closed).
int OpenMessage(const char* text) {
    const int below = whandle();
    Error(text, 0, 0);
    const int handle = whandle();
    return handle != below ? handle : 0;
}

void Close(int& handle) {
    if (handle != 0) wclosewin(handle);
    handle = 0;
}

}  // namespace

printer::Target ReportPrinter() { return printer::CurrentTarget(settings.datafilepath); }

int CheckPrinter() { return printer::CheckTarget(ReportPrinter()); }

PrintSequence::~PrintSequence() {
    Close(notice_);
    Close(prompt_);
}

bool PrintSequence::ready() {
    if (CheckPrinter() == 0) return true;
    Error(fault_.message, fault_.tenths, 1);
    return false;
}

bool PrintSequence::prompt() {
    prompt_ = OpenMessage("Press <ENTER> to begin printing... <ESC> to abort");
    if (prompt_ != 0) wtitle(" Position paper in printer ", TLEFT, attrs.borders.attr);
    if (getchf("\r", 0) == '\r') return true;
    Close(prompt_);
    return false;
}

void PrintSequence::close_prompt() { Close(prompt_); }

void PrintSequence::notice(const char* text) {
    Close(notice_);
    notice_ = OpenMessage(text);
    // Nothing waits while the report is sent, so the screen is shown now:
    // otherwise a closed prompt would stand there until printing ends.
    kit_present();
}

void PrintSequence::watch(int window) {
    Close(notice_);
    notice_ = window;
}

bool PrintSequence::send(std::string_view bytes, std::string_view title) {
    if (bytes.empty()) {
        Close(notice_);
        return true;
    }
    const bool sent = printer::Send(ReportPrinter(), bytes, title) == printer::Status::Ok;
    Close(notice_);
    // The printer gave out part way (a full disk, a failing command, a device
    // gone): whatever it took stays printed, and the user is told.
    if (!sent) Error(fault_.message, fault_.tenths, 1);
    return sent;
}
