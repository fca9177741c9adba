// What the change log's tests share: a temporary data directory, the league
// opened on it through the change door, a change made the way the program
// makes one, and a process that opens the league, changes it and is killed
// (the page cache kept) or loses its power (every file back to what its last
// sync put on the disk) before it can close it.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/change_door.h"
#include "data/change_log.h"
#include "sys/dir_lock.h"
#include "sys/file_io.h"
#include "support/session.h"

namespace doortest {

namespace fs = std::filesystem;

struct Dir {
    ft::TempDir tmp;
    door::Places places{tmp.path().string() + "/", tmp.path().string() + "/FRLSETUP.DAT"};
    void put(const std::string& name, const std::string& bytes) const { ft::write_file(tmp / name, bytes); }
    std::string get(const std::string& name) const { return ft::read_file(tmp / name); }
    bool has(const std::string& name) const { return fs::exists(tmp / name); }
    fs::path log(const std::string& name) const { return tmp / changelog::kLogFolder / name; }
    fs::path journal() const { return log(changelog::kJournalName); }
};

// The league opened as every writer opens it; what the opening said in `notes`.
inline std::unique_ptr<door::League> Open(const door::Places& places, std::vector<std::string>* notes = nullptr,
                                          door::Opening* how = nullptr) {
    door::Opening opening = door::Opening::Ready;
    std::vector<std::string> said;
    auto league = door::League::open(places, opening, said);
    if (notes) *notes = said;
    if (how) *how = opening;
    return league;
}
inline std::unique_ptr<door::League> Open(const Dir& d, std::vector<std::string>* notes = nullptr,
                                          door::Opening* how = nullptr) {
    return Open(d.places, notes, how);
}

// One change of a whole file, as the program plans and commits one.
inline door::Result Change(door::League& league, const std::string& what, const std::string& name,
                           const std::string& bytes) {
    door::Plan plan(what);
    EXPECT_TRUE(door::replace_whole(plan, league.places(), name, bytes));
    return league.commit(plan, "07-04-1990 13:05:09");
}

// Undo of the latest change in effect, as Options, Undo makes it.
inline bool UndoNext(door::League& league) {
    const changelog::UndoPlan plan = changelog::next_undo(changelog::list_entries(league.places()));
    if (plan.status != changelog::UndoStatus::Ready) return false;
    const auto entry = changelog::read_entry(league.places(), plan.target.number);
    return entry && league.undo(*entry, "t").made();
}

enum class Ending { Kill, PowerCut };

// `work` run on the league in a process of its own, which then ends without
// closing it: killed, or as a machine that lost its power would leave the
// disk. The lock goes with the process.
// The calling process must hold no league open on `d`: its lock is let go.
inline void EndedAfter(const door::Places& places, Ending ending, const std::function<void(door::League&)>& work) {
    dir_lock_release();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (ending == Ending::PowerCut) file_io::file_faults::track_power_cuts(true);
        auto league = Open(places);
        if (league) work(*league);
        if (ending == Ending::PowerCut) file_io::file_faults::power_cut();
        ::_exit(league ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
inline void EndedAfter(const Dir& d, Ending ending, const std::function<void(door::League&)>& work) {
    EndedAfter(d.places, ending, work);
}

}  // namespace doortest
