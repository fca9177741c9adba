/*
 * Turns the words of the command line into an ImportArgs or an error text, and holds the text for
 * --help. ParseArgs goes through the words once, left to right, and returns at the first one it
 * cannot take, so the error is about the earliest bad word. Words that are not options count by
 * position: the table first, then one file. What is missing altogether is noticed only after the
 * loop.
 */
#include "import/arguments.h"

#include "text/command_line.h"

namespace importer {

// A const at namespace scope would be private to this source file; the extern declaration in the
// header is what lets other files link to it.
const char* const kUsage =
    "fairlog-import - adds players, courses or score cards to a Fairlog league from CSV\n"
    "\n"
    "Usage: fairlog-import [--data DIR] members|courses|scores FILE.csv [--apply]\n"
    "\n"
    "Reads a table as fairlog-export writes it (or the same columns from a\n"
    "spreadsheet), checks every row as Fairlog's own forms do, and prints what each\n"
    "row would add or why it is refused, with its line number. Nothing is written\n"
    "without --apply; with it, the rows are added only when none was refused.\n"
    "\n"
    "  members   Player #, Last Name; First Name, League Member (yes/no), Average,\n"
    "            Points To Shoot For, Rounds Counted if given\n"
    "  courses   Course, Rating, Par 1 .. Par 9\n"
    "  scores    Player #, Course, Rating, Date (YYYY-MM-DD), Time (HH:MM:SS),\n"
    "            Hole 1 .. Hole 9, Par 1 .. Par 9; Archived (yes/no) if given\n"
    "\n"
    "The header row names the columns, in any order and any case; other columns\n"
    "are passed over. The file may be UTF-8 (with or without a byte-order mark) or\n"
    "Windows-1252, with commas or semicolons between fields.\n"
    "\n"
    "Options:\n"
    "  --data DIR   the league's data directory (default: the data path of the\n"
    "               set-up file FRLSETUP.DAT in $FAIRDEFS, else in the current\n"
    "               directory; without a set-up file, the current directory)\n"
    "  --apply      write the new records (refused while Fairlog uses the\n"
    "               directory)\n"
    "  --help       print this text\n"
    "  --version    print the version\n"
    "\n"
    "Environment:\n"
    "  FAIRDEFS     the directory of the set-up file FRLSETUP.DAT\n"
    "\n"
    "Files (in the data directory):\n"
    "  FRLMEMBR.DAT, FRLCORSE.DAT    the member and course lists\n"
    "  NNNN.DAT, NNNNB.DAT           a player's active and archived cards\n"
    "  FRLIMPRT.TMP                  an import under way; the next run finishes it\n"
    "\n"
    "Exit status: 0 when every row was taken (and written with --apply); 2 when a\n"
    "row was refused, a file is damaged or unreadable, the directory is in use,\n"
    "or the command line is wrong.\n"
    "\n"
    "See also: fairlog(1), fairlog-export(1).\n";

namespace {

// The match is exact, case included: "Members" gives nullopt, which ParseArgs reports as an
// unknown table.
std::optional<ImportTable> table_named(std::string_view word) {
    if (word == "members") return ImportTable::Members;
    if (word == "courses") return ImportTable::Courses;
    if (word == "scores") return ImportTable::Scores;
    return std::nullopt;
}

}  // namespace

ParsedArgs ParseArgs(const std::vector<std::string_view>& words) {
    ParsedArgs parsed;
    // Held apart from parsed.args, whose table starts out as Members: only an empty optional can
    // tell that no table was named.
    std::optional<ImportTable> table;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // Returns at once, so --help needs neither table nor file. An error in an earlier word
        // still comes first: "bogus --help" reports the unknown table.
        if (const cli::InfoOption info = cli::InfoOptionOf(word); info != cli::InfoOption::None) {
            (info == cli::InfoOption::Help ? parsed.args.help : parsed.args.version) = true;
            return parsed;
        }
        if (word == "--apply") {
            parsed.args.apply = true;
            continue;
        }
        // A true result means the word was --data, not that its value was good, so the error is
        // looked at before going on.
        if (cli::TakeValue(words, i, "--data", parsed.args.data_dir, parsed.error)) {
            if (!parsed.error.empty()) return parsed;
            continue;
        }
        // A lone "-" is not taken for an option; it falls through and counts as a table or file
        // name.
        if (word.size() > 1 && word.front() == '-') {
            parsed.error = "unknown option " + std::string(word);
            return parsed;
        }
        if (!table) {
            table = table_named(word);
            if (!table) {
                parsed.error = "unknown table " + std::string(word) + " (members, courses or scores)";
                return parsed;
            }
        } else if (!file) {
            file = std::string(word);
        } else {
            parsed.error = "one file at a time: " + std::string(word) + " follows " + *file;
            return parsed;
        }
    }
    if (!table) {
        parsed.error = "no table named (members, courses or scores)";
        return parsed;
    }
    if (!file) {
        parsed.error = "no CSV file named";
        return parsed;
    }
    parsed.args.table = *table;
    parsed.args.file = *file;
    return parsed;
}

}  // namespace importer
