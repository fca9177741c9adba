// Where printed reports go and how they get there. The printer is named by the
// environment variable FAIRPRN:
//   unset or empty   the file FAIRLOG.PRN in the data directory;
//   a path           that file or device, opened for appending for each report;
//   "|command"       the command, run through /bin/sh, given each report on its
//                    standard input.
// Reports can be printed as PDF instead (see kit/pdf_render.h), one document
// per report, on the paper FAIRPAPER names (a4 or letter; else the system's):
//   "pdf:DIR"        a new file in DIR named by date, time and report title
//                    ("2026-05-04 19-32 Points Ranking.pdf", numbered when taken;
//                    "pdf:" alone is the data directory);
//   a path "*.pdf"   that file, replaced whole by each report;
//   "|pdf:command"   the command, given the PDF on its standard input.
// Each report is one job: one open and close of the file or device, or one run
// of the command. The bytes go out exactly as given (PrintText has already put
// CR before every LF); a PDF's pages carry a footer of their own (the date
// printed, "page N of M") that the bytes never hold. Nothing here shows a
// message: callers are told how it went, and for a PDF why (a Problem), and
// say so themselves.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace printer {

struct Target {
    enum class Kind { File, Command, Directory };
    Kind kind = Kind::File;
    std::string where;   // the file or device path, the command line, or the directory
    bool pdf = false;    // each report goes as a PDF (always so for a Directory)
};

// Why a PDF target cannot take a report, or why a PDF job failed: enough to
// tell the user what stood in the way and where (a printer's failure is told
// by its report's own message, so only PDF targets are looked into).
struct Problem {
    enum class What {
        None,
        NoFont,          // fontconfig does not give DejaVu Sans Mono with every glyph
        Path,            // the directory or file (Target::where) refused: `code` is the errno
        NoCommand,       // no command given after "|pdf:"
        NoProgram,       // the command's program is not found
        CommandStatus,   // the command ended with exit status `code`
        CommandSignal,   // the command was ended by signal `code`
        CommandStalled,  // the command took no input, or did not end, within the stall limit
        Drawing,         // the PDF could not be drawn (memory)
    };
    What what = What::None;
    int code = 0;
    bool operator==(const Problem&) const = default;
};

// The target a FAIRPRN value names (null: unset), with `datadir` (ending in
// '/') holding FAIRLOG.PRN by default.
Target TargetFor(const char* fairprn, const std::string& datadir);
// The same with FAIRPRN as the environment holds it now.
Target CurrentTarget(const std::string& datadir);

// 0 when the target can take a report now (a file or device that opens for
// writing without blocking, or a new file its directory lets us create; a
// command whose program is found; for a PDF, the font as well), 1 otherwise,
// and for a PDF target why in `why`. Creates nothing.
int CheckTarget(const Target& target, Problem* why = nullptr);

enum class Status {
    Ok,             // every byte was handed over (a command that ended early, but
                    // successfully, counts: it took what it wanted)
    OpenFailed,     // the file or device could not be opened, the command not started
    WriteFailed,    // a write failed (a full disk, a device gone) or stalled too long
    CommandFailed,  // the command ended with a failure status or by a signal
};

// Bytes handed over between two looks at Ctrl-Break: to a regular file, and to
// a device or a command (which may stall on any piece).
inline constexpr std::size_t kFilePiece = std::size_t{256} << 10;
inline constexpr std::size_t kDevicePiece = 4096;

// How long a job waits for a device or command that takes no bytes (or a
// command that will not end) before giving up on it. Never forever.
inline constexpr std::chrono::milliseconds kStallLimit{30000};

// One report on its way. Opening starts the job; write() hands bytes over in
// pieces, and between pieces a Ctrl-Break ends the job and then the program;
// finish() ends the job (closes the file, or closes the command's input and
// waits for it) and says how the whole job went. Destroying an unfinished job
// finishes it.
class Job {
public:
    explicit Job(const Target& target, std::chrono::milliseconds stall_limit = kStallLimit);
    // The same for a report with a title: a PDF's file name and properties
    // carry it (the text printed is the same either way).
    Job(const Target& target, std::string_view title,
        std::chrono::milliseconds stall_limit = kStallLimit);
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // True while the job stands: opened, nothing failed, not yet finished.
    bool ok() const;
    // Hands bytes over, in order. False once the job has failed or ended
    // (also after a Ctrl-Break); later writes then send nothing.
    bool write(std::string_view bytes);
    // Ends the job; the status of the whole job. Later calls repeat it.
    Status finish();
    // Once finished: the PDF file the report became (its name in a pdf:DIR,
    // or the *.pdf path); empty for every other target.
    const std::string& written_to() const;
    // Why a PDF job failed (What::None while it stands, and for a printer).
    const Problem& problem() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Sends a whole report as one job.
Status Send(const Target& target, std::string_view bytes,
            std::chrono::milliseconds stall_limit = kStallLimit);
// The same for a report with a title ("Points Ranking"); untitled is "Report".
Status Send(const Target& target, std::string_view bytes, std::string_view title,
            std::chrono::milliseconds stall_limit = kStallLimit);
// What a job leaves to tell: where its PDF went, or why it failed.
struct Receipt {
    std::string written_to;   // Job::written_to
    Problem problem;          // Job::problem
};
// The same, telling where a PDF file went or why it did not.
Status Send(const Target& target, std::string_view bytes, std::string_view title, Receipt* receipt,
            std::chrono::milliseconds stall_limit = kStallLimit);

}  // namespace printer
