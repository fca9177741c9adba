// The printing sequence every report follows, one step at a time: the printer
// test with the report's own fault message, the paper prompt, a notice while
// printing, and the report's bytes sent to the printer as one job. Every print
// handler goes through it, so each step looks and times the same everywhere:
//
//   PrintSequence print(kPrinterFault3s);
//   if (!print.ready() || !print.prompt()) return;   // test, then Enter or Esc
//   print.close_prompt();
//   const std::string bytes = ...;                    // the report, made now
//   print.notice("Now printing the points ranking data");
//   print.send(bytes);                                // the fault shown if it fails
//
// Reports that keep the prompt on screen while they print skip close_prompt();
// whatever is still open closes when the sequence goes out of scope.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/printer.h"

// A report's message for a printer that is not ready or that fails while
// printing, and how long it shows (tenths of a second).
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
// What the user is told once a report has gone to `target`, naming it as
// given: "Report added to league/FAIRLOG.PRN" (a file), "Report sent to
// /dev/usb/lp0" (a device or pipe), "Report handed to lp -d office" (a
// command); a report that became a PDF file names the file: "Report saved as
// pdfs/2026-05-04 19-32 Points Ranking.pdf" (`written_to`, as the printer
// reports it), and one handed to a command as a PDF says so. In code page
// 437, for the message window: a name too long for the widest message line
// is shortened in its middle ("..."), the file's own name kept whole where it
// fits.
std::string SentNotice(const printer::Target& target, const std::string& written_to = {});

// Why a report could not go to a PDF target, naming the directory, file or
// command and the reason: "PDF needs the font DejaVu Sans Mono
// (fonts-dejavu-core)", "Cannot save PDF reports in pdfs: No such file or
// directory", "PDF command lp -d office failed (exit status 1)". Empty for
// Problem::What::None. In code page 437, for the message window.
std::string PdfProblemText(const printer::Target& target, const printer::Problem& problem);

// `text` at most `width` characters long: when longer, its middle gives way
// to "...", the last `keep_end` characters kept whole where they leave room
// for a start.
std::string ShortenedInTheMiddle(const std::string& text, std::size_t width, std::size_t keep_end = 0);

class PrintSequence {
public:
    explicit PrintSequence(const PrinterFault& fault) : fault_(fault) {}
    ~PrintSequence();
    PrintSequence(const PrintSequence&) = delete;
    PrintSequence& operator=(const PrintSequence&) = delete;

    // The printer test: true when ready; otherwise the fault's message shows
    // for its time (its window closed again) and false. A PDF target's
    // failure is told by what stands in its way (PdfProblemText) instead.
    bool ready();
    // The paper prompt: "Press <ENTER> to begin printing... <ESC> to abort" in
    // the message window, titled " Position paper in printer ", waiting for
    // Enter or Esc (other keys do nothing). True on Enter, the prompt still on
    // screen; false on Esc, the prompt gone.
    bool prompt();
    // Closes the prompt (nothing when none is open).
    void close_prompt();
    // A notice in the message window ("Now printing the ... data"), shown at
    // once and left on screen while the report is sent.
    void notice(const char* text);
    // A window the report opened itself to stand while it is sent (the
    // rosters' diagnostic window): closed by send() as a notice is.
    void watch(int window);
    // Sends the report's bytes as one job (nothing for no bytes), `title`
    // naming the report where the target keeps reports as files (a PDF's
    // name). A notice or watched window closes once they are sent; the prompt
    // stays. True when the printer took them all, and SentNotice shows for
    // 1 s; otherwise the fault's message shows (what was taken stays printed;
    // for a PDF, PdfProblemText, and nothing is left) and false. Keys typed
    // from the paper prompt's answer until the bytes have gone are dropped
    // (the message after them is like any other).
    bool send(std::string_view bytes, std::string_view title = "Report");

private:
    // The report's fault message, or for a PDF target what stands in its way.
    void tell_fault(const printer::Target& target, const printer::Problem& problem);
    PrinterFault fault_;
    int prompt_ = 0;   // window handles, 0 when not open
    int notice_ = 0;
};
