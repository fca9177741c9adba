/*
 * Turns the words of the publish command line into a data directory and an OUTDIR, or into a
 * message saying what is wrong. ParseArgs goes through the words once, taking options until a "--"
 * and keeping the one word left over as OUTDIR. It checks only the form of the words and looks at
 * no directory.
 */
#include "publish/arguments.h"

#include "text/command_line.h"

namespace publish {

// Also the first line of kHelp, so the two must be changed together.
const char* const kUsageLine = "Usage: fairlog-publish [--data DIR] OUTDIR\n";

const char* const kHelp =
    "Usage: fairlog-publish [--data DIR] OUTDIR\n"
    "\n"
    "Writes the Fairlog league's standings as a static web site into OUTDIR:\n"
    "index.html with the points, average and course rankings, the teams'\n"
    "latest totals and a search box for players, one page per player\n"
    "(players/<player #>.html: the player's cards and a chart of them), one\n"
    "per course (courses/<n>.html) and the latest pairings (pairings.html).\n"
    "Long tables go on over pages of 500 rows (rankings/, courses/<n>-2.html).\n"
    "The pages share site.css and site.js and need nothing from the network;\n"
    "their tables sort by a click on a column.\n"
    "\n"
    "OUTDIR is created, or replaced whole once the new site is complete: the\n"
    "site is built beside it and swapped in, so a reader never sees half of\n"
    "it. An existing OUTDIR is replaced only when it is empty or a site this\n"
    "command wrote (it holds .fairlog-publish).\n"
    "\n"
    "  --data DIR   the league's data directory (default: the data path of the\n"
    "               set-up file FRLSETUP.DAT in $FAIRDEFS, else in the current\n"
    "               directory; without a set-up file, the current directory);\n"
    "               it must hold FRLMEMBR.DAT or FRLSETUP.DAT\n"
    "  --help       print this text\n"
    "  --version    print the version\n"
    "\n"
    "It only reads the league's files, so it may run while Fairlog is open.\n"
    "A run that was killed leaves .OUTDIR.new-XXXXXX beside OUTDIR; the next\n"
    "run into OUTDIR removes it.\n"
    "Exit status: 0 when the site was written; 2 for a damaged or unreadable\n"
    "file, a missing data directory, a bad command line or a site that could\n"
    "not be written (the message names the file and what is wrong; OUTDIR is\n"
    "then as it was).\n";

// The first fault ends the parse with `error` set, and `args` may then be half filled.
ParsedArgs ParseArgs(const std::vector<std::string_view>& words) {
    ParsedArgs parsed;
    std::optional<std::string> outdir;
    bool options_ended = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (!options_ended) {
            // Returns with OUTDIR still unset, so a caller has to look at `help` and `version`
            // before using it.
            if (const cli::InfoOption info = cli::InfoOptionOf(word); info != cli::InfoOption::None) {
                (info == cli::InfoOption::Help ? parsed.args.help : parsed.args.version) = true;
                return parsed;
            }
            // Lets OUTDIR begin with a dash: after "--", "-site" is a directory name, and so is a
            // second "--".
            if (word == "--") {
                options_ended = true;
                continue;
            }
            // True with an error set means --data was there but its value was not usable.
            if (cli::TakeValue(words, i, "--data", parsed.args.data_dir, parsed.error)) {
                if (!parsed.error.empty()) return parsed;
                continue;
            }
            // A lone "-" is not an option and goes on to be taken as OUTDIR.
            if (word.size() > 1 && word.front() == '-') {
                parsed.error = "unknown option " + std::string(word);
                return parsed;
            }
        }
        if (word.empty()) {
            parsed.error = "OUTDIR is empty";
            return parsed;
        }
        // "site old" gives "one OUTDIR at a time: old follows site".
        if (outdir) {
            parsed.error = "one OUTDIR at a time: " + std::string(word) + " follows " + *outdir;
            return parsed;
        }
        outdir = std::string(word);
    }
    // Reached with no words at all, and also when only options or a closing "--" were given.
    if (!outdir) {
        parsed.error = "no OUTDIR named";
        return parsed;
    }
    parsed.args.outdir = *outdir;
    return parsed;
}

}  // namespace publish
