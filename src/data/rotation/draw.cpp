#include "data/rotation/draw.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>
#include <numeric>
#include <random>
#include <unordered_map>

#include "data/rotation/group_sizes.h"

namespace rotation {

namespace {

// A grouping's cost, compared point by point: `meet` holds the past meetings
// (scaled so that one meeting outweighs all recency) plus their recency,
// `balance` the pairs of one class in one group, `order` less the more the
// groups differ in how far ahead their players have gone off lately (minus the
// sum of the squares of each group's total), so that ordering the groups can
// even the players' places out.
struct Cost {
    long long meet = 0;
    long long balance = 0;
    long long order = 0;
    auto operator<=>(const Cost&) const = default;
    Cost operator+(const Cost& o) const { return {meet + o.meet, balance + o.balance, order + o.order}; }
};

// What two players have between them: past meetings and their recency.
struct PairPast {
    int count = 0;
    long long recency = 0;
};

// The meetings matrix, by rank. Dense (16 bytes a cell, under 6 MiB) for the
// selections a league plays, a few hundred players at most; a hash of the
// pairs that met for a selection of the whole of a large league, whose dense
// matrix would not fit in memory.
class Meetings {
public:
    explicit Meetings(int n) : n_(n), dense_(n <= kDenseLimit) {
        if (dense_) cells_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), {});
    }
    void add(int a, int b, long long recency) {
        PairPast& p = at(a, b);
        ++p.count;
        p.recency += recency;
        total_recency_ += recency;
    }
    // Fixes the scale of a meeting: once every pair is in, nothing added after.
    void finish() {
        scale_ = total_recency_ + 1;
        if (dense_)
            for (PairPast& p : cells_) p.recency = p.count * scale_ + p.recency;
        else
            for (auto& [pair, p] : sparse_) p.recency = p.count * scale_ + p.recency;
    }
    // The weight of pair (a, b) in a grouping, after finish().
    long long weight(int a, int b) const {
        if (dense_) return cells_[index(a, b)].recency;
        const auto it = sparse_.find(key(a, b));
        return it == sparse_.end() ? 0 : it->second.recency;
    }
    int count(int a, int b) const {
        if (dense_) return cells_[index(a, b)].count;
        const auto it = sparse_.find(key(a, b));
        return it == sparse_.end() ? 0 : it->second.count;
    }
    long long scale() const { return scale_; }

private:
    static constexpr int kDenseLimit = 600;
    std::size_t index(int a, int b) const {
        if (a > b) std::swap(a, b);
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(b);
    }
    static std::uint64_t key(int a, int b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
    }
    PairPast& at(int a, int b) { return dense_ ? cells_[index(a, b)] : sparse_[key(a, b)]; }

    int n_;
    bool dense_;
    std::vector<PairPast> cells_;
    std::unordered_map<std::uint64_t, PairPast> sparse_;
    long long total_recency_ = 0;
    long long scale_ = 1;
};

// The class of each rank: `classes` consecutive stretches of the ranking, the
// remainder one apiece to the first (lowest averages) as the class lists cut it.
std::vector<int> classes_of(int n, int classes) {
    std::vector<int> cls;
    for (int c = 0; c < classes; ++c) {
        const int size = n / classes + (c < n % classes ? 1 : 0);
        cls.insert(cls.end(), static_cast<std::size_t>(size), c);
    }
    return cls;
}

long long pairs(long long k) { return k * (k - 1) / 2; }

// The fewest same-class pairs any grouping can have: each class spread as
// evenly as it goes over the groups, and each group over the classes.
long long balance_floor(const std::vector<int>& sizes, int n, int classes) {
    const long long groups = static_cast<long long>(sizes.size());
    long long by_class = 0;
    for (int c = 0; c < classes; ++c) {
        const long long size = n / classes + (c < n % classes ? 1 : 0);
        const long long q = size / groups, r = size % groups;
        by_class += r * pairs(q + 1) + (groups - r) * pairs(q);
    }
    long long by_group = 0;
    for (int s : sizes) {
        const long long q = s / classes, r = s % classes;
        by_group += r * pairs(q + 1) + (classes - r) * pairs(q);
    }
    return std::max(by_class, by_group);
}

std::uint64_t below(std::mt19937_64& rng, std::uint64_t n) { return rng() % n; }

