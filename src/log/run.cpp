/*
 * Reads the command words, finds the league and lists, shows or undoes changes, giving exit status
 * 0 or 2. The words become an Args first, so a bad command line, --help and --version are dealt
 * with before a league file is looked for. Undo then branches off before the log is read, because
 * it must read the log with the league's lock held; list and show read it without opening the
 * league. Results go to `out`, while troubles and the notes from opening the league go to `err`.
 */
#include "log/run.h"

#include "text/command_line.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "data/change_door.h"
#include "data/change_log.h"
#include "text/cp437.h"
#include "data/setup_line.h"
#include "sys/file_io.h"

namespace logcmd {

namespace {

constexpr const char* kProgram = "fairlog-log";

// The verbs and options described here are matched by hand in parse, so a change to one needs the
// same change in the other.
constexpr const char* kUsage =
    "Usage: fairlog-log [--data DIR] list|show N|undo [N]\n"
    "\n"
    "The Fairlog league's change log: every change to the league's files, kept\n"
    "with what it changed so that it can be taken back.\n"
    "\n"
    "  list      every change kept, oldest first: number, time, state (done,\n"
    "            undone, pending), description\n"
    "  show N    what change N touched, file by file\n"
    "  undo      takes back the latest change not yet undone, as Options, Undo\n"
    "            does in the program\n"
    "  undo N    takes back change N when it is the newest change in effect; N\n"
    "            may be an undo, whose change then comes back\n"
    "\n"
    "  --data DIR   the league's data directory (default: the data path of the\n"
    "               set-up file FRLSETUP.DAT in $FAIRDEFS, else in the current\n"
    "               directory; without a set-up file, the current directory)\n"
    "  --help       print this text\n"
    "  --version    print the version\n"
    "\n"
    "Undo refuses while Fairlog has the data directory open.\n"
    "Exit status: 0 when done; 2 for a bad command line, a missing data\n"
    "directory, a damaged log, nothing to undo or an undo that could not be made.\n";

// What parse fills in. An empty `data` leaves the directory to the set-up file, and an empty
// `number` with undo means the latest change.
struct Args {
    bool help = false;
    bool version = false;
    std::optional<std::string> data;
    std::string verb;
    std::optional<std::uint32_t> number;
};

// The whole word must be a number from 1 to 4294967295. from_chars stops at the first character it
// cannot use, so "12x" yields 12 with `end` short of the word's end and is refused; "-1", "+5" and
// a number too large fail as well.
std::optional<std::uint32_t> number_in(std::string_view s) {
    std::uint32_t n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || n == 0) return std::nullopt;
    return n;
}

// Returns an empty string when the words are good, else the message to print. Words are judged
// from left to right and the first fault ends the parse, so "bogus --help" is an error while
// "--help bogus" prints the help.
std::string parse(const std::vector<std::string_view>& words, Args& a) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view w = words[i];
        // Leaving here skips the checks after the loop, so "show --help" is not blamed for its
        // missing number.
        if (const cli::InfoOption info = cli::InfoOptionOf(w); info != cli::InfoOption::None) {
            (info == cli::InfoOption::Help ? a.help : a.version) = true;
            return {};
        }
        std::string error;
        // True means the word was --data, even when its value was no good, so `error` has to be
        // looked at before going on to the next word.
        if (cli::TakeValue(words, i, "--data", a.data, error)) {
            if (!error.empty()) return error;
            continue;
        }
        // This comes before the number test, so "undo -3" is reported as an unknown option. A lone
        // "-" passes and is judged as a command or number.
        if (w.size() > 1 && w.front() == '-') return "unknown option " + std::string(w);
        if (a.verb.empty()) {
            if (w != "list" && w != "show" && w != "undo") return "unknown command " + std::string(w) + " (list, show or undo)";
            a.verb = std::string(w);
            continue;
        }
        // A word gets here once the verb is known. "list 5" and the 4 of "show 3 4" fail this test
        // and are reported as unexpected.
        if ((a.verb == "show" || a.verb == "undo") && !a.number) {
            a.number = number_in(w);
            if (!a.number) return "not a change number: " + std::string(w);
            continue;
        }
        return "unexpected " + std::string(w);
    }
    // These wait for the end of the words because options and the number may follow the verb. Undo
    // without a number is complete as it stands.
    if (a.verb.empty()) return "no command named (list, show or undo)";
    if (a.verb == "show" && !a.number) return "show needs a change number";
    return {};
}

// Hands back the exit status so that a caller can report and leave in one return.
int trouble(std::FILE* err, const std::string& message) {
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
    return kExitTrouble;
}

