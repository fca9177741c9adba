/*
 * Builds each View off to the side and publishes it by swapping one shared pointer, so readers
 * keep whichever view they took. load() makes the first one; the thread from start() then calls
 * check(), which compares file stamps with those of the last look and rebuilds only when something
 * differs. mutex_ guards view_ and datadir_, while wake_mutex_ guards the two flags that wake or
 * end the thread. The stamps, the inbox and the caches have no lock, and load() writes them too,
 * so it must finish before start().
 */
#include "serve/league_view.h"

#include "data/change_journal.h"
#include "data/change_log.h"
#include "data/file_names.h"
#include "data/setup_line.h"
#include "publish/run.h"
#include "sys/file_io.h"
#include "text/command_line.h"

namespace serve {

std::string TodayText() { return phone::date_text(cli::LocalNow()); }
std::string NowText() { return phone::time_text(cli::LocalNow()); }

LeagueWatch::LeagueWatch(std::optional<std::string> data_arg, std::optional<std::string> fairdefs)
    : data_arg_(std::move(data_arg)), fairdefs_(std::move(fairdefs)) {
    setup_path_ = SetupPathFor(fairdefs_ ? fairdefs_->c_str() : nullptr);
}

LeagueWatch::~LeagueWatch() { stop(); }

// Fills the records and codes of `into` but not its pages. On a Problem `into` may be half filled,
// so callers must drop or overwrite it.
std::optional<strict::Problem> LeagueWatch::read_league(View& into) {
    strict::LeagueSource source;
    if (auto problem = strict::FindLeague(data_arg_, fairdefs_ ? fairdefs_->c_str() : nullptr, source)) return problem;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        datadir_ = source.datadir;
    }
    if (auto problem = publish::ReadLeague(source, into.league)) return problem;
    int err = 0;
    const auto codes = file_io::read_bounded(source.datadir + kEntryCodesName, entry_codes::kMaxFileBytes, &err);
    // A missing codes file is a normal state and gives an empty list; any other read error fails
    // the whole reading.
    if (!codes && err != ENOENT) return strict::Problem{source.datadir + kEntryCodesName, "cannot be read"};
    into.codes = codes ? entry_codes::parse(*codes) : std::vector<entry_codes::Line>{};
    return std::nullopt;
}

std::optional<strict::Problem> LeagueWatch::load() {
    auto view = std::make_shared<View>();
    if (auto problem = read_league(*view)) return problem;
    site_ = SitePages(publish::BuildSite(datadir(), view->league));
    // No stamps yet: the first look reads the league again, so a change made
    // while this reading went on is not missed.
    stamps_.clear();
    make_board(*view);
    // Locked only now, because make_board() calls datadir(), which takes this same non-recursive
    // mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    view_ = std::move(view);
    return std::nullopt;
}

std::shared_ptr<const View> LeagueWatch::view() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return view_;
}

std::string LeagueWatch::datadir() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return datadir_;
}

// A file that cannot be stat'ed keeps the default stamp with present false, so its appearing or
// vanishing counts as a change too. The paths keep a fixed order, since the lists are compared
// place by place.
std::vector<LeagueWatch::Stamp> LeagueWatch::league_stamps() const {
    const std::string dir = datadir();
    const std::string log = dir + changelog::kLogFolder;
    std::vector<std::string> paths = {setup_path_,
                                      dir + kMemberFileName,
                                      dir + kCourseFileName,
                                      dir + kTeamFileName,
                                      dir + kPairingHistoryName,
                                      dir + kEntryCodesName,
                                      log,
                                      log + "/" + changelog::kJournalName};
    std::vector<Stamp> stamps;
    for (const std::string& path : paths) {
        struct stat st {};
        Stamp s;
        if (::stat(path.c_str(), &st) == 0)
            s = Stamp{true, static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                      static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ino)};
        stamps.push_back(s);
    }
    return stamps;
}

