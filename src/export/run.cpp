/*
 * Runs the export from parsed words to exit status. Information options are answered first,
 * without touching the league; otherwise the league is found, the table is built in memory, and
 * only then is the output chosen and written. Every failure goes through a message on err and
 * returns kExitTrouble.
 */
#include "export/run.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "sys/file_io.h"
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
    std::string csv;
    if (auto problem = BuildTable(args.table, source, csv)) return trouble(err, problem->file + ": " + problem->what);

    if (args.out) {
        struct stat st {};
        // lstat describes the link itself, where stat would follow it and hide it from the next
        // test. When it fails, as for a new file, the path goes on to replace_file.
        const bool there = ::lstat(args.out->c_str(), &st) == 0;
        // Never written through: the link could lead anywhere.
        if (there && S_ISLNK(st.st_mode))
            return trouble(err, *args.out + ": is a symbolic link: not written");
        // Directories are left out of this branch as well, so they reach replace_file and its
        // error report.
        if (there && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            // A device or a FIFO is written in place; replacing it with a
            // regular file would leave whoever reads it waiting.
            file_io::OutFile f = file_io::OutFile::open(*args.out, file_io::OutFile::Mode::Truncate);
            // close is tested along with write, since an error may be reported only then.
            if (!f.ok() || !f.write(csv) || !f.close())
                return trouble(err, *args.out + ": cannot be written: " + std::strerror(f.error()));
            return kExitOk;
        }
        int e = 0;
        if (!file_io::replace_file(*args.out, csv, &e))
            return trouble(err, *args.out + ": cannot be written: " + std::strerror(e));
        return kExitOk;
    }
    // Cleared so that a value left by an earlier call is not reported as the cause; if the failed
    // write sets none, EIO stands in.
    errno = 0;
    if (!write_all(out, csv)) return trouble(err, std::string("standard output: ") + std::strerror(errno ? errno : EIO));
    return kExitOk;
}

}  // namespace exporter
