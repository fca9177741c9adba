/*
 * Keeps the one league the program has open and passes planned changes to it. OpenLeague fills the
 * shared pointer, CommitChange works through it, and CloseLeague empties it. A result that was not
 * made is turned into words for the user, and after an undo the lists and settings in memory are
 * read again from the restored files.
 */
#include "ui/commit_change.h"

#include <algorithm>
#include <cstring>

#include "data/file_names.h"
#include "data/setup_line.h"
#include "kit/kit.h"
#include "sys/dir_lock.h"
#include "sys/file_io.h"
#include "ui/dialogs.h"
#include "ui/league.h"
#include "ui/master_file_writes.h"
#include "ui/settings.h"
#include "ui/setup_file.h"

namespace {

std::unique_ptr<door::League> opened;
// Kept apart from the league so that the choice also reaches one opened later.
bool images_on = true;

}  // namespace

changelog::Places LeaguePlaces() { return {settings.datafilepath, settings.setuppath}; }

door::Opening OpenLeague(std::vector<std::string>& notes) {
    // Runs before the new league is tried, so the old one's writes are settled even if the opening
    // then fails.
    if (opened) opened->checkpoint();
    door::Opening how = door::Opening::Ready;
    auto league_now = door::League::open(LeaguePlaces(), how, notes);
    if (how == door::Opening::InUse) return how;
    // The old league is destroyed only here, once the new opening has ended. Any result but InUse
    // replaces it, even with null, so callers must be ready for no open league.
    opened = std::move(league_now);
    if (opened) opened->keep_images(images_on);
    return how;
}

door::League* OpenedLeague() { return opened.get(); }

void CloseLeague() {
    if (!opened) return;
    // The league goes first, while the directory lock is still held; with no league open the lock
    // is not touched.
    opened.reset();
    dir_lock_release();
}

void SettleLeague() {
    if (opened) opened->checkpoint();
}

door::Result CommitChange(door::Plan& plan) {
    // A plan with nothing in it counts as made, even when no league is open.
    if (plan.empty()) {
        door::Result made;
        made.outcome = door::Outcome::Made;
        return made;
    }
    if (!opened) {
        door::Result r;
        r.err = ENOENT;
        return r;
    }
    return opened->commit(plan, ChangeTime());
}

std::string CommitMessage(const door::Result& result) {
    // An error number of 0 adds no reason, and a result without a file name speaks of "A file".
    const std::string why = result.err ? std::string(": ") + std::strerror(result.err) : std::string();
    const std::string file = result.file.empty() ? std::string("A file") : result.file;
    switch (result.outcome) {
    case door::Outcome::Made: return {};
    case door::Outcome::Refused: return "The change log cannot take the change" + why + " - nothing changed";
    case door::Outcome::Failed: return file + " cannot be written" + why + " - nothing changed";
    case door::Outcome::Broken: return file + " cannot be written" + why + " - finished at the next start";
    }
    return {};
}

void SayNotMade(const door::Result& result, const char* file_message) {
    // These two outcomes need their own words: the file's usual message would not tell that the
    // log refused, or that the change is finished at the next start.
    if (result.outcome == door::Outcome::Refused || result.outcome == door::Outcome::Broken)
        return Error(CommitMessage(result).c_str(), 20, 1);
    Error(file_message, 20, 1);
}

std::string ChangeTime() { return changelog::stamp(kit::terminal().now()); }

std::string PlayerName(const member_rec& rec) {
    return std::string(field_text(rec.last_name)) + ", " + std::string(field_text(rec.first_name));
}

std::string PlayerText(const member_rec& rec) {
    return PlayerName(rec) + " (I.D. " + std::to_string(rec.clocknum) + ")";
}

void SetChangeLogging(bool on) {
    images_on = on;
    if (opened) opened->keep_images(on);
}

void ReloadAfterUndo(const std::vector<changelog::Image>& images, bool every_list) {
    // A list whose file the undo did not put back is as its file is already:
    // in a league of 32,767 players and courses, reading a master file again
    // costs more than the undo itself.
    const auto touched = [&](const char* name) {
        return every_list || std::any_of(images.begin(), images.end(),
                                         [&](const changelog::Image& im) { return im.name == name; });
    };
    if (touched(kMemberFileName)) {
        league.members.clear();
        ReadMemberFile();
    }
    if (touched(kCourseFileName)) {
        league.courses.clear();
        ReadCourseFile();
    }
    // The settings are read again only when the set-up file is among the images; every_list does
    // not force it.
    for (const changelog::Image& im : images) {
        if (im.name != kSetupFileName) continue;
        // The set-up values come back; the data directory in use stays (moving
        // it is the data-path dialog's work, with its lock).
        const auto text = file_io::read_file(settings.setuppath, 4096);
        // A file that cannot be read is parsed as empty text, with the current settings handed in
        // beside it.
        SetupValues values = ParseSetupLine(text ? *text : std::string(), CurrentSetup());
        values.datafilepath = settings.datafilepath;
        ApplySetup(values);
    }
}
