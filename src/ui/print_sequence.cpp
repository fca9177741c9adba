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

}  // namespace

printer::Target ReportPrinter() { return printer::CurrentTarget(settings.datafilepath); }

int CheckPrinter() { return printer::CheckTarget(ReportPrinter()); }

bool PrinterReady(const PrinterFault& fault) {
    if (CheckPrinter() == 0) return true;
    Error(fault.message, fault.tenths, 1);
    return false;
}

int PaperPrompt() {
    const int handle = OpenMessage("Press <ENTER> to begin printing... <ESC> to abort");
    if (handle != 0) wtitle(" Position paper in printer ", TLEFT, attrs.borders.attr);
    if (getchf("\r", 0) == '\r') return handle;
    CloseNotice(handle);
    return 0;
}

int OpenNotice(const char* text) {
    const int handle = OpenMessage(text);
    // Nothing waits while the report is sent, so the screen is shown now:
    // otherwise the closed prompt would stand there until printing ends.
    kit_present();
    return handle;
}

void CloseNotice(int handle) {
    if (handle != 0) wclosewin(handle);
}

bool SendReport(const PrintText& report, const PrinterFault& fault) {
    if (printer::Send(ReportPrinter(), report.bytes()) == printer::Status::Ok) return true;
    Error(fault.message, fault.tenths, 1);
    return false;
}

PrintResult RunPrintSequence(const PrintPlan& plan, const std::function<void(PrintText&)>& build) {
    if (plan.test_before_prompt && !PrinterReady(plan.fault)) return PrintResult::NotPrinted;
    int window = PaperPrompt();
    if (window == 0) return PrintResult::NotPrinted;
    if (plan.test_after_enter && CheckPrinter() != 0) {
        Error(plan.fault.message, plan.fault.tenths, 1);
        CloseNotice(window);
        return PrintResult::NotPrinted;
    }
    if (plan.during != PrintPlan::During::Prompt) {
        CloseNotice(window);
        window = plan.during == PrintPlan::During::Notice && plan.notice ? OpenNotice(plan.notice) : 0;
        // Without a notice the closed prompt must not stay shown either.
        kit_present();
    }
    PrintText report;
    if (build) build(report);
    const printer::Status sent = printer::Send(ReportPrinter(), report.bytes());
    CloseNotice(window);
    if (sent == printer::Status::Ok) return PrintResult::Printed;
    Error(plan.fault.message, plan.fault.tenths, 1);
    return PrintResult::Failed;
}