// One search's state: who is in which group, the class counts of each group.
class Grouping {
public:
    Grouping(const std::vector<int>& sizes, const std::vector<int>& cls, int classes,
             const Meetings& meetings, const std::vector<long long>& ahead)
        : sizes_(sizes), cls_(cls), classes_(classes), meetings_(&meetings), ahead_(&ahead),
          group_of_(cls.size(), -1), slot_of_(cls.size(), -1), members_(sizes.size()),
          class_count_(sizes.size() * static_cast<std::size_t>(classes), 0), ahead_of_(sizes.size(), 0) {}

    // Players in a random order, each into the open group where it costs
    // least; a big selection looks at no more than 64 open groups a player.
    void fill_greedily(std::mt19937_64& rng) {
        std::vector<int> order(cls_.size());
        std::iota(order.begin(), order.end(), 0);
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[below(rng, i)]);
        std::vector<int> open(sizes_.size());
        std::iota(open.begin(), open.end(), 0);
        for (int& g : open) members_[static_cast<std::size_t>(g)].clear();
        std::fill(class_count_.begin(), class_count_.end(), 0);
        std::fill(ahead_of_.begin(), ahead_of_.end(), 0);
        cost_ = {};
        for (int p : order) {
            const std::size_t start = below(rng, open.size());
            const std::size_t look = std::min<std::size_t>(open.size(), 64);
            std::size_t chosen = start;
            Cost chosen_cost;
            for (std::size_t i = 0; i < look; ++i) {
                const std::size_t at = (start + i) % open.size();
                const Cost c = joining_cost(p, open[at]);
                if (i == 0 || c < chosen_cost ||
                    (c == chosen_cost && members(open[at]).size() < members(open[chosen]).size())) {
                    chosen = at;
                    chosen_cost = c;
                }
            }
            const int g = open[chosen];
            place(p, g);
            cost_.meet += chosen_cost.meet;
            cost_.balance += chosen_cost.balance;
            if (static_cast<int>(members(g).size()) == sizes_[static_cast<std::size_t>(g)]) {
                open[chosen] = open.back();
                open.pop_back();
            }
        }
        for (long long a : ahead_of_) cost_.order -= a * a;
    }

    // What swapping players a and b (in different groups) changes.
    Cost swap_delta(int a, int b) const {
        const int ga = group_of(a), gb = group_of(b);
        long long meet = 0;
        for (int x : members(gb))
            if (x != b) meet += meetings_->weight(a, x) - meetings_->weight(b, x);
        for (int x : members(ga))
            if (x != a) meet += meetings_->weight(b, x) - meetings_->weight(a, x);
        long long balance = 0;
        const int ca = cls_[static_cast<std::size_t>(a)], cb = cls_[static_cast<std::size_t>(b)];
        if (ca != cb)
            balance = -(count(ga, ca) - 1) + count(gb, ca) - (count(gb, cb) - 1) + count(ga, cb);
        // Group ga's total moves by d, gb's by -d.
        const long long d = ahead(b) - ahead(a);
        const long long order = -(2 * d * (ahead_of(ga) - ahead_of(gb)) + 2 * d * d);
        return {meet, balance, order};
    }

    void swap_players(int a, int b, const Cost& delta) {
        const int ga = group_of(a), gb = group_of(b);
        const int sa = slot_of_[static_cast<std::size_t>(a)], sb = slot_of_[static_cast<std::size_t>(b)];
        members_[static_cast<std::size_t>(ga)][static_cast<std::size_t>(sa)] = b;
        members_[static_cast<std::size_t>(gb)][static_cast<std::size_t>(sb)] = a;
        group_of_[static_cast<std::size_t>(a)] = gb;
        group_of_[static_cast<std::size_t>(b)] = ga;
        slot_of_[static_cast<std::size_t>(a)] = sb;
        slot_of_[static_cast<std::size_t>(b)] = sa;
        const int ca = cls_[static_cast<std::size_t>(a)], cb = cls_[static_cast<std::size_t>(b)];
        --count_ref(ga, ca);
        ++count_ref(gb, ca);
        --count_ref(gb, cb);
        ++count_ref(ga, cb);
        const long long d = ahead(b) - ahead(a);
        ahead_of_[static_cast<std::size_t>(ga)] += d;
        ahead_of_[static_cast<std::size_t>(gb)] -= d;
        cost_ = cost_ + delta;
    }

    const Cost& cost() const { return cost_; }
    int group_of(int p) const { return group_of_[static_cast<std::size_t>(p)]; }
    const std::vector<int>& members(int g) const { return members_[static_cast<std::size_t>(g)]; }
    const std::vector<std::vector<int>>& groups() const { return members_; }

