#include "export/run.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <string>

#include <sys/stat.h>

#include "sys/file_io.h"
#include "data/file_names.h"
#include "export/arguments.h"
#include "data/strict_league.h"
#include "export/tables.h"
#include "text/command_line.h"

namespace exporter {

using strict::FindLeague;
using strict::ReadCards;
using strict::ReadCourses;
using strict::ReadMembers;
using strict::ReadTeams;

namespace {

constexpr const char* kProgram = "fairlog-export";

int trouble(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
    return kExitTrouble;
}

bool write_all(std::FILE* out, const std::string& bytes) {
    // The flush is part of the test because fwrite may only have filled the buffer; a full disk
    // can first show up when the bytes leave it.
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
}

}  // namespace

int RunExport(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err) {
    const ParsedArgs parsed = ParseArgs(words);
    if (!parsed.error.empty()) {
        std::fprintf(err, "%s: %s\nTry '%s --help'.\n", kProgram, parsed.error.c_str(), kProgram);
        return kExitTrouble;
    }
    const ExportArgs& args = parsed.args;
    if (args.help) {
        if (!write_all(out, kUsage)) return trouble(err, std::string("standard output: ") + std::strerror(errno));
        return kExitOk;
    }
    if (args.version) {
        if (!write_all(out, cli::VersionLine(kProgram)))
            return trouble(err, std::string("standard output: ") + std::strerror(errno));
        return kExitOk;
    }

    LeagueSource source;
    if (auto problem = FindLeague(args.data_dir, fairdefs, source)) return trouble(err, problem->file + ": " + problem->what);
    // A directory named with --data that holds neither list is no league,
    // whatever set-up file stands where the command was run: a wrong --data
    // must not pass for an empty league.
    if (args.data_dir && !file_io::exists(source.datadir + kMemberFileName) &&
        !file_io::exists(source.datadir + kCourseFileName))
        return trouble(err, source.datadir + ": no league here (no " + kMemberFileName + ", no " + kCourseFileName + ")");
    // --excel: a byte-order mark (Excel reads UTF-8 only with one) and the
    // line naming the separator.
    const std::string_view excel_start = args.excel ? std::string_view("\xEF\xBB\xBFsep=,\r\n") : std::string_view();

    // Where the pieces go: standard output (through stdio's buffer), a
    // device or FIFO written in place, or a new version of a regular file
    // that replaces it only once it is whole.
    bool put_failed = false;
    std::optional<Problem> problem;
    int write_err = 0;
    if (args.out) {
        struct stat st {};
        const bool there = ::lstat(args.out->c_str(), &st) == 0;
        // Never written through: the link could lead anywhere.
        if (there && S_ISLNK(st.st_mode))
            return trouble(err, *args.out + ": is a symbolic link: not written");
        if (there && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            // A device or a FIFO is written in place; replacing it with a
            // regular file would leave whoever reads it waiting.
            file_io::OutFile f = file_io::OutFile::open(*args.out, file_io::OutFile::Mode::Truncate);
            const auto put = [&](std::string_view piece) { return f.ok() && f.write(piece); };
            if (f.ok() && !excel_start.empty()) put_failed = !put(excel_start);
            if (!put_failed) problem = WriteTable(args.table, source, put, put_failed);
            if (problem) return trouble(err, problem->file + ": " + problem->what);
            if (put_failed || !f.close())
                return trouble(err, *args.out + ": cannot be written: " + std::strerror(f.error()));
            return kExitOk;
        }
        file_io::AtomicFile file(*args.out);
        const auto put = [&](std::string_view piece) { return file.ok() && (piece.empty() || file.write(piece)); };
        if (!excel_start.empty()) put_failed = !put(excel_start);
        if (!put_failed) problem = WriteTable(args.table, source, put, put_failed);
        if (problem) {
            file.abort();
            return trouble(err, problem->file + ": " + problem->what);
        }
        if (put_failed || !file.commit()) {
            write_err = file.error();
            file.abort();
            return trouble(err, *args.out + ": cannot be written: " + std::strerror(write_err ? write_err : EIO));
        }
        return kExitOk;
    }
    errno = 0;
    const auto put = [&](std::string_view piece) { return std::fwrite(piece.data(), 1, piece.size(), out) == piece.size(); };
    if (!excel_start.empty()) put_failed = !put(excel_start);
    if (!put_failed) problem = WriteTable(args.table, source, put, put_failed);
    if (problem) return trouble(err, problem->file + ": " + problem->what);
    if (put_failed || std::fflush(out) != 0)
        return trouble(err, std::string("standard output: ") + std::strerror(errno ? errno : EIO));
    return kExitOk;
}

}  // namespace exporter
