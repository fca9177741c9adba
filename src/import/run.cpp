#include "import/run.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "data/file_names.h"
#include "sys/dir_lock.h"
#include "sys/file_io.h"
#include "data/master_files.h"
#include "data/record_codec.h"
#include "data/score_file.h"
#include "data/strict_league.h"
#include "data/change_door.h"
#include "data/change_log.h"
#include "data/setup_line.h"
#include "text/command_line.h"
#include "import/arguments.h"
#include "import/csv_reader.h"
#include "import/rows.h"
#include "import/text_decode.h"

namespace importer {

namespace {

constexpr const char* kProgram = "fairlog-import";
constexpr std::size_t kMaxCsvBytes = std::size_t{64} << 20;

int trouble(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
    return kExitTrouble;
}

// The change log of the league in `dir`, the set-up file found as the
// program finds it.
changelog::Places LogPlaces(const std::string& dir, const char* fairdefs) { return {dir, SetupPathFor(fairdefs)}; }

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string added_what(ImportTable t, int n) {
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
    if (args.help || args.version) {
        const std::string text = args.help ? std::string(kUsage) : cli::VersionLine(kProgram);
        if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0)
            return trouble(err, std::string("standard output: ") + std::strerror(errno));
        return kExitOk;
    }

    strict::LeagueSource source;
    if (auto problem = strict::FindLeague(args.data_dir, fairdefs, source, strict::NewLeague::Allowed))
        return trouble(err, problem->file + ": " + problem->what);
    const std::string& dir = source.datadir;

    int e = 0;
    const std::optional<std::string> raw = file_io::read_file(args.file, kMaxCsvBytes + 1, &e);
    if (!raw) return trouble(err, args.file + ": cannot be read: " + std::strerror(e));
    if (raw->size() > kMaxCsvBytes) return trouble(err, args.file + ": larger than any league's table");
    const DecodedText text = DecodeCsvBytes(*raw);
    const csv_in::Parsed csv = csv_in::Parse(text.utf8);

    // The league opened through the change door before it is read (its lock
    // taken, what a crash left settled): what is checked is then what is
    // written over.
    std::unique_ptr<door::League> league;
    if (args.apply) {
        door::Opening how = door::Opening::Ready;
        std::vector<std::string> notes;
        league = door::League::open(LogPlaces(dir, fairdefs), how, notes);
        for (const std::string& note : notes) std::fprintf(err, "%s: %s\n", kProgram, note.c_str());
        switch (how) {
        case door::Opening::Ready: break;
        case door::Opening::InUse:
            return trouble(err, dir + ": " + kDataInUseAtStart + "; nothing written (leave Fairlog first)");
        case door::Opening::LogIsLink: return trouble(err, dir + "FRLLOG: is a symbolic link; nothing written");
        case door::Opening::NoLock:
        case door::Opening::NoDirectory: return trouble(err, dir + ": cannot be locked; nothing written");
        case door::Opening::Unrecovered:
            return trouble(err, dir + ": what a crash left could not be finished; nothing written");
        }
    }

    std::vector<member_rec> members;
    std::vector<course_rec> courses;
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
    std::fflush(out);
    if (plan.refused > 0)
        return trouble(err, args.file + ": " + std::to_string(plan.refused) + " of " +
                                std::to_string(plan.refused + plan.added) + " rows refused; nothing written");
    if (!args.apply) {
        std::fprintf(err, "%s: %s would be added; nothing written without --apply\n", kProgram,
                     added_what(args.table, plan.added).c_str());
        return kExitOk;
    }
    if (plan.added == 0) {
        std::fprintf(err, "%s: nothing to add\n", kProgram);
        return kExitOk;
    }

    // One change of the league's log: Undo takes the whole import back.
    door::Plan change("Imported " + added_what(args.table, plan.added) + " from " + BaseName(args.file));
    const door::Places places = league->places();
    bool planned = true;
    if (args.table == ImportTable::Members)
        planned = door::replace_whole(change, places, kMemberFileName, EncodeMemberFile(plan.members));
    if (args.table == ImportTable::Courses)
        planned = door::replace_whole(change, places, kCourseFileName, EncodeCourseFile(plan.courses));
    if (args.table == ImportTable::Scores) {
        // Each file's new lines in file order, the files in member-list order.
        std::map<std::pair<std::int32_t, bool>, std::string> lines;
        for (const NewCard& card : plan.cards) lines[{card.clocknum, card.archived}] += card.line;
        for (const member_rec& m : members) {
            for (const bool archived : {false, true}) {
                const auto found = lines.find({m.clocknum, archived});
                if (found == lines.end()) continue;
                const std::string name = archived ? ArchiveFileName("", m.clocknum) : ScoreFileName("", m.clocknum);
                int e2 = 0;
                const auto end = file_io::file_end(dir + name, &e2);
                if (!end) return trouble(err, dir + name + ": cannot be read: " + std::strerror(e2) + "; nothing written");
                planned = planned && door::append(change, places, name, ScoreLineAppend(end->last, found->second));
                lines.erase(found);   // a player twice on the list gets his cards once
            }
        }
    }
    if (!planned) return trouble(err, dir + ": a file to change cannot be read; nothing written");
    const door::Result r = league->commit(change, changelog::stamp(cli::LocalNow()));
    if (!r.made()) {
        const std::string why = r.err ? std::strerror(r.err) : "cannot be written";
        const std::string what = r.file.empty() ? places.log_dir() : dir + r.file;
        return trouble(err, what + ": " + why + (r.outcome == door::Outcome::Broken ? "; finished at the next opening"
                                                                                    : "; nothing written"));
    }
    std::fprintf(err, "%s: %s added in %s\n", kProgram, added_what(args.table, plan.added).c_str(), dir.c_str());
    return kExitOk;
}

}  // namespace importer
