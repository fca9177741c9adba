/*
 * Carries out one import, from the words of the command line to the exit code. The CSV file is
 * read, decoded and parsed, its rows are checked against the league's lists, and for cards the
 * outcome is then worked into the players' score files and averages. All of this is built up in
 * memory; the import's changes are handed over for writing only at the end, and only with --apply
 * and no refused row. The report goes to `out`, while progress, notes and the closing message go
 * to `err`.
 */
#include "import/run.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>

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
#include "import/apply.h"
#include "import/card_import.h"
#include "import/progress.h"
#include "import/csv_reader.h"
#include "import/rows.h"
#include "import/text_decode.h"

namespace importer {

namespace {

constexpr const char* kProgram = "fairlog-import";
// 64 * 2^20 = 67108864 bytes; a file of exactly this size is still accepted.
constexpr std::size_t kMaxCsvBytes = std::size_t{64} << 20;

// Prints the message and hands back the failing exit code, so that a caller can report and leave
// in one `return`.
int trouble(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
    return kExitTrouble;
}

// A report line as it is: every byte, a NUL too (Shown has already made
// any such byte of a field visible).
void put_line(std::FILE* out, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
}

// The change log of the league in `dir`, the set-up file found as the
// program finds it.
changelog::Places LogPlaces(const std::string& dir, const char* fairdefs) { return {dir, SetupPathFor(fairdefs)}; }

// "in/may.csv" gives "may.csv"; a path without a slash comes back whole, and one ending in a slash
// gives an empty string.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names are picked by the enum's numeric value, so `kinds` must stay in the order of
// ImportTable: Members, Courses, Scores. With Scores, 1 gives "1 card" and 0 gives "0 cards".
std::string added_what(ImportTable t, int n) {
    const char* kinds[] = {"player", "course", "card"};
    return std::to_string(n) + " " + kinds[static_cast<int>(t)] + (n == 1 ? "" : "s");
}

}  // namespace

// Gives kExitOk for help, a version line, a trial run without refusals, an import with nothing to
// add and a finished import; every other way out gives kExitTrouble.
int RunImport(const std::vector<std::string_view>& words, const char* fairdefs, std::FILE* out, std::FILE* err) {
    const ParsedArgs parsed = ParseArgs(words);
    if (!parsed.error.empty()) {
        std::fprintf(err, "%s: %s\nTry '%s --help'.\n", kProgram, parsed.error.c_str(), kProgram);
        return kExitTrouble;
    }
    const ImportArgs& args = parsed.args;
    if (args.help || args.version) {
        const std::string text = args.help ? std::string(kUsage) : cli::VersionLine(kProgram);
        // The flush is part of the test: fputs may only fill the buffer, and a full disk or closed
        // output would then show up only after success had been returned.
        if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0)
            return trouble(err, std::string("standard output: ") + std::strerror(errno));
        return kExitOk;
    }

    strict::LeagueSource source;
    if (auto problem = strict::FindLeague(args.data_dir, fairdefs, source, strict::NewLeague::Allowed))
        return trouble(err, problem->file + ": " + problem->what);
    const std::string& dir = source.datadir;

    int e = 0;
    // One byte more than the limit is asked for, so that a file that is too large can be told from
    // one that just fits.
    const std::optional<std::string> raw = file_io::read_file(args.file, kMaxCsvBytes + 1, &e);
    if (!raw) return trouble(err, args.file + ": cannot be read: " + std::strerror(e));
    if (raw->size() > kMaxCsvBytes) return trouble(err, args.file + ": larger than any league's table");
    const DecodedText text = DecodeCsvBytes(*raw);
    const csv_in::Parsed csv = csv_in::Parse(text.utf8);

