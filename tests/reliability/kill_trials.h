// What the kill trials share: the program run in a child that counts its file
// operations and kills itself before one of them, and the names of what a run
// cut short may leave in the data directory for the next start to clear.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/app.h"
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

}  // namespace reliab
