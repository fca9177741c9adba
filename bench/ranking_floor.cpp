// The least a points ranking can cost: the same bytes as the program's report,
// made with no printf at all (the players ordered by counting, the digits written
// straight into a buffer reserved once, CR before LF) and written to the
// file. No dialog, no printer test, no formatting library: what is left is
// the work every ranking must do, in memory obtained for the report as the
// program's is. The bytes are checked against the program's.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_league.h"
#include "figures.h"
#include "data/ranking_order.h"
#include "data/reports/rankings.h"

namespace bench {

namespace {

// Digits of a non-negative number before `end`; returns where they start.
char* digits(char* end, unsigned long v) {
    do {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return end;
}

// `text` right-aligned in `width` columns at `p`; returns the end.
char* right(char* p, const char* text, const char* text_end, int width) {
    const auto n = static_cast<int>(text_end - text);
    for (int i = n; i < width; ++i) *p++ = ' ';
    std::memcpy(p, text, static_cast<std::size_t>(n));
    return p + n;
}

// One row: the 32-column name, clock number in 9, points in 2, the average
// signed with two decimals in 6, the league mark. The benchmark league's
// averages are hundredths between -5 and 15, so rounding to the nearest
// hundredth is exact for them (the byte check below holds the floor to that).
char* row(char* p, const member_rec& m) {
    char* const name = p;
    const std::size_t last = strnlen(m.last_name, sizeof m.last_name);
    const std::size_t first = strnlen(m.first_name, sizeof m.first_name);
    std::memcpy(p, m.last_name, last);
    p += last;
    *p++ = ',';
    *p++ = ' ';
    std::memcpy(p, m.first_name, first);
    p += first;
    while (p < name + 32) *p++ = ' ';
    char buf[24];
    char* const end = buf + sizeof buf;
    char* s = digits(end, static_cast<unsigned long>(m.clocknum));
    p = right(p, s, end, 9);
    std::memcpy(p, "   ", 3);
    p += 3;
    s = digits(end, static_cast<unsigned long>(m.points));
    p = right(p, s, end, 2);
    std::memcpy(p, "   ", 3);
    p += 3;
    const long hundredths = std::lround(static_cast<double>(m.avg) * 100);
    const unsigned long mag = static_cast<unsigned long>(hundredths < 0 ? -hundredths : hundredths);
    s = end;
    *--s = static_cast<char>('0' + mag % 10);
    *--s = static_cast<char>('0' + mag / 10 % 10);
    *--s = '.';
    s = digits(s, mag / 100);
    *--s = hundredths < 0 ? '-' : '+';
    p = right(p, s, end, 6);
    *p++ = ' ';
    *p++ = m.status != 0 ? '*' : ' ';
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

void PointsRankingNoPrintfFloor(benchmark::State& state) {
    DataDir dir;
    const std::vector<member_rec> list = make_members(config().players);
    const std::string printer = dir / "FAIRLOG.PRN";
    std::string expected;
    {
        League l;
        l.members = list;
        expected = reports::rank_list_text(l, reports::kPointsRanking, "The Fairlog");
    }
    static constexpr char kHeading[] =
        "                The Fairlog - Points Ranking\r\n"
        "                              * Denotes League Member\r\n\r\n"
        "          Name                   Player #  Points   Avg\r\n\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(printer.c_str());
        state.ResumeTiming();
        // Each report obtains its memory, as the program's does: a buffer
        // reused across reports would hide the cost of its pages.
        const std::unique_ptr<char[]> out(new char[list.size() * 64 + 4096]);
        std::vector<const member_rec*> order;
        order.reserve(list.size());
        for (const member_rec& m : list) order.push_back(&m);
        // The order by counting (points are 16-bit): two passes over the
        // players, the least an ordering of them can cost.
        sort_by_points(order);
        char* p = out.get();
        std::memcpy(p, kHeading, sizeof kHeading - 1);
        p += sizeof kHeading - 1;
        int rows = 0;
        for (const member_rec* m : order) {
            p = row(p, *m);
            if (++rows > 53) {
                *p++ = '\f';
                rows = 0;
            }
        }
        *p++ = '\f';
        const int fd = ::open(printer.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0) {
            state.SkipWithError("cannot open the printer file");
            return;
        }
        for (const char* q = out.get(); q < p;) {
            const ssize_t n = ::write(fd, q, static_cast<std::size_t>(p - q));
            if (n <= 0) break;
            q += n;
        }
        ::close(fd);
    }
    if (read_bytes(printer) != expected) state.SkipWithError("the floor's bytes differ from the program's");
}

}  // namespace

void register_ranking_floor_benchmark() {
    shared_settings(benchmark::RegisterBenchmark("ranking/floor_sort_digits_write", PointsRankingNoPrintfFloor));
}

}  // namespace bench