LeagueWatch::Stamp LeagueWatch::inbox_stamp() const {
    struct stat st {};
    const std::string dir = phone::inbox_dir(datadir());
    if (::stat(dir.c_str(), &st) != 0) return {};
    return Stamp{true, static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                 static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ino)};
}

void LeagueWatch::make_board(View& view) {
    view.date = TodayText();
    // Stamped before the inbox is read: a card arriving during the reading leaves a different
    // stamp for the next look to find. The other order could miss it.
    inbox_ = inbox_stamp();
    // The last reading is handed back to read_inbox(), so it is emptied first when its cards are
    // of another day.
    if (tonight_.cards.empty() || tonight_.cards.front().card.date != view.date) tonight_ = {};
    tonight_ = phone::read_inbox(datadir(), view.date, &tonight_);
    view.pages = BoardPages(site_, view.league, tonight_, view.date, &board_cache_);
}

void LeagueWatch::check() {
    const std::shared_ptr<const View> old = view();
    if (!old) return;
    // Taken before any file is read, so a change made during the reading still differs from what
    // is stored and is caught by the next look.
    const std::vector<Stamp> stamps = league_stamps();
    // An empty stamps_, as load() and a failed reading leave it, never equals the eight stamps
    // just taken and so forces a reading.
    const bool league_changed = stamps != stamps_;
    bool poked = false;
    {
        std::lock_guard<std::mutex> lock(wake_mutex_);
        // Taken and cleared before the inbox is read; a poke that comes later in this look stays
        // set for the next one.
        poked = poked_;
        poked_ = false;
    }
    // A card file a reading found cut short may be whole now: read again.
    const bool inbox_changed = poked || inbox_stamp() != inbox_ || tonight_.unreadable > 0 || TodayText() != old->date;
    if (!league_changed && !inbox_changed) return;
    auto view = std::make_shared<View>();
    if (league_changed) {
        stamps_ = stamps;
        if (auto problem = read_league(*view)) {
            // The last good reading stays on the board; the trouble is told.
            *view = *old;
            view->problem = problem->file + ": " + problem->what;
            // Looked at again next time, whatever the stamps say.
            stamps_.clear();
        } else {
            site_ = SitePages(publish::BuildSite(datadir(), view->league));
            // The cached board was made from the earlier records, so none of it may carry over to
            // the new ones.
            board_cache_ = {};
        }
    } else {
        view->league = old->league;
        view->codes = old->codes;
        view->problem = old->problem;
    }
    make_board(*view);
    std::lock_guard<std::mutex> lock(mutex_);
    view_ = std::move(view);
}

// Needs a stop() before it is called again: assigning over a thread that is still joinable ends
// the program.
void LeagueWatch::start(std::chrono::milliseconds period) {
    stopping_ = false;
    thread_ = std::thread([this, period] {
        std::unique_lock<std::mutex> lock(wake_mutex_);
        while (!stopping_) {
            // The flags are tested under the lock before sleeping, so a poke made during check()
            // is not lost.
            wake_.wait_for(lock, period, [this] { return stopping_ || poked_; });
            if (stopping_) break;
            // check() takes wake_mutex_ itself, and poke() must not wait for a reading to end.
            lock.unlock();
            check();
            lock.lock();
            // Only stopping cuts this pause short. A poke 50 ms into it waits the other 150 ms,
            // then the wait above returns at once, so steady posting gives at most five looks a
            // second.
            wake_.wait_for(lock, kPokeGap, [this] { return stopping_; });
        }
    });
}

void LeagueWatch::stop() {
    {
        std::lock_guard<std::mutex> lock(wake_mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a look in progress to end. A second call, such as the destructor's, finds nothing
    // to join.
    if (thread_.joinable()) thread_.join();
}

void LeagueWatch::poke() {
    {
        std::lock_guard<std::mutex> lock(wake_mutex_);
        poked_ = true;
    }
    wake_.notify_all();
}

}  // namespace serve
