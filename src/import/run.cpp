/*
 * Carries an import from the argument words to an exit status. The CSV is decoded and parsed, the
 * league's lists are read, and a Plan is made from both; one refused row ends the run before any
 * file is replaced. With --apply the lock is taken and an earlier import cut short is finished
 * before the lists are read, so the plan rests on the state it will replace. The plan then becomes
 * a list of whole new files, handed to CommitFiles in one call while the lock is still held.
 */
#include "import/run.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "sys/dir_lock.h"
#include "sys/file_io.h"
#include "data/master_files.h"
#include "data/record_codec.h"
#include "data/score_file.h"
#include "data/strict_league.h"
#include "data/change_log.h"
#include "data/setup_line.h"
#include "text/command_line.h"
#include "import/arguments.h"
#include "import/commit.h"
#include "import/csv_reader.h"
#include "import/rows.h"
#include "import/text_decode.h"

namespace importer {

namespace {

constexpr const char* kProgram = "fairlog-import";
constexpr std::size_t kMaxCsvBytes = std::size_t{64} << 20;

// Prints the message and hands back the failure status, so a caller can report and leave in one
// return statement.
int trouble(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
    return kExitTrouble;
}

// Lets go of the directory's lock however the run ends.
struct LockHold {
    // Set only once the lock has been got, so a run without --apply releases nothing.
    bool held = false;
    ~LockHold() {
        if (held) dir_lock_release();
    }
};

// The program's writers report a failure by errno.
bool with_errno(bool ok, int* err) {
    // EIO stands in when a writer fails but leaves errno at 0, since a 0 would read as no error.
    // Callers clear errno first, or an older failure's number would be reported.
    if (!ok && err) *err = errno ? errno : EIO;
    return ok;
}

// A score file with the new lines after what it holds; a last line without
// its line end gets one first, as an appended card always starts a line.
std::optional<std::string> grown(const std::string& path, const std::string& lines, std::string& error) {
    // A score file that does not exist yet counts as empty, so the result is just the new lines.
    // Only a failed read gives nullopt, with the reason in `error`.
    std::string bytes;
    if (file_io::exists(path)) {
        int e = 0;
        auto old = file_io::read_file(path, static_cast<std::size_t>(-1), &e);
        if (!old) {
            error = path + ": cannot be read: " + std::strerror(e);
            return std::nullopt;
        }
        bytes = std::move(*old);
        // For example, old bytes "A" and new lines "B\r\n" give "A\r\nB\r\n"; without this the two
        // cards would run together as "AB".
        if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
    }
    return bytes + lines;
}

// The change log of the league in `dir`, the set-up file found as the
// program finds it.
changelog::Places LogPlaces(const std::string& dir, const char* fairdefs) { return {dir, SetupPathFor(fairdefs)}; }

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string added_what(ImportTable t, int n) {
    // Indexed by the enum's value, so the order here must stay that of ImportTable. A count of 1
    // gives "1 card", 0 gives "0 cards".
    const char* kinds[] = {"player", "course", "card"};
    return std::to_string(n) + " " + kinds[static_cast<int>(t)] + (n == 1 ? "" : "s");
}

}  // namespace

int RunImport(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err) {
    const ParsedArgs parsed = ParseArgs(words);
    if (!parsed.error.empty()) {
        std::fprintf(err, "%s: %s\nTry '%s --help'.\n", kProgram, parsed.error.c_str(), kProgram);
        return kExitTrouble;
    }
    const ImportArgs& args = parsed.args;
    // Answered before the league is looked for, so both work where there is none.
    if (args.help || args.version) {
        const std::string text = args.help ? std::string(kUsage) : cli::VersionLine(kProgram);
        // Output is buffered, so a full disk may show only at the flush; both calls are checked.
        if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0)
            return trouble(err, std::string("standard output: ") + std::strerror(errno));
        return kExitOk;
    }

    strict::LeagueSource source;
    if (auto problem = strict::FindLeague(args.data_dir, fairdefs, source, strict::NewLeague::Allowed))
        return trouble(err, problem->file + ": " + problem->what);
    const std::string& dir = source.datadir;

    int e = 0;
    // One byte more than the limit is asked for, so that a file over it can be told from one of
    // exactly that size.
    const std::optional<std::string> raw = file_io::read_file(args.file, kMaxCsvBytes + 1, &e);
    if (!raw) return trouble(err, args.file + ": cannot be read: " + std::strerror(e));
    if (raw->size() > kMaxCsvBytes) return trouble(err, args.file + ": larger than any league's table");
    const DecodedText text = DecodeCsvBytes(*raw);
    const csv_in::Parsed csv = csv_in::Parse(text.utf8);

