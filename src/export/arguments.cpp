/*
 * Turns the words of the command line into one ExportArgs and holds the text --help prints.
 * ParseArgs goes through the words once, left to right, and tries each as an information option,
 * an option with a value, a flag and last a table name. The first fault ends the pass with its
 * message in ParsedArgs::error. The caller has to test that error before it uses args, because
 * args keeps whatever was taken before the fault.
 */
#include "export/arguments.h"

#include "text/command_line.h"

namespace exporter {

// The nine table names stand here and again in two messages in ParseArgs, so a table added or
// renamed has to be changed in all three places. RunExport writes this text out as it is, so the
// line end after the last sentence belongs to the string.
const char* const kUsage =
    "Usage: fairlog-export [--data DIR] members|courses|scores|teams|ranking|\n"
    "                      handicaps|schedule|results|skins [--out FILE] [--excel]\n"
    "\n"
    "Writes one table of the Fairlog league's records as CSV (RFC 4180, UTF-8,\n"
    "CR LF line ends, a header row first) to standard output, or to FILE.\n"
    "A name or course name beginning with = + - or @ is written after an\n"
    "apostrophe, so that a spreadsheet shows it as text rather than running it as\n"
    "a formula (fairlog-import reads it back without the apostrophe).\n"
    "\n"
    "  members   player number, first and last name, league member (yes/no),\n"
    "            average, points to shoot for, rounds counted\n"
    "  courses   course name, rating, the nine pars, par total\n"
    "  scores    every stored card, player by player in member-list order, the\n"
    "            archived cards before the active ones: player number, names,\n"
    "            course, rating, date, time, strokes and par of each hole,\n"
    "            totals, points (with the set-up file's points table), archived\n"
    "  teams     team number, player number, names, as the team file has them\n"
    "  ranking   the points ranking: name, player number, points, average,\n"
    "            league member\n"
    "  handicaps every card's part in its player's handicap index (league,\n"
    "            nine holes): strokes, handicap, net, adjusted gross, rating,\n"
    "            slope, differential, the index after it (none while off)\n"
    "  schedule  the season's nights: week, date, played or rained out or\n"
    "            cancelled, and each match's two teams (a bye, a rain-out)\n"
    "  results   each night played, a row per team player per match: his card's\n"
    "            points, points to shoot for, relative points, or the absence\n"
    "            and substitute, the team's total and the result\n"
    "  skins     each night played, a row per hole: lowest strokes, how many\n"
    "            had them, the skins won and by whom, what is carried on\n"
    "\n"
    "  --data DIR   the league's data directory (default: the data path of the\n"
    "               set-up file FRLSETUP.DAT in $FAIRDEFS, else in the current\n"
    "               directory; without a set-up file, the current directory)\n"
    "  --out FILE   write the table to FILE, replacing it only once it is whole\n"
    "  --excel      begin with a byte-order mark and a \"sep=,\" line, so that\n"
    "               Excel opens the file as UTF-8 with commas between fields\n"
    "  --help       print this text\n"
    "  --version    print the version\n"
    "\n"
    "Environment:\n"
    "  FAIRDEFS     the directory of the set-up file FRLSETUP.DAT\n"
    "\n"
    "Files (in the data directory):\n"
    "  FRLMEMBR.DAT, FRLCORSE.DAT    the member and course lists\n"
    "  NNNN.DAT, NNNNB.DAT           a player's active and archived cards\n"
    "  FRLTEAMS.DAT                  the teams\n"
    "  HCPRULES.DAT, HCPCOURS.DAT,   handicaps: the rules, the courses' slopes\n"
    "  HCPBASIS.DAT, NNNN.HCP        and stroke indexes, the turn-on's basis,\n"
    "                                a player's handicap record\n"
    "  SCHEDULE.DAT, ABSENCES.DAT,   the season's schedule, absences and\n"
    "  NIGHTSET.DAT, RESULTS.DAT     substitutes, nights' settings, kept results\n"
    "\n"
    "It only reads the league's files, so it may run while Fairlog is open.\n"
    "Exit status: 0 when the table was written; 2 for a damaged or unreadable\n"
    "file, a missing data directory, a bad command line or an output that\n"
    "could not be written (the message names the file and what is wrong).\n"
    "\n"
    "See also: fairlog(1), fairlog-import(1).\n";

ParsedArgs ParseArgs(const std::vector<std::string_view>& words) {
    ParsedArgs parsed;
    // Kept apart from parsed.args.table, which starts as Members and so could not show whether a
    // table was named at all.
    std::optional<TableKind> table;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // Tested first, and it ends the pass at once: "members --help" prints the usage, and so
        // does "--help" with no table, since the check for a missing table is never reached. Words
        // before it have already been judged, though, so "--bogus --help" still fails on --bogus.
        if (const cli::InfoOption info = cli::InfoOptionOf(word); info != cli::InfoOption::None) {
            (info == cli::InfoOption::Help ? parsed.args.help : parsed.args.version) = true;
            return parsed;
        }
        // The return value says whether the word was this option; a fault in its value comes back
        // separately, in parsed.error. Both have to be looked at: true with an error ends the
        // pass, true without one moves on to the next word. The whole list and the position are
        // handed over because the value may stand in the following word.
        if (cli::TakeValue(words, i, "--data", parsed.args.data_dir, parsed.error)) {
            if (!parsed.error.empty()) return parsed;
            continue;
        }
        if (word == "--excel") {
            parsed.args.excel = true;
            continue;
        }
        if (cli::TakeValue(words, i, "--out", parsed.args.out, parsed.error)) {
            if (!parsed.error.empty()) return parsed;
            continue;
        }
        // Must stay below the known options, because it refuses whatever still begins with a dash.
        // That includes "--excel=yes", as --excel is compared as a whole word. A lone "-" is too
        // short for this test and goes on to the table lookup.
        if (word.size() > 1 && word.front() == '-') {
            parsed.error = "unknown option " + std::string(word);
            return parsed;
        }
        const std::optional<TableKind> named = TableNamed(word);
        if (!named) {
            parsed.error = "unknown table " + std::string(word) + " (members, courses, scores, teams, ranking, handicaps, schedule, results or skins)";
            return parsed;
        }
        // Naming the same table twice is refused as well. For "courses scores" the message reads
        // "one table at a time: scores follows another".
        if (table) {
            parsed.error = "one table at a time: " + std::string(word) + " follows another";
            return parsed;
        }
        table = named;
    }
    // Reached when the words ran out without a fault, so an empty command line or one with only
    // options, such as "--excel", ends here.
    if (!table) {
        parsed.error = "no table named (members, courses, scores, teams, ranking, handicaps, schedule, results or skins)";
        return parsed;
    }
    parsed.args.table = *table;
    return parsed;
}

}  // namespace exporter
