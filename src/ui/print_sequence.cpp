#include "ui/print_sequence.h"

#include <sys/stat.h>

#include <string>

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

std::string SentNotice(const printer::Target& target, const std::string& written_to) {
    // A PDF is a file of its own, whatever the target: its name is the news.
    if (!written_to.empty()) return "Report saved as " + written_to;
    if (target.pdf && target.kind == printer::Target::Kind::Command) return "Report handed as PDF to " + target.where;
    switch (target.kind) {
    case printer::Target::Kind::File: {
        // A printer file grows by each report; a device or pipe takes it away.
        struct stat st {};
        const bool device = ::stat(target.where.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
        return (device ? "Report sent to " : "Report added to ") + target.where;
    }
    case printer::Target::Kind::Command: return "Report handed to " + target.where;
    case printer::Target::Kind::Directory: return "Report saved in " + target.where;
    }
    return "Report sent to " + target.where;
}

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
        kbclear();
        return true;
    }
    const printer::Target target = ReportPrinter();
    std::string written_to;
    const bool sent = printer::Send(target, bytes, title, &written_to) == printer::Status::Ok;
    Close(notice_);
    // Keys typed while the report was made and printed were typed blind (Esc
    // after Esc for a prompt long answered): they go. Keys typed while the
    // message below stands are the user's next ones, as after any message.
    kbclear();
    // The printer gave out part way (a full disk, a failing command, a device
    // gone): whatever it took stays printed, and the user is told.
    if (!sent) {
        Error(fault_.message, fault_.tenths, 1);
        return false;
    }
    // Where it went, since a file, a device and a command all look alike
    // from here.
    Error(SentNotice(target, written_to).c_str(), 10, 1);
    return true;
}