    // The lock before the league is read: what is checked is then what is written over.
    LockHold lock;
    if (args.apply) {
        const DirLock got = dir_lock_acquire(dir);
        if (got == DirLock::InUse)
            return trouble(err, dir + ": " + kDataInUseAtStart + "; nothing written (leave Fairlog first)");
        // Only InUse stops the run; the release at the end is owed only when the lock was really
        // got.
        lock.held = got == DirLock::Held;
        std::vector<std::string> notes;
        std::string error;
        // This has to come before the lists are read: finishing the earlier import can change the
        // very files the plan is checked against and built from.
        const bool finished = FinishCommit(dir, notes, error, LogPlaces(dir, fairdefs));
        for (const std::string& note : notes) std::fprintf(err, "%s: %s\n", kProgram, note.c_str());
        if (!finished) return trouble(err, error + " (an earlier import cut short could not be finished)");
    } else if (file_io::exists(dir + kImportRecordName)) {
        std::fprintf(err, "%s: %s%s: an earlier import was cut short; --apply finishes it first\n", kProgram,
                     dir.c_str(), kImportRecordName);
    }

    std::vector<member_rec> members;
    std::vector<course_rec> courses;
    // Scores passes both this test and the next, as a card is checked against players and courses
    // alike; the other two tables read only their own list.
    if (args.table != ImportTable::Courses) {
        if (auto problem = strict::ReadMembers(dir, members)) return trouble(err, problem->file + ": " + problem->what);
    }
    if (args.table != ImportTable::Members) {
        if (auto problem = strict::ReadCourses(dir, courses)) return trouble(err, problem->file + ": " + problem->what);
    }
    Plan plan;
    switch (args.table) {
    case ImportTable::Members: plan = PlanMembers(csv.records, members); break;
    case ImportTable::Courses: plan = PlanCourses(csv.records, courses); break;
    case ImportTable::Scores: plan = PlanScores(csv.records, members, courses); break;
    }
    for (const std::string& line : plan.report) std::fprintf(out, "%s\n", line.c_str());
    // Flushed so that the rows come before the closing message when both streams go to the same
    // place.
    std::fflush(out);
    // All or nothing: with 1 row refused and 9 good, "1 of 10 rows refused" is reported and the 9
    // are not written either.
    if (plan.refused > 0)
        return trouble(err, args.file + ": " + std::to_string(plan.refused) + " of " +
                                std::to_string(plan.refused + plan.added) + " rows refused; nothing written");
    if (!args.apply) {
        std::fprintf(err, "%s: %s would be added; nothing written without --apply\n", kProgram,
                     added_what(args.table, plan.added).c_str());
        return kExitOk;
    }
    // Reached when no row was refused and none added; leaving here keeps an empty import from
    // rewriting files.
    if (plan.added == 0) {
        std::fprintf(err, "%s: nothing to add\n", kProgram);
        return kExitOk;
    }

    // Each entry has a name within the data directory, the full new contents and a function that
    // writes them to a given path. The member and course writers hold `plan` by reference, so they
    // must be run before this function returns.
    std::vector<NewFile> files;
    if (args.table == ImportTable::Members)
        files.push_back({"FRLMEMBR.DAT", EncodeMemberFile(plan.members), [&](const std::string& path, int* e2) {
                             // Cleared so that with_errno sees only what this save sets.
                             errno = 0;
                             return with_errno(SaveMembers(path, plan.members), e2);
                         }});
    if (args.table == ImportTable::Courses)
        files.push_back({"FRLCORSE.DAT", EncodeCourseFile(plan.courses), [&](const std::string& path, int* e2) {
                             errno = 0;
                             return with_errno(SaveCourses(path, plan.courses), e2);
                         }});
    if (args.table == ImportTable::Scores) {
        // Each file's new lines in file order, the files in member-list order.
        std::map<std::pair<std::int32_t, bool>, std::string> lines;
        // The key is player and archive flag, so one player's active and archived cards gather
        // apart, each group in the order of its rows.
        for (const NewCard& card : plan.cards) lines[{card.clocknum, card.archived}] += card.line;
        for (const member_rec& m : members) {
            for (const bool archived : {false, true}) {
                const auto found = lines.find({m.clocknum, archived});
                if (found == lines.end()) continue;
                const std::string name = archived ? ArchiveFileName("", m.clocknum) : ScoreFileName("", m.clocknum);
                std::string error;
                auto bytes = grown(dir + name, found->second, error);
                if (!bytes) return trouble(err, error + "; nothing written");
                NewFile f{name, std::move(*bytes), {}};
                // The writer keeps its own copy of the bytes, because `f` is moved away and gone
                // by the time the writer runs.
                f.write = [bytes = f.bytes](const std::string& path, int* e2) {
                    return file_io::replace_file(path, bytes, e2);
                };
                files.push_back(std::move(f));
                lines.erase(found);   // a player twice on the list gets his cards once
            }
        }
    }
    std::string error;
    // The text passed along reads like "Imported 3 cards from may.csv", with the CSV's directories
    // left off.
    if (!CommitFiles(dir, files, error, LogPlaces(dir, fairdefs),
                     "Imported " + added_what(args.table, plan.added) + " from " + BaseName(args.file), changelog::stamp(cli::LocalNow())))
        return trouble(err, error);
    std::fprintf(err, "%s: %s added in %s\n", kProgram, added_what(args.table, plan.added).c_str(), dir.c_str());
    return kExitOk;
}

}  // namespace importer
