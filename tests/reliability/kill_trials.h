// What the kill trials share: the program run in a child that counts its file
// operations and kills itself before one of them, the names of what a run
// cut short may leave in the data directory for the next start to clear, the
// league's own files of a state, and every change of the log taken back.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/change_door.h"
#include "data/change_log.h"
#include "league_state.h"
#include "shell/app.h"
#include "support/league_fixture.h"
#include "sys/dir_lock.h"
#include "sys/file_io.h"

namespace reliab {

// How a trial stops the program: a kill keeps the system's page cache (every
// write made is there for the next run); a power cut keeps only what was
// synced (file_faults::power_cut), then kills.
enum class Stop { Kill, PowerCut };

// The program counting its file operations into `log` (one byte each), killed
// (SIGKILL) just before operation `kill_at` (0: never).
inline std::function<void()> Counted(const std::string& log, long kill_at, Stop stop = Stop::Kill) {
    return [log, kill_at, stop] {
        const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        auto done = std::make_shared<long>(0);
        if (stop == Stop::PowerCut) file_io::file_faults::track_power_cuts(true);
        file_io::file_faults::on_operation([fd, done, kill_at, stop](file_io::Op, const std::string&) {
            ++*done;
            if (fd >= 0 && ::write(fd, "o", 1) != 1) ::_exit(121);
            if (kill_at > 0 && *done == kill_at) {
                if (stop == Stop::PowerCut) file_io::file_faults::power_cut();
                ::kill(::getpid(), SIGKILL);
            }
        });
        fairlog_main();
    };
}

// How many operations a counted run made (its log's size).
inline long OperationsCounted(const std::string& log) {
    struct stat st {};
    return ::stat(log.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

// What a run cut short may leave: temporaries, deletions and archive steps
// under way, a record being written in place.
inline bool IsLeftover(const std::string& name) {
    auto ends = [&](const std::string& t) {
        return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
    };
    return ends(".tmp") || name == "FRLBACK.TMP" || ends(".DEL") || name == "FRLDEL.TMP" ||
           name == "FRLRECRD.JNL";
}

// The league's own files of a state: what a stopped run leaves besides them aside.
inline DirState LeagueFiles(const DirState& s) {
    DirState out;
    for (const auto& [name, bytes] : s)
        if (!IsLeftover(name)) out[name] = bytes;
    return out;
}
inline DirState LeagueFiles(const ft::TempLeague& league) { return LeagueFiles(ReadDir(league.dir())); }

inline changelog::Places PlacesOf(const ft::TempLeague& league) {
    return {league.datapath(), league.datapath() + "FRLSETUP.DAT"};
}

// Every change the log holds taken back through the door, newest first.
inline bool UndoAll(const ft::TempLeague& league) {
    door::Opening how = door::Opening::Ready;
    std::vector<std::string> notes;
    auto open = door::League::open(PlacesOf(league), how, notes);
    if (!open) return false;
    for (int i = 0; i < 100; ++i) {
        const auto plan = changelog::next_undo(changelog::list_entries(PlacesOf(league)));
        if (plan.status == changelog::UndoStatus::Nothing) break;
        if (plan.status != changelog::UndoStatus::Ready) return false;
        if (!open->undo(*changelog::read_entry(PlacesOf(league), plan.target.number), "t").made()) return false;
    }
    open.reset();
    dir_lock_release();
    return true;
}

}  // namespace reliab