private:
    Cost joining_cost(int p, int g) const {
        long long meet = 0;
        for (int x : members(g)) meet += meetings_->weight(p, x);
        return {meet, count(g, cls_[static_cast<std::size_t>(p)]), 0};
    }
    long long ahead(int p) const { return (*ahead_)[static_cast<std::size_t>(p)]; }
    long long ahead_of(int g) const { return ahead_of_[static_cast<std::size_t>(g)]; }
    void place(int p, int g) {
        slot_of_[static_cast<std::size_t>(p)] = static_cast<int>(members(g).size());
        members_[static_cast<std::size_t>(g)].push_back(p);
        group_of_[static_cast<std::size_t>(p)] = g;
        ahead_of_[static_cast<std::size_t>(g)] += ahead(p);
        ++count_ref(g, cls_[static_cast<std::size_t>(p)]);
    }
    int count(int g, int c) const {
        return class_count_[static_cast<std::size_t>(g) * static_cast<std::size_t>(classes_) +
                            static_cast<std::size_t>(c)];
    }
    int& count_ref(int g, int c) {
        return class_count_[static_cast<std::size_t>(g) * static_cast<std::size_t>(classes_) +
                            static_cast<std::size_t>(c)];
    }

    std::vector<int> sizes_;
    std::vector<int> cls_;
    int classes_;
    const Meetings* meetings_;
    const std::vector<long long>* ahead_;
    std::vector<int> group_of_, slot_of_;
    std::vector<std::vector<int>> members_;
    std::vector<int> class_count_;
    std::vector<long long> ahead_of_;
    Cost cost_;
};

// A place's weight: first off +kPlace, last -kPlace, whole numbers for up to
// ten groups (2520 divides evenly by 1 to 10) and rounded beyond.
constexpr long long kPlace = 2520;

// Length of the late-acceptance list: a swap is taken when it is no worse
// than the grouping of this many steps before.
constexpr std::size_t kLateAcceptance = 64;

}  // namespace

std::uint64_t draw_seed(const std::string& date, const std::vector<Player>& players) {
    std::vector<std::int32_t> clocks;
    for (const Player& p : players) clocks.push_back(p.clock);
    std::sort(clocks.begin(), clocks.end());
    // FNV-1a over the date's characters and each clock number's four bytes,
    // low byte first, so the seed is the same on every machine.
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](std::uint8_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (char c : date) mix(static_cast<std::uint8_t>(c));
    for (std::int32_t clock : clocks) {
        const std::uint32_t u = static_cast<std::uint32_t>(clock);
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint8_t>(u >> shift));
    }
    return h;
}

