/*
 * Gives the groups on tonight's pairing sheets their entry codes, and lets the user switch codes
 * on for the night or print the codes given so far. Both entry points read the codes file afresh
 * through ReadCodes and test whether tonight is switched on; what they change goes back as a whole
 * new file through WriteCodes. No lines are kept here between calls, so the file itself carries
 * the state from the switch to the sheets and on to the report.
 */
#include "reports/entry_codes.h"

#include <cerrno>

#include "data/entry_codes.h"
#include "data/file_names.h"
#include "data/reports/entry_codes_report.h"
#include "data/rotation/history_file.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "sys/file_io.h"
#include "sys/random_bytes.h"
#include "ui/commit_change.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/print_sequence.h"
#include "ui/settings.h"

namespace {

constexpr const char* kUnreadable = "FAIRCODE.DAT cannot be read - no entry codes";
constexpr const char* kNoRandom = "No random numbers for entry codes - nothing printed";

// The file's lines; empty optional (the message shown) when it is there but
// cannot be read.
std::optional<std::vector<entry_codes::Line>> ReadCodes() {
    int err = 0;
    const auto bytes = file_io::read_bounded(settings.datafilepath + kEntryCodesName, entry_codes::kMaxFileBytes, &err);
    // A file that does not exist is no failure: it reads as no lines, so the first switch-on
    // starts from an empty list.
    if (!bytes && err != ENOENT) {
        Error(kUnreadable, 30, 1);
        return std::nullopt;
    }
    return bytes ? entry_codes::parse(*bytes) : std::vector<entry_codes::Line>{};
}

// The new file as one change; false (the message shown) when it was not made.
bool WriteCodes(const std::vector<entry_codes::Line>& lines, const std::string& what) {
    door::Plan plan(what);
    if (!door::replace_whole(plan, LeaguePlaces(), kEntryCodesName, entry_codes::format(lines))) {
        Error(kUnreadable, 30, 1);
        return false;
    }
    const door::Result result = CommitChange(plan);
    if (result.made()) return true;
    std::string message = CommitMessage(result);
    // A longer message is cut to 52 characters: one of 60 keeps its first 49 and gets three dots.
    if (message.size() > 52) message = message.substr(0, 49) + "...";
    Error(message.c_str(), 30, 1);
    return false;
}

// Fills all n bytes or, on failure, returns false with the buffer untouched.
bool KernelRandom(unsigned char* buffer, std::size_t n) {
    const auto bytes = random_bytes::take(n);
    if (!bytes) return false;
    std::copy(bytes->begin(), bytes->end(), buffer);
    return true;
}

std::string Tonight() { return rotation::history_date(kit::terminal().now()); }

}  // namespace

std::optional<std::vector<std::string>> SheetCodes(const std::vector<std::vector<std::int32_t>>& groups) {
    const auto lines = ReadCodes();
    if (!lines) return std::nullopt;
    // The date is taken once, so the switch test, the codes and the change's description agree
    // even if midnight passes in between.
    const std::string date = Tonight();
    if (!entry_codes::night_on(*lines, date)) return std::vector<std::string>{};
    const auto assigned = entry_codes::give_codes(*lines, date, groups, KernelRandom);
    if (!assigned) {
        Error(kNoRandom, 30, 1);
        return std::nullopt;
    }
    // The write comes before the codes are returned, so a failed write yields no codes to print.
    // When nothing changed, the file is not rewritten.
    if (assigned->changed &&
        !WriteCodes(assigned->lines, "Entry codes for " + date + ": " + std::to_string(groups.size()) + " groups"))
        return std::nullopt;
    return assigned->codes;
}

void EntryCodesCaller() {
    const auto lines = ReadCodes();
    if (!lines) return;
    const std::string date = Tonight();
    if (!entry_codes::night_on(*lines, date)) {
        whelpushc(help::kEntryCodes);
        const int use = YesNoBox(14, 20, " Use Entry Codes Tonight? ", 1);
        whelpclr();
        if (use == 1 && WriteCodes(entry_codes::switch_on(*lines, date), "Entry codes used on " + date))
            Error("Tonight's pairing sheets print each group's code", 30, 1);
        return;
    }
    // These are pointers to lines rather than copies, so `lines` must stay alive and unchanged
    // until the report text is built.
    const std::vector<const entry_codes::Line*> groups = entry_codes::groups_of(*lines, date);
    if (groups.empty()) {
        Error("No group has a code yet - print tonight's pairings", 30, 1);
        return;
    }
    PrintSequence print(kPrinterFault3s);
    if (!print.ready() || !print.prompt()) return;
    print.send(reports::entry_codes_text(groups, league.members, settings.headerstr, kit::terminal().now()),
               "Entry Codes");
}
