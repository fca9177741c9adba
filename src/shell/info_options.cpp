/*
 * Holds the usage text and answers the options that only inform. AnswerInfoOptions walks the
 * arguments, has InfoOptionOf classify each, and stops at the first one it can answer or must
 * refuse. Its result steers the caller: -1 means go on and start, while 0 and 2 are exit statuses.
 */
#include "shell/info_options.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "fairlog_version.h"
#include "text/command_line.h"

namespace cli {

// Each line carries its own newline because fputs adds none. The status given here for an unknown
// option has to agree with the 2 returned below.
const char* const kFairlogUsage =
    "fairlog - a golf league's players, courses, score cards, teams and reports\n"
    "\n"
    "Usage: fairlog [--help | -h | --version]\n"
    "\n"
    "Fairlog runs full screen in the terminal and is driven from its menus; it keeps\n"
    "its files in the data directory named by the set-up file (the current\n"
    "directory until one is saved). One copy at a time may use a data directory.\n"
    "\n"
    "Options:\n"
    "  --help, -h   print this text\n"
    "  --version    print the version\n"
    "\n"
    "Environment:\n"
    "  FAIRDEFS     the directory of the set-up file FRLSETUP.DAT (default: the\n"
    "               current directory)\n"
    "  FAIRPRN      where reports are printed: a file or device, or \"|command\"\n"
    "               to give each report to a command (default: FAIRLOG.PRN in\n"
    "               the data directory); \"pdf:DIR\" a PDF file in DIR for each\n"
    "               report, a path ending in .pdf that file, \"|pdf:command\" the\n"
    "               PDF handed to the command\n"
    "  FAIRPAPER    the paper of PDF reports: a4 or letter (default: the first\n"
    "               word of /etc/papersize, else a4)\n"
    "  TERM         the terminal type; LANG, LC_ALL: a UTF-8 locale shows the PC's\n"
    "               line drawing and letters, any other plain ASCII\n"
    "  SHELL        the shell the DOS Shell menu entry starts\n"
    "\n"
    "Files:\n"
    "  FRLSETUP.DAT                  the set-up file (in $FAIRDEFS)\n"
    "  FRLMEMBR.DAT, FRLCORSE.DAT    the member and course lists\n"
    "  NNNN.DAT, NNNNB.DAT           player NNNN's active and archived cards\n"
    "  FRLTEAMS.DAT                  the teams\n"
    "  FAIRLOG.HLP                   the help texts\n"
    "  FAIRLOG.PRN                   printed reports, when FAIRPRN is not set\n"
    "  FRLBACK.TMP                   an archive step under way\n"
    "\n"
    "Companion commands:\n"
    "  fairlog-export   writes the league's records as CSV\n"
    "  fairlog-import   adds players, courses or cards from CSV\n"
    "  fairlog-publish  writes the league's standings as a static web site\n"
    "  fairlog-log      lists, shows and undoes the league's changes\n"
    "\n"
    "\n"
    "Exit status: 0 when the program is left from its menus (or by Ctrl-C); 1\n"
    "when it cannot start (another copy uses the data directory, the directory\n"
    "cannot be locked or its path is too long, a terminal it cannot drive); 2 for\n"
    "an unknown option.\n"
    "\n"
    "See also: fairlog-export(1), fairlog-import(1), fairlog-publish(1), fairlog-log(1).\n";

// Ends in a newline because the error message puts its "Try" line straight after it. The full text
// above repeats this line, so the two change together.
const char* const kFairlogUsageLine = "Usage: fairlog [--help | -h | --version]\n";

// The first option met decides: "--help --bogus" prints the usage and returns 0, while "--bogus
// --help" is refused with 2.
int AnswerInfoOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    for (int i = 1; i < argc; ++i) {
        // A string_view must not be built from a null pointer, so a null argument becomes an empty
        // word.
        const std::string_view word = argv[i] ? argv[i] : "";
        // "--" ends the options; a word that is no option is passed over.
        if (word == "--") break;
        const char* text = nullptr;
        switch (InfoOptionOf(word)) {
        case InfoOption::Help: text = kFairlogUsage; break;
        case InfoOption::Version: text = "fairlog " FAIRLOG_VERSION "\n"; break;
        case InfoOption::None:
            // An empty word, a lone "-" and a plain word such as "scores" are passed over;
            // continue here moves on the for loop, not the switch. "-x" has two characters and is
            // refused.
            if (word.size() < 2 || word[0] != '-') continue;
            std::fprintf(err, "fairlog: unknown option %.*s\n%sTry 'fairlog --help'.\n",
                         static_cast<int>(word.size()), word.data(), kFairlogUsageLine);
            return 2;
        }
        // fputs may only fill the buffer, so a full disk can show up first at the flush; both are
        // checked before success is returned.
        if (std::fputs(text, out) < 0 || std::fflush(out) != 0) {
            std::fprintf(err, "fairlog: standard output: %s\n", std::strerror(errno));
            return 2;
        }
        return 0;
    }
    return -1;
}

}  // namespace cli