    // The league opened through the change door before it is read (its lock
    // taken, what a crash left settled): what is checked is then what is
    // written over.
    std::unique_ptr<door::League> league;
    // A trial run skips this block, so it takes no lock here and `league` stays null; the code
    // that uses the pointer comes after the return for runs without --apply.
    if (args.apply) {
        door::Opening how = door::Opening::Ready;
        std::vector<std::string> notes;
        league = door::League::open(LogPlaces(dir, fairdefs), how, notes);
        // Printed before the outcome is looked at, so that the notes are seen even when the
        // opening fails.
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

    Progress progress(err);
    RowOptions options;
    // A file whose fields are not split by commas is taken to use the comma in its numbers: with
    // ';' as separator this is true, with ',' it is false.
    options.style.decimal_comma = csv.separator != ',';
    options.style.date_order = args.date_order;
    options.keep_pars = args.keep_pars;
    options.progress = [&](std::size_t done, std::size_t total) { progress.at("checking rows", done, total); };

    std::vector<member_rec> members;
    std::vector<course_rec> courses;
    // Cards need both lists, since each names a player and a course; the other two tables need
    // only their own. A list that is not needed is not read, so trouble in it cannot stop the
    // import.
    if (args.table != ImportTable::Courses) {
        if (auto problem = strict::ReadMembers(dir, members)) return trouble(err, problem->file + ": " + problem->what);
    }
    if (args.table != ImportTable::Members) {
        if (auto problem = strict::ReadCourses(dir, courses)) return trouble(err, problem->file + ": " + problem->what);
    }
    Plan plan;
    switch (args.table) {
    case ImportTable::Members: plan = PlanMembers(csv.records, members, options); break;
    case ImportTable::Courses: plan = PlanCourses(csv.records, courses, options); break;
    case ImportTable::Scores: plan = PlanScores(csv.records, members, courses, options); break;
    }
    ImportChange change;
    std::string updates;   // what the cards do to the players' records
    // Done even when some rows are already refused. Checking cards against the players' files can
    // refuse more, which is why `plan.refused` is not tested until afterwards.
    if (args.table == ImportTable::Scores && plan.added > 0) {
        CardOptions card_options;
        card_options.allow_duplicates = args.allow_duplicates;
        card_options.keep_records = args.keep_records;
        std::copy(std::begin(source.points_eq), std::end(source.points_eq), card_options.points_eq);
        card_options.num_keep_scores = source.num_keep_scores;
        std::size_t players_done = 0;
        // Fetches one player's active and archived score files for ApplyCards. An empty optional
        // means success; a text is the reason to give up, which comes back in `applied.problem`
        // and ends the import.
        const auto read = [&](std::int32_t clocknum, replay::PlayerState& state) -> std::optional<std::string> {
            progress.at("reading the players' cards", ++players_done, members.size());
            for (const auto& [name, bytes] : {std::pair{ScoreFileName(dir, clocknum), &state.active},
                                              std::pair{ArchiveFileName(dir, clocknum), &state.archive}}) {
                // A player need not have both files, or either; a missing one is no error and
                // leaves its part of the state as it was.
                if (!file_io::exists(name)) continue;
                int read_err = 0;
                auto read_bytes = file_io::read_file(name, kMaxScoreFileBytes + 1, &read_err);
                if (!read_bytes) return name + ": cannot be read: " + std::strerror(read_err);
                if (read_bytes->size() > kMaxScoreFileBytes) return name + ": larger than any score file";
                *bytes = std::move(*read_bytes);
            }
            return std::nullopt;
        };
        const CardsApplied applied = ApplyCards(plan, members, card_options, read);
        if (!applied.problem.empty()) return trouble(err, applied.problem + "; nothing written");
        change.score_files = applied.files;
        if (applied.players_updated > 0) {
            // Encodes the local `members`, which ApplyCards has brought up to date in place, and
            // not `plan.members`. When no player changed, `member_file` is left unset.
            change.member_file = EncodeMemberFile(members);
            updates = "updates the averages of " + std::to_string(applied.players_updated) + " player" +
                      (applied.players_updated == 1 ? "" : "s");
        }
    }
    // The report is printed in full before any decision, so refused rows are explained in trial
    // runs too. The flush puts it ahead of the closing message when both streams go to the same
    // place.
    for (const std::string& line : plan.report) put_line(out, line);
    std::fflush(out);
    // All or nothing: with 47 good rows and 3 refused the message says "3 of 50 rows refused" and
    // not even the 47 are written. A trial run fails in the same way, so its exit code tells
    // whether the rows would pass.
    if (plan.refused > 0)
        return trouble(err, args.file + ": " + std::to_string(plan.refused) + " of " +
                                std::to_string(plan.refused + plan.added) + " rows refused; nothing written");
    const std::string what = added_what(args.table, plan.added) + (updates.empty() ? "" : "; " + updates);
    if (!args.apply) {
        std::fprintf(err, "%s: %s would be added%s; nothing written without --apply\n", kProgram,
                     added_what(args.table, plan.added).c_str(), updates.empty() ? "" : ("; " + updates).c_str());
        return kExitOk;
    }
    // Reached when no row was refused and none added. Leaving here keeps an import without content
    // from being planned and committed.
    if (plan.added == 0) {
        std::fprintf(err, "%s: nothing to add\n", kProgram);
        return kExitOk;
    }
    // For these two tables the whole list is encoded, old records and new together. For cards
    // `change` was already filled in above.
    if (args.table == ImportTable::Members) change.member_file = EncodeMemberFile(plan.members);
    if (args.table == ImportTable::Courses) change.course_file = EncodeCourseFile(plan.courses);

    progress.step("writing the files");
    const changelog::Places places = LogPlaces(dir, fairdefs);
    door::Plan door_plan;
    std::string error;
    // The description names the file without its directories, as in "Imported 12 cards from
    // may.csv". The plan must succeed before CommitImport is given it, and either step explains a
    // failure through `error`.
    if (!PlanImport(places, "Imported " + added_what(args.table, plan.added) + " from " + BaseName(args.file), change,
                    door_plan, error))
        return trouble(err, error);
    if (!CommitImport(*league, door_plan, changelog::stamp(cli::LocalNow()), error)) return trouble(err, error);
    std::fprintf(err, "%s: %s added in %s\n", kProgram, what.c_str(), dir.c_str());
    return kExitOk;
}

}  // namespace importer