Draw draw_round(const std::vector<Player>& players, const std::vector<Round>& history,
                const std::string& date, const DrawOptions& options) {
    Draw draw;
    const int n = static_cast<int>(players.size());
    const std::vector<int> sizes = group_sizes(n, options.group_size);
    if (sizes.empty()) return draw;

    // Ranks: lowest average first, clock number between equal averages. A
    // damaged average that is no number ranks last rather than upsetting the sort.
    const auto avg_of = [&](int i) {
        const float a = players[static_cast<std::size_t>(i)].avg;
        return std::isnan(a) ? std::numeric_limits<float>::infinity() : a;
    };
    std::vector<int> by_rank(static_cast<std::size_t>(n));
    std::iota(by_rank.begin(), by_rank.end(), 0);
    std::stable_sort(by_rank.begin(), by_rank.end(), [&](int a, int b) {
        if (avg_of(a) != avg_of(b)) return avg_of(a) < avg_of(b);
        return players[static_cast<std::size_t>(a)].clock < players[static_cast<std::size_t>(b)].clock;
    });
    std::unordered_map<std::int32_t, int> rank_of;
    for (int r = 0; r < n; ++r) rank_of.emplace(players[static_cast<std::size_t>(by_rank[static_cast<std::size_t>(r)])].clock, r);

    // The meetings and the starting places of the rounds before this one,
    // latest first.
    Meetings meetings(n);
    std::vector<long long> gone_ahead(static_cast<std::size_t>(n), 0);
    int ago = 0;
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (it->date == date) continue;
        const long long recency = ago < kRecentRounds ? kRecentRounds - ago : 0;
        const std::size_t groups = it->groups.size();
        for (std::size_t g = 0; g < groups; ++g) {
            std::vector<int> ranks;
            for (std::int32_t clock : it->groups[g])
                if (const auto r = rank_of.find(clock); r != rank_of.end()) ranks.push_back(r->second);
            std::sort(ranks.begin(), ranks.end());
            ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
            for (std::size_t i = 0; i < ranks.size(); ++i)
                for (std::size_t j = i + 1; j < ranks.size(); ++j) meetings.add(ranks[i], ranks[j], recency);
            // How far ahead of the middle of the field the group went off,
            // +kPlace first to -kPlace last, weighing less with each round
            // back as the meetings do.
            const long long last = static_cast<long long>(groups) - 1, place = static_cast<long long>(g);
            const long long ahead = last > 0 ? kPlace * (last - 2 * place) / last : 0;
            for (int r : ranks) gone_ahead[static_cast<std::size_t>(r)] += ahead * recency;
        }
        ++ago;
    }
    meetings.finish();

    const std::vector<int> cls = classes_of(n, options.group_size);
    const Cost floor{0, balance_floor(sizes, n, options.group_size), 0};
    std::mt19937_64 rng(draw_seed(date, players));
    Grouping grouping(sizes, cls, options.group_size, meetings, gone_ahead);
    // Without places on file every grouping orders as well as any other.
    const bool places_matter = std::any_of(gone_ahead.begin(), gone_ahead.end(), [](long long a) { return a != 0; });
    std::vector<std::vector<int>> best_groups;
    Cost best;
    const auto started = std::chrono::steady_clock::now();
    const int restarts = std::max(1, options.restarts);
    const long long per_restart = std::max(0LL, options.iterations) / restarts;
    bool stop = false;
    for (int restart = 0; restart < restarts && !stop; ++restart) {
        grouping.fill_greedily(rng);
        if (best_groups.empty() || grouping.cost() < best) {
            best = grouping.cost();
            best_groups = grouping.groups();
        }
        std::vector<Cost> late(kLateAcceptance, grouping.cost());
        for (long long i = 0; i < per_restart && sizes.size() > 1; ++i) {
            if (best.meet == floor.meet && best.balance == floor.balance && !places_matter) {
                stop = true;
                break;
            }
            if (options.time_limit.count() > 0 && (draw.iterations_run & 1023) == 0 &&
                std::chrono::steady_clock::now() - started >= options.time_limit) {
                stop = true;
                break;
            }
            ++draw.iterations_run;
            const int a = static_cast<int>(below(rng, static_cast<std::uint64_t>(n)));
            const int b = static_cast<int>(below(rng, static_cast<std::uint64_t>(n)));
            if (grouping.group_of(a) == grouping.group_of(b)) continue;
            const Cost delta = grouping.swap_delta(a, b);
            const Cost candidate = grouping.cost() + delta;
            Cost& slot = late[static_cast<std::size_t>(i) % kLateAcceptance];
            if (candidate <= grouping.cost() || candidate <= slot) grouping.swap_players(a, b, delta);
            if (grouping.cost() < slot) slot = grouping.cost();
            if (grouping.cost() < best) {
                best = grouping.cost();
                best_groups = grouping.groups();
            }
        }
    }

    // Groups in order of how far ahead their players have gone off lately,
    // added up: the least go first, the most last, which keeps each player's
    // place near the middle over the weeks. Within a group, lowest average
    // first.
    std::vector<long long> front_of(best_groups.size(), 0);
    for (std::size_t g = 0; g < best_groups.size(); ++g) {
        std::sort(best_groups[g].begin(), best_groups[g].end());
        for (int r : best_groups[g]) front_of[g] += gone_ahead[static_cast<std::size_t>(r)];
    }
    std::vector<std::size_t> order(best_groups.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return front_of[a] < front_of[b]; });
    for (std::size_t g : order) {
        std::vector<int> group;
        int met = 0;
        for (std::size_t i = 0; i < best_groups[g].size(); ++i) {
            group.push_back(by_rank[static_cast<std::size_t>(best_groups[g][i])]);
            for (std::size_t j = i + 1; j < best_groups[g].size(); ++j) {
                const int c = meetings.count(best_groups[g][i], best_groups[g][j]);
                met += c > 0 ? 1 : 0;
                draw.repeats += c;
            }
        }
        draw.groups.push_back(std::move(group));
        draw.met_before.push_back(met);
    }
    draw.same_class_pairs = best.balance;
    return draw;
}

Round round_of(const Draw& draw, const std::vector<Player>& players, const std::string& date) {
    Round round{date, {}};
    for (const std::vector<int>& group : draw.groups) {
        std::vector<std::int32_t> clocks;
        for (int i : group) clocks.push_back(players[static_cast<std::size_t>(i)].clock);
        round.groups.push_back(std::move(clocks));
    }
    return round;
}

}  // namespace rotation
