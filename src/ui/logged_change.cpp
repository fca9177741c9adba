/*
 * Gathers what files hold before a change into one log entry, then opens that entry ahead of the
 * change and marks it done afterwards. The image calls come first, while the league's lists still
 * match the files, because record images are encoded from those lists. The first image that cannot
 * be kept clears ok_, after which no more are taken and neither begin() nor quick() writes an
 * entry. The functions at the end settle or recover the log and reload the lists after an undo.
 */
#include "ui/logged_change.h"

#include <cstdio>
#include <cstring>

#include "data/file_names.h"
#include "data/master_files.h"
#include "data/record_codec.h"
#include "data/setup_line.h"
#include "kit/kit.h"
#include "sys/file_io.h"
#include "ui/league.h"
#include "ui/master_file_writes.h"
#include "ui/settings.h"
#include "ui/setup_file.h"

namespace {

bool logging_on = true;
// Set when begin() fails with logging on, and not cleared again. Switching logging off does not
// set it.
bool went_unlogged = false;

}  // namespace

std::string LoggedChangeTime() {
    return changelog::stamp(kit::terminal().now());
}

changelog::Places LeaguePlaces() { return {settings.datafilepath, settings.setuppath}; }

LoggedChange::LoggedChange(std::string description) : places_(LeaguePlaces()) {
    entry_.description = changelog::one_line(description);
}

LoggedChange::~LoggedChange() { done(); }

void LoggedChange::whole(const std::string& name) {
    if (!logging_on || !ok_) return;
    auto im = changelog::keep_whole(places_, name);
    if (im) entry_.images.push_back(std::move(*im));
    else ok_ = false;
}

void LoggedChange::grown(const std::string& name) {
    if (!logging_on || !ok_) return;
    auto im = changelog::keep_grown(places_, name);
    if (im) entry_.images.push_back(std::move(*im));
    else ok_ = false;
}

void LoggedChange::member_record(std::size_t index) {
    if (!logging_on || !ok_) return;
    // An index past the end has no record to encode: with 10 players, index 10 keeps the whole
    // file.
    if (index >= league.members.size()) return whole(kMemberFileName);
    unsigned char rec[kMemberRecSize];
    EncodeMember(league.members[index], rec);
    // The log gets the file size the list implies as well as the record's place: player 3 of a
    // list of 10 starts at 3 * kMemberRecSize in a file of 10 * kMemberRecSize.
    auto im = changelog::keep_record(places_, kMemberFileName, league.members.size() * kMemberRecSize,
                                     index * kMemberRecSize,
                                     std::string_view(reinterpret_cast<const char*>(rec), sizeof rec));
    if (im) entry_.images.push_back(std::move(*im));
    else ok_ = false;
}

void LoggedChange::member_inserted(std::size_t index, const member_rec& rec) {
    if (!logging_on || !ok_) return;
    unsigned char bytes[kMemberRecSize];
    EncodeMember(rec, bytes);
    // The list is encoded without the new player, so this must run before he is inserted in
    // league.members.
    auto im = changelog::keep_inserted(places_, kMemberFileName, EncodeMemberFile(league.members),
                                       index * kMemberRecSize,
                                       std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
    if (im) entry_.images.push_back(std::move(*im));
    else ok_ = false;
}

bool LoggedChange::begin() {
    if (!logging_on) {
        // Unlogged writes too must never be undone by a replay of older ones.
        changelog::checkpoint(places_);
        return false;
    }
    entry_.when = LoggedChangeTime();
    // With an image missing no entry is opened, since it could put back only part of the change.
    open_ = ok_ && changelog::open_entry(places_, entry_);
    if (!open_) went_unlogged = true;
    return open_;
}

bool LoggedChange::can_be_quick() const { return logging_on && ok_ && !open_ && !file_io::file_faults::armed(); }

bool LoggedChange::record_in_place() const {
    // The first image of the member file decides; with none the answer is false.
    for (const changelog::Image& im : entry_.images)
        if (im.name == kMemberFileName) return im.kind == changelog::ImageKind::Patch && !MemberFileKept();
    return false;
}

// The pointer leads into entry_.images, so keeping another image may invalidate it.
const changelog::Image* LoggedChange::kept(const std::string& name) const {
    for (const changelog::Image& im : entry_.images)
        if (im.name == name) return &im;
    return nullptr;
}

changelog::Quick LoggedChange::quick(const std::vector<changelog::Write>& writes) {
    if (!can_be_quick()) return changelog::Quick::NotTaken;
    entry_.when = LoggedChangeTime();
    // open_ stays false on this path, so done() and the destructor leave the entry alone.
    return changelog::make_quick(places_, entry_, writes);
}

void LoggedChange::drop() {
    if (open_) changelog::drop_entry(places_, entry_.number);
    // Cleared so that the destructor's done() does not mark a dropped entry as done.
    open_ = false;
}

void LoggedChange::done() {
    if (open_) changelog::mark_done(places_, entry_);
    // Makes a second call harmless, as when the destructor follows an explicit done().
    open_ = false;
}

changelog::Write MemberRecordWrite(std::size_t index, const member_rec& rec) {
    unsigned char bytes[kMemberRecSize];
    EncodeMember(rec, bytes);
    // The size comes from the list's present length, so the write must replace an existing record,
    // not add one.
    return {kMemberFileName, index * kMemberRecSize, std::string(reinterpret_cast<const char*>(bytes), sizeof bytes),
            league.members.size() * kMemberRecSize, false};
}

std::string PlayerName(const member_rec& rec) {
    return std::string(field_text(rec.last_name)) + ", " + std::string(field_text(rec.first_name));
}

std::string PlayerText(const member_rec& rec) {
    return PlayerName(rec) + " (I.D. " + std::to_string(rec.clocknum) + ")";
}

void SetChangeLogging(bool on) { logging_on = on; }
bool ChangeWentUnlogged() { return went_unlogged; }

void SettleChangeLog() { changelog::checkpoint(LeaguePlaces()); }

bool RecoverChangeLog() { return changelog::roll_back_pending(LeaguePlaces()) != changelog::Recovery::Failed; }

bool MemberFileDiffers() {
    const auto now = file_io::read_file(MemberFilePath());
    // A file that cannot be read counts as different.
    return !now || *now != EncodeMemberFile(league.members);
}

bool CourseFileDiffers() {
    const auto now = file_io::read_file(CourseFilePath());
    return !now || *now != EncodeCourseFile(league.courses);
}

void ReloadAfterUndo(const std::vector<changelog::Image>& images) {
    // Reading appends to the lists, so without clearing them first every player and course still
    // in the files would appear twice.
    league.members.clear();
    league.courses.clear();
    ReadMemberFile();
    ReadCourseFile();
    for (const changelog::Image& im : images) {
        if (im.name != kSetupFileName) continue;
        // The set-up values come back; the data directory in use stays (moving
        // it is the data-path dialog's work, with its lock).
        const auto text = file_io::read_file(settings.setuppath, 4096);
        SetupValues values = ParseSetupLine(text ? *text : std::string(), CurrentSetup());
        // Must come before ApplySetup: the lists above were read from this directory.
        values.datafilepath = settings.datafilepath;
        ApplySetup(values);
    }
}
