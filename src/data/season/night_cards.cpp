#include "data/season/night_cards.h"

#include <unordered_set>

#include "data/file_names.h"
#include "data/score_file.h"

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

void read_into(const std::string& path, PlayerCards& into) {
    ScoreReader in(path);
    if (!in.ok()) return;
    score_rec card;
    while (ReadScoreRec(in, card)) {
        into.dates.push_back(from_card(card.play_date).value_or(Date{}));
        into.cards.push_back(std::move(card));
        card = score_rec{};
    }
}

}  // namespace

CardsByPlayer load_night_cards(const std::string& dir, const std::vector<std::int32_t>& clocks,
                               const Date& season_start, int before) {
    CardsByPlayer out;
    out.reserve(clocks.size());
    for (const std::int32_t clock : clocks) {
        PlayerCards active;
        read_into(ScoreFileName(dir, clock), active);
        int earlier = 0;
        for (const Date& d : active.dates)
            if (valid(d) && d < season_start && ++earlier >= before) break;
        if (earlier < before) {
            PlayerCards all;
            read_into(ArchiveFileName(dir, clock), all);
            all.cards.insert(all.cards.end(), std::make_move_iterator(active.cards.begin()),
                             std::make_move_iterator(active.cards.end()));
            all.dates.insert(all.dates.end(), active.dates.begin(), active.dates.end());
            active = std::move(all);
        }
        out.emplace(clock, std::move(active));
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
