#include "ui/print_sequence.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "kit/pdf_render.h"
#include "text/utf8_cp437.h"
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

std::string ShortenedInTheMiddle(const std::string& text, std::size_t width, std::size_t keep_end) {
    if (text.size() <= width) return text;
    constexpr std::string_view kGap = "...";
    if (width <= kGap.size()) return text.substr(0, width);
    const std::size_t room = width - kGap.size();
    // The end kept whole when a start of some length still fits before it,
    // else the room shared out evenly.
    const std::size_t end = keep_end > 0 && keep_end + 8 <= room ? keep_end : room - room / 2;
    return text.substr(0, room - end) + std::string(kGap) + text.substr(text.size() - end);
}

std::string SentNotice(const printer::Target& target, const std::string& written_to) {
    // A PDF is a file of its own, whatever the target: its name is the news,
    // the whole of it.
    if (!written_to.empty()) {
        const std::string said = "Report saved as ";
        const std::string path = text::utf8_to_cp437(written_to);
        const std::size_t slash = path.rfind('/');
        const std::size_t name = slash == std::string::npos ? path.size() : path.size() - slash;
        return said + ShortenedInTheMiddle(path, static_cast<std::size_t>(kMessageWidestLine) - said.size(), name);
    }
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

std::string PdfProblemText(const printer::Target& target, const printer::Problem& problem) {
    using What = printer::Problem::What;
    const std::string command = "PDF command " + target.where;
    std::string said;
    switch (problem.what) {
    case What::None: return {};
    case What::NoFont:
        said = std::string("PDF needs the font ") + pdf::kFontFamily + " (" + pdf::kFontPackage + ")";
        break;
    case What::Path:
        said = (target.kind == printer::Target::Kind::Directory ? "Cannot save PDF reports in "
                                                                : "Cannot save the PDF report as ") +
               target.where + ": " + std::strerror(problem.code);
        break;
    case What::NoCommand: said = "No PDF command given after |pdf:"; break;
    case What::NoProgram: said = command + ": program not found"; break;
    case What::CommandStatus:
        said = command + " failed" +
               (problem.code >= 0 ? " (exit status " + std::to_string(problem.code) + ")" : std::string());
        break;
    case What::CommandSignal:
        said = command + " was ended by signal " + std::to_string(problem.code) + " (" +
               ::strsignal(problem.code) + ")";
        break;
    case What::CommandStalled:
        said = command + " took nothing for " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(printer::kStallLimit).count()) +
               " s";
        break;
    case What::Drawing: said = "The PDF report could not be drawn: out of memory"; break;
    }
    return text::utf8_to_cp437(said);
}

printer::Target ReportPrinter() { return printer::CurrentTarget(settings.datafilepath); }

int CheckPrinter() { return printer::CheckTarget(ReportPrinter()); }

PrintSequence::~PrintSequence() {
    Close(notice_);
    Close(prompt_);
}

bool PrintSequence::ready() {
    const printer::Target target = ReportPrinter();
    printer::Problem problem;
    if (printer::CheckTarget(target, &problem) == 0) return true;
    tell_fault(target, problem);
    return false;
}

void PrintSequence::tell_fault(const printer::Target& target, const printer::Problem& problem) {
    const std::string named = PdfProblemText(target, problem);
    Error(named.empty() ? fault_.message : named.c_str(), fault_.tenths, 1);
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
    printer::Receipt receipt;
    const bool sent = printer::Send(target, bytes, title, &receipt) == printer::Status::Ok;
    Close(notice_);
    // Keys typed while the report was made and printed were typed blind (Esc
    // after Esc for a prompt long answered): they go. Keys typed while the
    // message below stands are the user's next ones, as after any message.
    kbclear();
    // The printer gave out part way (a full disk, a failing command, a device
    // gone): whatever it took stays printed, and the user is told.
    if (!sent) {
        tell_fault(target, receipt.problem);
        return false;
    }
    // Where it went, since a file, a device and a command all look alike
    // from here.
    Error(SentNotice(target, receipt.written_to).c_str(), 10, 1);
    return true;
}
