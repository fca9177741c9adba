// The printing sequence every report follows: the printer test with the
// report's own fault message, the paper prompt, the "Now printing" notice, and
// sending the report's bytes to the printer as one job.
//
// Most reports need one call:
//
//   // Rankings: test first, prompt, then a notice while printing.
//   RunPrintSequence({.fault = kPrinterFault3s, .test_before_prompt = true,
//                     .during = PrintPlan::During::Notice,
//                     .notice = "Now printing the points ranking data"},
//                    [&](PrintText& out) { PointsRanking(out, ...); });
//
// and reports with steps of their own in between use the pieces: PrinterReady,
// PaperPrompt, OpenNotice, CloseNotice, SendReport.
#pragma once

#include <functional>

#include "kit/print_text.h"
#include "kit/printer.h"

// A report's message for a printer that is not ready, and how long it shows
// (tenths of a second).
struct PrinterFault {
    const char* message;
    int tenths;
};
// The rosters' message, misspelt as users of the program know it.
inline constexpr PrinterFault kPrinterFauld2s{"Printer fauld detected... check printer", 20};
// Rankings, course ranking, class lists, foursomes and fivesomes.
inline constexpr PrinterFault kPrinterFault3s{"Printer fault detected... check printer", 30};
// The team sheet.
inline constexpr PrinterFault kPrinterError2s{"Printer error detected... Check printer", 20};
// The score histories.
inline constexpr PrinterFault kPrinterErrorTryAgain2s{
    "Printer error detected... check printer then try again", 20};

// The printer the reports go to now: FAIRPRN, else FAIRLOG.PRN in the data
// directory (settings.datafilepath).
printer::Target ReportPrinter();
// 0 when the printer can take a report now, 1 when not.
int CheckPrinter();
// The printer test with its message: true when ready; otherwise shows the
// fault's message for its time (the window closed again) and returns false.
bool PrinterReady(const PrinterFault& fault);

// The paper prompt: "Press <ENTER> to begin printing... <ESC> to abort" in the
// message window, titled " Position paper in printer ", waiting for Enter or
// Esc (other keys do nothing). Enter: returns the prompt window's handle, the
// window still open (close it with CloseNotice). Esc: closes it, returns 0.
int PaperPrompt();
// A notice in the message window left open while the printer runs ("Now
// printing the ... data"). Returns its handle.
int OpenNotice(const char* text);
// Closes a prompt or notice window by its handle (0: nothing to close).
void CloseNotice(int handle);

// Sends a report's bytes to the printer as one job. True when the printer
// took it all; otherwise shows `fault` (the printer failed while printing:
// a full disk, a failing command) and returns false.
bool SendReport(const PrintText& report, const PrinterFault& fault);

// One report's variant of the sequence.
struct PrintPlan {
    PrinterFault fault = kPrinterFault3s;
    bool test_before_prompt = false;   // test the printer before the prompt
    bool test_after_enter = false;     // test it again once Enter is pressed
    enum class During {
        Prompt,   // the prompt stays on screen while the report prints
        Notice,   // the prompt closes and `notice` stays on screen instead
        Nothing,  // the prompt closes and nothing replaces it
    };
    During during = During::Prompt;
    const char* notice = nullptr;
};

// What became of a report.
enum class PrintResult {
    Printed,      // the printer took the whole report
    NotPrinted,   // the printer was not ready or the user pressed Esc: nothing sent
    Failed,       // the printer failed part way (already told to the user)
};

// Runs the sequence: the tests and the prompt of `plan`, then `build` makes the
// report's bytes (its date and time read now, at printing), the bytes go to the
// printer as one job, and the prompt or notice closes. Keys are read only at
// the prompt.
PrintResult RunPrintSequence(const PrintPlan& plan, const std::function<void(PrintText&)>& build);
