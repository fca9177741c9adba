// The change log as the program keeps it (data/change_log.h): every handler
// that changes the league's files names the files first, and the log keeps
// what they hold before anything is touched.
//
//   LoggedChange change("Card for Smith, John on North Nine, 36 strokes");
//   change.grown(ScoreFileName(...));        // what the change will touch
//   change.member_record(index);
//   change.begin();                          // written and synced before the change
//   ...the change...
//   // done when `change` goes out of scope (or change.drop() when nothing changed)
//
// A log that cannot take an entry never stops a change: the change goes ahead
// unlogged, and Undo, which then cannot know what came after the changes it
// holds, refuses for the rest of the run (putting an older image back would
// throw the unlogged change away without a word).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/change_log.h"
#include "data/records.h"

// The data directory and the set-up file in force.
changelog::Places LeaguePlaces();

class LoggedChange {
public:
    explicit LoggedChange(std::string description);
    ~LoggedChange();
    LoggedChange(const LoggedChange&) = delete;
    LoggedChange& operator=(const LoggedChange&) = delete;

    // A league file (by its name in the data directory, or FRLSETUP.DAT) the
    // change rewrites, creates or deletes: kept whole.
    void whole(const std::string& name);
    // A file the change only appends to: kept as its size.
    void grown(const std::string& name);
    // The one player record the change rewrites (league.members[index], as the
    // member file holds it): kept as that record when the file on disk is the
    // list, else whole.
    void member_record(std::size_t index);
    // A player about to be put in at `index` of the member file (the list
    // before him): kept as that record alone when the file on disk is the
    // list, else whole.
    void member_inserted(std::size_t index, const member_rec& rec);
    // Writes the entry. False when the log could not take it (the change goes
    // ahead unlogged).
    bool begin();
    // A small change made whole through the log's journal instead
    // (data/change_journal.h): the entry and `writes` synced once, then the
    // writes made. Anything but Made: the files are as they were, and the
    // change is made the usual way (begin, the writes, done).
    changelog::Quick quick(const std::vector<changelog::Write>& writes);
    // Whether quick() may take the change at all (the log is on and holds its
    // images; no test fault aims at the usual way's steps).
    bool can_be_quick() const;
    // Whether member_record() kept the record alone: the file on disk holds
    // the list's layout there, so the record can be written where it stands.
    bool record_in_place() const;
    // The image kept of a file (null when none).
    const changelog::Image* kept(const std::string& name) const;
    // Nothing was changed after all: the entry goes.
    void drop();
    // The change is made (also what the destructor does).
    void done();

private:
    changelog::Places places_;
    changelog::Entry entry_;
    bool ok_ = true;
    bool open_ = false;
};

// The journal's write of `rec` as the member file's record `index`.
changelog::Write MemberRecordWrite(std::size_t index, const member_rec& rec);

// The time an entry is stamped with: the terminal's clock, "MM-DD-YYYY HH:MM:SS".
std::string LoggedChangeTime();

// "Smith, John (I.D. 12)" and "Smith, John": how descriptions name a player.
std::string PlayerText(const member_rec& rec);
std::string PlayerName(const member_rec& rec);

// Benchmarks turn the log off for their baseline; on by default.
void SetChangeLogging(bool on);
// Whether a change went unlogged since the program started (Undo refuses then).
bool ChangeWentUnlogged();

// Start-up, once the directory is locked: a change a crash cut short is put
// back from its images. False when one could not be put back.
bool RecoverChangeLog();
// The journal's writes made durable: before the program leaves a data
// directory (at exit, on a change of the data path).
void SettleChangeLog();

// The member file's bytes differ from the list (a rewrite would change it).
bool MemberFileDiffers();
bool CourseFileDiffers();

// The lists (and the settings when the set-up file was among the files) read
// again from the files, after an undo put them back.
void ReloadAfterUndo(const std::vector<changelog::Image>& images);
