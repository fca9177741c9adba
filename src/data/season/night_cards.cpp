#include "data/season/night_cards.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>

#include "data/file_names.h"
#include "data/score_file.h"
#include "sys/file_io.h"

namespace season {

std::vector<std::int32_t> night_players(const std::vector<teams::TeamLine>& team_lines,
                                        const std::vector<Absence>& absences) {
    std::vector<std::int32_t> out;
    std::unordered_set<std::int32_t> seen;
    for (const teams::TeamLine& line : team_lines)
        if (seen.insert(line.clocknum).second) out.push_back(line.clocknum);
    for (const Absence& a : absences)
        if (a.sub != 0 && seen.insert(a.sub).second) out.push_back(a.sub);
    return out;
}

namespace {

// Appends the cards of the file at `path` (none when it is not there).
void read_into(const std::string& path, PlayerCards& into) {
    auto bytes = file_io::read_bounded(path, kMaxScoreFileBytes);
    if (!bytes) return;
    // Room for a card a line, taken once.
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), '\n')) + 1;
    into.cards.reserve(into.cards.size() + lines);
    into.dates.reserve(into.dates.size() + lines);
    ScoreReader in = ScoreReader::from_bytes(std::move(*bytes));
    score_rec card;
    while (ReadScoreRec(in, card)) {
        into.dates.push_back(from_card(card.play_date).value_or(Date{}));
        into.cards.push_back(card);
    }
}

}  // namespace

namespace {

// Whether a player's archive is there, asked of the directory opened once:
// most players of a new season have none, and a look-up of one name in an
// open directory costs a fraction of a whole path's.
class ArchiveProbe {
public:
    explicit ArchiveProbe(const std::string& dir)
        : fd_(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~ArchiveProbe() {
        if (fd_ >= 0) ::close(fd_);
    }
    ArchiveProbe(const ArchiveProbe&) = delete;
    ArchiveProbe& operator=(const ArchiveProbe&) = delete;
    // True when it may be there (also when the directory could not be opened).
    bool maybe(std::int32_t clock) const {
        return fd_ < 0 || ::faccessat(fd_, ArchiveFileName("", clock).c_str(), F_OK, 0) == 0 || errno != ENOENT;
    }

private:
    int fd_;
};

}  // namespace

CardsByPlayer load_night_cards(const std::string& dir, const std::vector<std::int32_t>& clocks,
                               const Date& season_start, int before) {
    CardsByPlayer out;
    out.reserve(clocks.size());
    const ArchiveProbe archives(dir);
    for (const std::int32_t clock : clocks) {
        PlayerCards& held = out[clock];
        read_into(ScoreFileName(dir, clock), held);
        int earlier = 0;
        for (const Date& d : held.dates)
            if (valid(d) && d < season_start && ++earlier >= before) break;
        if (earlier >= before || !archives.maybe(clock)) continue;
        // The archive's cards are older than the active file's: they go first.
        PlayerCards archived;
        read_into(ArchiveFileName(dir, clock), archived);
        if (archived.cards.empty()) continue;
        archived.cards.insert(archived.cards.end(), std::make_move_iterator(held.cards.begin()),
                              std::make_move_iterator(held.cards.end()));
        archived.dates.insert(archived.dates.end(), held.dates.begin(), held.dates.end());
        held = std::move(archived);
    }
    return out;
}

CardsByPlayer cards_of_players(const std::vector<strict::StoredCard>& cards, const std::vector<std::int32_t>& clocks) {
    const std::unordered_set<std::int32_t> wanted(clocks.begin(), clocks.end());
    CardsByPlayer out;
    for (const strict::StoredCard& c : cards) {
        if (c.player == nullptr || !wanted.count(c.player->clocknum)) continue;
        PlayerCards& p = out[c.player->clocknum];
        p.cards.push_back(c.card);
        p.dates.push_back(from_card(c.card.play_date).value_or(Date{}));
    }
    return out;
}

int cards_needed_before(const NightSettings& settings) {
    return settings.absent == AbsentRule::Average ? settings.average_cards : 1;
}

}  // namespace season
