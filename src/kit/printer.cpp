#include "kit/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

#include "sys/file_io.h"
#include "text/clock_text.h"
#include "kit/kit.h"
#include "kit/paper_size.h"
#include "kit/pdf_names.h"
#include "kit/pdf_output.h"
#include "kit/pdf_render.h"

extern char** environ;

namespace printer {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using printer::kDevicePiece;
using printer::kFilePiece;
// How often a wait for a slow device or command looks at Ctrl-Break.
constexpr milliseconds kSlice{50};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The program a command line runs: its first word (quotes taken off), after
// any NAME=value settings in front of it.
std::string ProgramOf(const std::string& command) {
    std::size_t i = 0;
    for (;;) {
        while (i < command.size() && IsSpace(command[i])) ++i;
        if (i >= command.size()) return {};
        std::string word;
        if (command[i] == '"' || command[i] == '\'') {
            const char quote = command[i++];
            while (i < command.size() && command[i] != quote) word += command[i++];
            if (i < command.size()) ++i;
        } else {
            while (i < command.size() && !IsSpace(command[i])) word += command[i++];
        }
        const auto eq = word.find('=');
        const bool assignment = eq != std::string::npos && eq > 0 &&
                                word.find('/') > eq && word.find_first_of("\"'") > eq;
        if (!assignment) return word;
    }
}

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool ProgramFound(const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return IsExecutableFile(program);
    const char* path_env = std::getenv("PATH");
    const std::string_view path = path_env ? path_env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t from = 0;
    for (;;) {
        const std::size_t colon = path.find(':', from);
        const std::string_view dir =
            path.substr(from, colon == std::string_view::npos ? path.size() - from : colon - from);
        // An empty entry stands for the current directory.
        std::string candidate(dir.empty() ? std::string_view(".") : dir);
        candidate.push_back('/');
        candidate.append(program);
        if (IsExecutableFile(candidate)) return true;
        if (colon == std::string_view::npos) return false;
        from = colon + 1;
    }
}

// Opens a device, FIFO or other special file without waiting for it.
int OpenSpecial(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool BreakPending() { return kit::terminal().break_pending(); }

// 0 when `dir` is a directory we may make files in, else the errno that says
// why not (ENOTDIR for anything else standing there).
int DirectoryRefusal(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    return ::access(dir.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

bool WritableDirectory(const std::string& dir) { return DirectoryRefusal(dir) == 0; }

// Why a PDF target cannot take a report now (What::None when it can): the
// directory or file's refusal, the command's program missing, or the font.
Problem PdfRefusal(const Target& target) {
    using What = Problem::What;
    if (target.kind == Target::Kind::Command) {
        if (target.where.find_first_not_of(" \t\n") == std::string::npos) return {What::NoCommand};
        if (!ProgramFound(ProgramOf(target.where))) return {What::NoProgram};
    } else if (target.where.empty()) {
        return {What::Path, ENOENT};
    } else if (target.kind == Target::Kind::Directory) {
        if (const int e = DirectoryRefusal(target.where)) return {What::Path, e};
    } else {
        // A PDF file is replaced by a new file beside it: its directory decides.
        struct stat st {};
        if (::stat(target.where.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {What::Path, EISDIR};
        if (const int e = DirectoryRefusal(file_io::dir_of(target.where))) return {What::Path, e};
    }
    if (!pdf::FontReady()) return {What::NoFont};
    return {};
}

// The date and time a PDF's footer says it was printed: "May 4, 2026 7:32 PM".
std::string PrintedOn(const std::tm& when) {
    const text::LocalTime t{when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min,
                            when.tm_sec, 0};
    return format_date(t) + " " + format_time(2, t);
}

}  // namespace

Target TargetFor(const char* fairprn, const std::string& datadir) {
    if (!fairprn || !*fairprn) return {Target::Kind::File, datadir + "FAIRLOG.PRN"};
    if (fairprn[0] == '|') {
        if (auto command = pdf::PdfCommandOf(fairprn + 1)) return {Target::Kind::Command, *command, true};
        return {Target::Kind::Command, std::string(fairprn + 1)};
    }
    // "pdf:" alone: the data directory.
    if (auto dir = pdf::PdfDirectoryOf(fairprn)) return {Target::Kind::Directory, dir->empty() ? datadir : *dir, true};
    return {Target::Kind::File, fairprn, pdf::NamesPdfFile(fairprn)};
}

Target CurrentTarget(const std::string& datadir) {
    return TargetFor(std::getenv("FAIRPRN"), datadir);
}

int CheckTarget(const Target& target, Problem* why) {
    if (target.pdf) {
        const Problem problem = PdfRefusal(target);
        if (why) *why = problem;
        return problem.what == Problem::What::None ? 0 : 1;
    }
    if (target.kind == Target::Kind::Command) return ProgramFound(ProgramOf(target.where)) ? 0 : 1;
    if (target.where.empty()) return 1;
    struct stat st {};
    if (::stat(target.where.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return 1;
        // A FIFO with no reader, a device that is not there: the open fails at
        // once instead of waiting.
        const int fd = OpenSpecial(target.where);
        if (fd < 0) return 1;
        ::close(fd);
        return 0;
    }
    if (errno != ENOENT) return 1;
    // A printer file not made yet: ready when its directory lets us make it.
    const std::string dir = file_io::dir_of(target.where);
    return WritableDirectory(dir) ? 0 : 1;
}

// ---- one job ----------------------------------------------------------------

struct Job::Impl {
    Target target;
    milliseconds stall_limit;
    Status status = Status::Ok;
    Problem problem;   // for a PDF target, why it failed
    bool finished = false;
    bool reader_gone = false;                // the command stopped reading
    std::optional<file_io::OutFile> file;    // a regular file
    int fd = -1;                             // a device, a FIFO or the command's input
    pid_t child = -1;
    bool sigpipe_saved = false;
    struct sigaction old_sigpipe {};
    // A PDF job: the report's text is kept until the end, then drawn whole.
    std::string title = pdf::kDefaultTitle;
    std::string written_to;   // the PDF file made, once it has its name
    std::string text;
    std::tm when{};           // when a PDF job began: its file's name and its footer's date
    std::optional<pdf::PendingFile> pdf_file;
    bool abandoned = false;   // ended by Ctrl-Break: no PDF is made

    void fail(Status s) {
        if (status == Status::Ok) status = s;
    }
    // The same for a PDF, with why (the first reason stays).
    void fail(Status s, Problem why) {
        if (status == Status::Ok && target.pdf) problem = why;
        fail(s);
    }

    void start_command() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return fail(Status::OpenFailed);
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attr;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        // What the command says (lp names its request) would land on our
        // screen: it goes nowhere instead.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // The command starts with ordinary signal handling, whatever ours is.
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        std::string command = target.where;
        char sh[] = "/bin/sh", dash_c[] = "-c";
        char* argv[] = {sh, dash_c, command.data(), nullptr};
        pid_t pid = -1;
        const int rc = ::posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        ::close(fds[0]);
        if (rc != 0) {
            ::close(fds[1]);
            return fail(Status::OpenFailed);
        }
        child = pid;
        fd = fds[1];
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ignore_sigpipe();
    }

    // A command that ends before reading everything, or a FIFO whose reader
    // goes away, must not end us: the write then fails with EPIPE instead.
    void ignore_sigpipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigpipe_saved = ::sigaction(SIGPIPE, &ignore, &old_sigpipe) == 0;
    }

    void start_file() {
        struct stat st {};
        const bool present = ::stat(target.where.c_str(), &st) == 0;
        if (target.where.empty() || (present && S_ISDIR(st.st_mode))) return fail(Status::OpenFailed);
        if (!present || S_ISREG(st.st_mode)) {
            // An ordinary file goes through the file layer like every file the
            // program writes.
            file = file_io::OutFile::open(target.where, file_io::OutFile::Mode::Append);
            if (!file->ok()) fail(Status::OpenFailed);
            return;
        }
        fd = OpenSpecial(target.where);
        if (fd < 0) return fail(Status::OpenFailed);
        ignore_sigpipe();
    }

    // Waits until `fd` takes bytes again; false when it stalls past the limit
    // or Ctrl-Break is asked for.
    bool wait_writable() {
        const auto give_up = Clock::now() + stall_limit;
        for (;;) {
            if (BreakPending()) return false;
            pollfd p{fd, POLLOUT, 0};
            const int n = ::poll(&p, 1, static_cast<int>(kSlice.count()));
            if (n > 0) return true;   // writable, or an error the write will report
            if (n < 0 && errno != EINTR) return false;
            if (Clock::now() >= give_up) return false;
        }
    }

    // Hands one piece to a device or the command, however many writes it takes.
    bool write_fd(std::string_view piece) {
        while (!piece.empty()) {
            const ssize_t n = ::write(fd, piece.data(), piece.size());
            if (n > 0) {
                piece.remove_prefix(static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) {
                if (!wait_writable()) {
                    if (!BreakPending()) fail(Status::WriteFailed, {Problem::What::CommandStalled});
                    return false;
                }
                continue;
            }
            if (n < 0 && errno == EPIPE && child > 0) {
                // The command has stopped reading; how it ends decides the job.
                reader_gone = true;
                return false;
            }
            fail(Status::WriteFailed);
            return false;
        }
        return true;
    }

    // A PDF is begun only with its font there: without it every page would
    // be rows of empty boxes. Nothing is made then.
    bool font_ready() {
        if (pdf::FontReady()) return true;
        fail(Status::OpenFailed, {Problem::What::NoFont});
        return false;
    }

    void start_pdf_file() {
        struct stat st {};
        if (target.where.empty()) return fail(Status::OpenFailed, {Problem::What::Path, ENOENT});
        const bool in_directory = target.kind == Target::Kind::Directory;
        // A directory standing where the PDF file would go is no target.
        if (!in_directory && ::stat(target.where.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return fail(Status::OpenFailed, {Problem::What::Path, EISDIR});
        if (!font_ready()) return;
        // The report's file takes its name now, by the time it was begun.
        if (in_directory)
            pdf_file.emplace(target.where, [&](int n) { return pdf::ReportFileName(when, title, n); });
        else
            pdf_file.emplace(target.where);
        if (!pdf_file->ok()) fail(Status::OpenFailed, {Problem::What::Path, pdf_file->error()});
    }

    // Draws the kept text and hands the PDF to its file or command.
    void finish_pdf() {
        if (status != Status::Ok || abandoned) return;
        const pdf::Rendered doc = pdf::Render(text, pdf::CurrentPaper(), title, PrintedOn(when));
        std::string().swap(text);
        if (!doc.ok) return fail(Status::WriteFailed, {Problem::What::Drawing});
        if (child > 0) {
            for (std::string_view rest = doc.pdf; !rest.empty() && !reader_gone && status == Status::Ok;) {
                const std::string_view piece = rest.substr(0, kDevicePiece);
                rest.remove_prefix(piece.size());
                write_fd(piece);
            }
            return;
        }
        if (!pdf_file) return fail(Status::WriteFailed);
        if (!pdf_file->commit(doc.pdf)) return fail(Status::WriteFailed, {Problem::What::Path, pdf_file->error()});
        written_to = pdf_file->path();
    }

    bool write_piece(std::string_view piece) {
        if (target.pdf) {
            text.append(piece);
            return true;
        }
        if (file) {
            if (file->write(piece)) return true;
            fail(Status::WriteFailed);
            return false;
        }
        return write_fd(piece);
    }

    // Closes the command's input and waits for it to end, at most the stall
    // limit; a command that will not end is stopped.
    void end_command() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        const auto give_up = Clock::now() + stall_limit;
        int wstatus = 0;
        for (;;) {
            const pid_t r = ::waitpid(child, &wstatus, WNOHANG);
            if (r == child) break;
            if (r < 0 && errno != EINTR) {
                fail(Status::CommandFailed, {Problem::What::CommandStatus, -1});
                child = -1;
                return;
            }
            if (Clock::now() >= give_up) {
                ::kill(child, SIGKILL);
                while (::waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
                }
                fail(Status::CommandFailed, {Problem::What::CommandStalled});
                child = -1;
                return;
            }
            std::this_thread::sleep_for(milliseconds(5));
        }
        child = -1;
        // The shell's 127 is its word for a program it could not find.
        if (WIFSIGNALED(wstatus)) fail(Status::CommandFailed, {Problem::What::CommandSignal, WTERMSIG(wstatus)});
        else if (!WIFEXITED(wstatus)) fail(Status::CommandFailed, {Problem::What::CommandStatus, -1});
        else if (WEXITSTATUS(wstatus) == 127) fail(Status::CommandFailed, {Problem::What::NoProgram});
        else if (WEXITSTATUS(wstatus) != 0)
            fail(Status::CommandFailed, {Problem::What::CommandStatus, WEXITSTATUS(wstatus)});
    }

    Status finish() {
        if (finished) return status;
        finished = true;
        if (target.pdf) {
            finish_pdf();
            pdf_file.reset();   // a file that got no name is removed
        }
        if (file) {
            if (!file->close()) fail(Status::WriteFailed);
            file.reset();
        }
        if (child > 0) {
            end_command();
        } else if (fd >= 0) {
            if (::close(fd) != 0) fail(Status::WriteFailed);
            fd = -1;
        }
        if (sigpipe_saved) ::sigaction(SIGPIPE, &old_sigpipe, nullptr);
        sigpipe_saved = false;
        return status;
    }
};

Job::Job(const Target& target, milliseconds stall_limit) : Job(target, pdf::kDefaultTitle, stall_limit) {}

Job::Job(const Target& target, std::string_view title, milliseconds stall_limit)
    : impl_(std::make_unique<Impl>()) {
    impl_->target = target;
    impl_->stall_limit = stall_limit;
    if (!title.empty()) impl_->title = title;
    if (target.pdf) {
        const std::time_t now = std::time(nullptr);
        ::localtime_r(&now, &impl_->when);
    }
    if (target.pdf && target.kind != Target::Kind::Command) {
        impl_->start_pdf_file();
    } else if (target.kind == Target::Kind::Command) {
        if (target.where.find_first_not_of(" \t\n") == std::string::npos)
            impl_->fail(Status::OpenFailed, {Problem::What::NoCommand});
        else if (!target.pdf || impl_->font_ready())
            impl_->start_command();
    } else {
        impl_->start_file();
    }
}

Job::~Job() { impl_->finish(); }

bool Job::ok() const { return impl_->status == Status::Ok && !impl_->finished; }

bool Job::write(std::string_view bytes) {
    Impl& j = *impl_;
    if (j.finished) return false;
    while (!bytes.empty()) {
        if (j.status != Status::Ok || j.reader_gone) return j.status == Status::Ok;
        // A regular file takes any piece at once; a device or a command may
        // stall on each, so Ctrl-Break is looked at more often there.
        const std::string_view piece = bytes.substr(0, j.file ? kFilePiece : kDevicePiece);
        bytes.remove_prefix(piece.size());
        j.write_piece(piece);
        if (BreakPending()) {
            // Ctrl-Break ends the program, but only once the printer has
            // been let go of: the file is closed, the command has its end.
            // Half a report makes no PDF.
            j.abandoned = true;
            j.finish();
            // A timed wait is where the kit acts on a pending Ctrl-Break.
            delay(0);
            return false;
        }
    }
    return j.status == Status::Ok;
}

Status Job::finish() { return impl_->finish(); }

const std::string& Job::written_to() const { return impl_->written_to; }

const Problem& Job::problem() const { return impl_->problem; }

Status Send(const Target& target, std::string_view bytes, milliseconds stall_limit) {
    return Send(target, bytes, pdf::kDefaultTitle, stall_limit);
}

Status Send(const Target& target, std::string_view bytes, std::string_view title, milliseconds stall_limit) {
    return Send(target, bytes, title, nullptr, stall_limit);
}

Status Send(const Target& target, std::string_view bytes, std::string_view title, Receipt* receipt,
            milliseconds stall_limit) {
    Job job(target, title, stall_limit);
    job.write(bytes);
    const Status status = job.finish();
    if (receipt) *receipt = {job.written_to(), job.problem()};
    return status;
}

}  // namespace printer
