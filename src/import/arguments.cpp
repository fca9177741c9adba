/*
 * Turns the words of the command line into an ImportArgs or into one error sentence, in a single
 * pass from left to right. A word is tried as an information option, then as a flag, then as an
 * option with a value; what is left over is taken first as the table and then as the file. The
 * first error ends the pass, so ParsedArgs::error has to be looked at before args is used. That
 * both the table and the file came is checked after the loop, because options may stand before,
 * between and after them.
 */
#include "import/arguments.h"

#include "text/command_line.h"

namespace importer {

// The extern declaration in arguments.h gives this const pointer external linkage; without that
// header included here, other files could not link to it. Nothing ties the text to ParseArgs, so
// an option added or changed there has to be changed here as well.
const char* const kUsage =
    "fairlog-import - adds players, courses or score cards to a Fairlog league from CSV\n"
    "\n"
    "Usage: fairlog-import [--data DIR] members|courses|scores FILE.csv [--apply]\n"
    "                      [--date-order=mdy|dmy] [--allow-duplicates] [--keep-pars]\n"
    "                      [--keep-records]\n"
    "\n"
    "Reads a table as fairlog-export writes it (or the same columns from a\n"
    "spreadsheet), checks every row as Fairlog's own forms do, and prints what each\n"
    "row would add or why it is refused, with its line number. Nothing is written\n"
    "without --apply; with it, the rows are added only when none was refused.\n"
    "\n"
    "  members   Player #, Last Name; First Name, League Member (yes/no), Average,\n"
    "            Points To Shoot For, Rounds Counted if given\n"
    "  courses   Course, Rating, Par 1 .. Par 9\n"
    "  scores    Player #, Course, Date, Time, Hole 1 .. Hole 9; Rating and\n"
    "            Par 1 .. Par 9 (the course's), League Card (yes/no, default\n"
    "            yes) and Archived (with --keep-records) if given\n"
    "\n"
    "Cards are entered as Fairlog's score entry enters them, in date order after\n"
    "the player's cards on file: each updates the player's average, rounds and\n"
    "points to shoot for, and the oldest cards move to the archive file. A card\n"
    "already on file (same player, date and time, strokes and course), or older\n"
    "than the player's newest card on file, is refused.\n"
    "\n"
    "The header row names the columns, in any order and any case; other columns\n"
    "are passed over. The file may be UTF-8 (with or without a byte-order mark),\n"
    "UTF-16 with its byte-order mark, or Windows-1252, with commas, semicolons or\n"
    "tabs between fields (or as a first line \"sep=;\" says). Dates may be written\n"
    "2026-06-17, 6/17/2026, 17/6/2026, 6/17/26 or 17.06.2026, times 17:00,\n"
    "17:00:00 or 5:00:00 PM, yes/no as TRUE/FALSE or 1/0; with semicolons or tabs\n"
    "between fields, numbers may have a decimal comma.\n"
    "\n"
    "Options:\n"
    "  --data DIR          the league's data directory (default: the data path of\n"
    "                      the set-up file FRLSETUP.DAT in $FAIRDEFS, else in the\n"
    "                      current directory; without a set-up file, the current\n"
    "                      directory)\n"
    "  --apply             write the new records (refused while Fairlog uses the\n"
    "                      directory)\n"
    "  --date-order=mdy|dmy  how to read a date such as 3/4/2026 (month first or\n"
    "                      day first); without it such a date is refused\n"
    "  --allow-duplicates  add a card even when the same card is on file\n"
    "  --keep-pars         keep a card's own rating and pars where they differ\n"
    "                      from its course's (the course has changed since)\n"
    "  --keep-records      for a league moved whole: the players' records already\n"
    "                      count these cards; each goes to the file its Archived\n"
    "                      column names and no record changes\n"
    "  --help              print this text\n"
    "  --version           print the version\n"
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

// The match is exact and in lower case: "Scores" or "score" gives nullopt, which ParseArgs reports
// as an unknown table.
std::optional<ImportTable> table_named(std::string_view word) {
    if (word == "members") return ImportTable::Members;
    if (word == "courses") return ImportTable::Courses;
    if (word == "scores") return ImportTable::Scores;
    return std::nullopt;
}

}  // namespace

ParsedArgs ParseArgs(const std::vector<std::string_view>& words) {
    ParsedArgs parsed;
    // Held as optionals because ImportArgs::table starts out as Members, which could not be told
    // from a table the user really named.
    std::optional<ImportTable> table;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // Tested first, so --help and --version need neither table nor file, and nothing after
        // them is looked at. An error in an earlier word still wins: "bogus --help" reports the
        // unknown table.
        if (const cli::InfoOption info = cli::InfoOptionOf(word); info != cli::InfoOption::None) {
            (info == cli::InfoOption::Help ? parsed.args.help : parsed.args.version) = true;
            return parsed;
        }
        // The chain below sets keep_records as its last resort, without testing for the word. A
        // flag added to this condition therefore needs an arm of its own there, or it would switch
        // on keep_records.
        if (word == "--apply" || word == "--allow-duplicates" || word == "--keep-pars" || word == "--keep-records") {
            (word == "--apply"              ? parsed.args.apply
             : word == "--allow-duplicates" ? parsed.args.allow_duplicates
             : word == "--keep-pars"        ? parsed.args.keep_pars
                                            : parsed.args.keep_records) = true;
            continue;
        }
        // A true result means the word was this option, even if its value was bad, so the error is
        // checked before *order is read. The call gets the whole list and the index because the
        // value may be the next word.
        if (std::optional<std::string> order; cli::TakeValue(words, i, "--date-order", order, parsed.error)) {
            if (!parsed.error.empty()) return parsed;
            if (*order == "mdy") {
                parsed.args.date_order = DateOrder::MonthFirst;
            } else if (*order == "dmy") {
                parsed.args.date_order = DateOrder::DayFirst;
            } else {
                parsed.error = "--date-order takes mdy or dmy, not " + *order;
                return parsed;
            }
            continue;
        }
        if (cli::TakeValue(words, i, "--data", parsed.args.data_dir, parsed.error)) {
            if (!parsed.error.empty()) return parsed;
            continue;
        }
        // Has to come after all the known options, since it refuses whatever else begins with a
        // hyphen. A lone "-" is let through and is taken as a table or file name.
        if (word.size() > 1 && word.front() == '-') {
            parsed.error = "unknown option " + std::string(word);
            return parsed;
        }
        // The order of the plain words decides their meaning. With "scores a.csv b.csv" the first
        // sets the table, the second the file, and the third ends in "one file at a time: b.csv
        // follows a.csv".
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
    // Set only here, at the successful end. After an error or --help, args.table is still Members
    // and args.file is empty, whatever the user typed.
    parsed.args.table = *table;
    parsed.args.file = *file;
    return parsed;
}

}  // namespace importer