// Both "data" and "data/" come out as "data/".
std::string with_slash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// The league's places, found as the program finds them.
std::optional<std::string> find_league(const Args& a, const char* fairdefs, changelog::Places& places) {
    // The set-up file is looked for even when --data is given, since `places` carries its path
    // too. One that exists but cannot be read therefore ends the command in either case.
    places.setup = SetupPathFor(fairdefs);
    SetupValues values;
    if (file_io::exists(places.setup)) {
        int e = 0;
        const auto text = file_io::read_file(places.setup, 4096, &e);
        if (!text) return places.setup + ": cannot be read: " + std::strerror(e);
        values = ParseSetupLine(*text, SetupValues{});
    }
    places.dir = with_slash(a.data ? *a.data : values.datafilepath);
    // With an error code the call does not throw, and the outcome is read from the type alone.
    // Links are followed, so a link to a directory will do; a path whose status cannot be had
    // falls into the second test.
    std::error_code ec;
    const auto st = std::filesystem::status(places.dir, ec);
    if (st.type() == std::filesystem::file_type::not_found) return places.dir + ": no such data directory";
    if (st.type() != std::filesystem::file_type::directory) return places.dir + ": is not a directory";
    return std::nullopt;
}

// The order of the tests matters: an unreadable entry is called damaged whatever its other flags
// say, and `undone` counts only for a change that was done.
const char* state_of(const changelog::Listed& l) {
    if (!l.readable) return "damaged";
    if (!l.done) return "pending";
    return l.undone ? "undone" : "done";
}

// Descriptions name players as the league's files hold names, in code page
// 437; the terminal reads UTF-8, as every other command writes it.
std::string shown(const std::string& description) { return text::cp437_to_utf8(description); }

void list(std::FILE* out, const std::vector<changelog::Listed>& entries) {
    for (const changelog::Listed& l : entries)
        std::fprintf(out, "%8u  %-19s  %-7s  %s\n", static_cast<unsigned>(l.number), l.when.c_str(), state_of(l),
                     shown(l.description).c_str());
}

// Needs both views of one change: the entry holds the images and what it undoes, the listing holds
// its state.
void show(std::FILE* out, const changelog::Entry& e, const changelog::Listed& l) {
    std::fprintf(out, "change %u, %s, %s\n%s\n", static_cast<unsigned>(e.number), e.when.c_str(), state_of(l),
                 shown(e.description).c_str());
    if (e.undoes != 0) std::fprintf(out, "takes back change %u\n", static_cast<unsigned>(e.undoes));
    for (const changelog::Image& im : e.images) {
        const auto size = static_cast<unsigned long long>(im.size);
        // There is no default, so a new kind of image prints nothing until it gets a case here.
        switch (im.kind) {
        case changelog::ImageKind::Absent:
            std::fprintf(out, "  %-14s was not there\n", im.name.c_str());
            break;
        case changelog::ImageKind::Whole:
            std::fprintf(out, "  %-14s kept whole, %llu bytes\n", im.name.c_str(), size);
            break;
        case changelog::ImageKind::Grown:
            std::fprintf(out, "  %-14s appended to after its %llu bytes\n", im.name.c_str(), size);
            break;
        // Here `bytes` are the ones the change put in; for the spliced and patched kinds they are
        // the old ones it kept.
        case changelog::ImageKind::Inserted:
            std::fprintf(out, "  %-14s %zu bytes put in at %llu, of %llu\n", im.name.c_str(), im.bytes.size(),
                         static_cast<unsigned long long>(im.offset), size);
            break;
        // Two lengths are at play: `bytes` is the old stretch and `length` the new one. With 10
        // bytes kept, offset 200, length 25 and size 1000 the line reads "10 bytes at 200 kept, 25
        // put in their place, of 1000".
        case changelog::ImageKind::Spliced:
            std::fprintf(out, "  %-14s %zu bytes at %llu kept, %llu put in their place, of %llu\n", im.name.c_str(),
                         im.bytes.size(), static_cast<unsigned long long>(im.offset),
                         static_cast<unsigned long long>(im.length), size);
            break;
        case changelog::ImageKind::Patch:
            std::fprintf(out, "  %-14s %zu bytes at %llu kept, of %llu\n", im.name.c_str(), im.bytes.size(),
                         static_cast<unsigned long long>(im.offset), size);
            break;
        }
    }
}

