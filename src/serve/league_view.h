// The league as fairlog-serve sees it, read again whenever its files change:
// the records the phone pages check against, the night's entry codes, and the
// board's pages. One thread keeps it fresh; every request takes the view of
// the moment (a shared pointer, never changed once made), so a request never
// waits for a reading and never sees half of one.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/entry_codes.h"
#include "data/phone_cards.h"
#include "data/strict_league.h"
#include "publish/pages.h"
#include "serve/board.h"

namespace serve {

struct View {
    publish::LeagueRecords league;
    std::vector<entry_codes::Line> codes;   // FAIRCODE.DAT as it stands
    Pages pages;                            // the board's pages, by path
    std::string date;                       // the day the board's cards are of ("MM-DD-YYYY")
    std::string problem;                    // why the league's latest state could not be read ("" when it could);
                                            // the view then keeps what was read before
};

class LeagueWatch {
public:
    // The league found as the other commands find it (--data, else the set-up
    // file's path; FAIRDEFS).
    LeagueWatch(std::optional<std::string> data_arg, std::optional<std::string> fairdefs);
    ~LeagueWatch();
    LeagueWatch(const LeagueWatch&) = delete;
    LeagueWatch& operator=(const LeagueWatch&) = delete;

    // The first reading. A Problem when there is no league or it cannot be read.
    std::optional<strict::Problem> load();
    std::shared_ptr<const View> view() const;
    // The data directory (ending in '/').
    std::string datadir() const;

    // Looks again every `period` (and after poke(), though never sooner
    // than kPokeGap after the last look: a night of many posts makes the
    // board a few times a second, not once a post) from a thread of its own.
    static constexpr std::chrono::milliseconds kPokeGap{200};
    void start(std::chrono::milliseconds period);
    void stop();
    // A card was posted: the board is made again now.
    void poke();
    // One look, as the thread makes it: the league read again when one of its
    // files changed, the board made again when the inbox or the day did.
    void check();

private:
    struct Stamp {
        bool present = false;
        long long size = 0, sec = 0, nsec = 0, ino = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::vector<Stamp> league_stamps() const;
    Stamp inbox_stamp() const;
    std::optional<strict::Problem> read_league(View& into);
    void make_board(View& view);

    std::optional<std::string> data_arg_, fairdefs_;
    std::string datadir_, setup_path_;
    mutable std::mutex mutex_;
    std::shared_ptr<const View> view_;
    // The thread's own (only check() touches these).
    std::vector<Stamp> stamps_;
    Stamp inbox_;
    phone::Inbox tonight_;
    Pages site_;
    BoardCache board_cache_;
    std::mutex wake_mutex_;
    std::condition_variable wake_;
    bool poked_ = false, stopping_ = false;
    std::thread thread_;
};

// Today as the server's clock has it: "MM-DD-YYYY" and "HH:MM:SS".
std::string TodayText();
std::string NowText();

}  // namespace serve