// The league opened through the change door (its lock held for the whole
// undo, so the program cannot start in the middle of it, and what a crash
// left settled first), then the change taken back through it.
int run_undo(const changelog::Places& places, const Args& a, const std::string& now, std::FILE* out,
             std::FILE* err) {
    door::Opening how = door::Opening::Ready;
    std::vector<std::string> notes;
    const auto league = door::League::open(places, how, notes);
    // Printed before `how` is judged, so the notes are seen even when the opening fails.
    for (const std::string& note : notes) std::fprintf(err, "%s: %s\n", kProgram, note.c_str());
    // Every outcome but Ready returns, so `league` is used further down only after a successful
    // opening.
    switch (how) {
    case door::Opening::Ready: break;
    case door::Opening::InUse: return trouble(err, places.dir + ": in use by Fairlog; undo there, or close it first");
    case door::Opening::LogIsLink: return trouble(err, places.log_dir() + ": is a symbolic link; nothing changed");
    case door::Opening::NoLock:
    case door::Opening::NoDirectory: return trouble(err, places.dir + ": cannot be locked; nothing changed");
    case door::Opening::Unrecovered: return trouble(err, "an interrupted change could not be finished; nothing changed");
    }
    // Listed after the opening, because settling an interrupted change can alter what the log
    // says.
    const auto entries = changelog::list_entries(places);
    const changelog::UndoPlan plan = a.number ? changelog::undo_of(entries, *a.number) : changelog::next_undo(entries);
    switch (plan.status) {
    case changelog::UndoStatus::Nothing:
        // Nothing covers two cases: with N given, that change is not the one that can be taken
        // back now; without N, no change is left to undo.
        return trouble(err, a.number ? "change " + std::to_string(*a.number) + " is not the newest change in effect"
                                     : std::string("nothing to undo"));
    case changelog::UndoStatus::Damaged:
        return trouble(err, "change " + std::to_string(plan.target.number) + " in the log is damaged");
    case changelog::UndoStatus::Pending:
        return trouble(err, "change " + std::to_string(plan.target.number) + " was interrupted");
    case changelog::UndoStatus::Ready:
        break;
    }
    // The plan only picks the change; the undo works from the full entry, which can still prove
    // unreadable here.
    const auto target = changelog::read_entry(places, plan.target.number);
    if (!target) return trouble(err, "change " + std::to_string(plan.target.number) + " in the log is damaged");
    std::string why;
    // `now` stamps the undo's own entry, and `why` may come back with the reason for a refusal.
    const door::Result r = league->undo(*target, now, &why);
    switch (r.outcome) {
    case door::Outcome::Made:
        std::fprintf(out, "Undone: %s\n", shown(target->description).c_str());
        return kExitOk;
    case door::Outcome::Refused:
        if (!why.empty()) return trouble(err, why + "; nothing changed");
        return trouble(err, places.log_dir() + ": the undo cannot be written in the log; nothing changed");
    case door::Outcome::Failed:
        return trouble(err, "a file could not be put back; nothing changed");
    // Unlike Failed, this can leave the league's files partly put back until the next opening. The
    // exit status is 2 for both, so the message alone tells them apart.
    case door::Outcome::Broken:
        return trouble(err, "a file could not be put back; the undo is finished at the next opening");
    }
    return kExitTrouble;
}

}  // namespace

int RunLog(const std::vector<std::string_view>& words, const char* fairdefs, const std::string& now, std::FILE* out,
           std::FILE* err) {
    Args a;
    // Printed here and not through trouble, as a bad command line also gets the hint about --help.
    if (const std::string e = parse(words, a); !e.empty()) {
        std::fprintf(err, "%s: %s\nTry '%s --help'.\n", kProgram, e.c_str(), kProgram);
        return kExitTrouble;
    }
    if (a.help) {
        std::fputs(kUsage, out);
        return kExitOk;
    }
    if (a.version) {
        std::fputs(cli::VersionLine(kProgram).c_str(), out);
        return kExitOk;
    }
    changelog::Places places;
    if (auto problem = find_league(a, fairdefs, places)) return trouble(err, *problem);
    if (a.verb == "undo") return run_undo(places, a, now, out, err);
    const auto entries = changelog::list_entries(places);
    if (a.verb == "list") {
        list(out, entries);
        return kExitOk;
    }
    // parse has made sure that show has a number. A listed change that cannot be read is reported
    // as damaged, a number not in the list as no change at all.
    for (const changelog::Listed& l : entries) {
        if (l.number != *a.number) continue;
        const auto e = changelog::read_entry(places, l.number);
        if (!e) return trouble(err, "change " + std::to_string(l.number) + " in the log is damaged");
        show(out, *e, l);
        return kExitOk;
    }
    return trouble(err, "no change " + std::to_string(*a.number) + " in the log");
}

}  // namespace logcmd
