#include "data/reports/rankings.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "data/ranking_order.h"
#include "text/print_text.h"
#include "data/reports/player_text.h"
#include "text/text_fields.h"


namespace reports {

const char* rank_notice(int whichlist) {
    return whichlist != kPointsRanking ? "Now printing the average ranking data"
                                       : "Now printing the points ranking data";
}

namespace {

// How many rows ahead a player's record is asked for.
constexpr std::size_t kLookAhead = 8;

// Rows made straight into a block of the report's bytes and handed over a
// block at a time, each row ended as lprintf ends a piece (CR LF) and a form
// feed after every 54 rows: one append for a few hundred rows, not one each.
// A row that is no usual line (a line feed in a damaged name, or longer than
// a piece holds) goes through PrintText's own piece, cut the same way.
class RowBatch {
public:
    explicit RowBatch(PrintText& out) : out_(&out) {}
    // Room for one row: the name field and every number field at their
    // widest, its CR LF and a form feed.
    char* room() {
        if (static_cast<std::size_t>(std::end(block_) - end_) < kRowRoom) flush();
        return end_;
    }
    // The row made at room() ends at `p`.
    void end_row(char* p) {
        const std::size_t length = static_cast<std::size_t>(p - end_);
        // Only the names can hold a line feed; a branch-free look over them.
        bool line_feed = false;
        for (std::size_t i = 0; i < static_cast<std::size_t>(kNameWidth); ++i) line_feed |= end_[i] == '\n';
        if (line_feed || length + 1 > kPieceMost) {
            const std::string_view made(end_, length);
            flush();
            out_->begin_piece().append(made).append(1, '\n');
            out_->end_piece();
        } else {
            p[0] = '\r';
            p[1] = '\n';
            end_ = p + 2;
        }
        if (++page_rows_ > 53) {
            *end_++ = '\f';
            page_rows_ = 0;
        }
    }
    void flush() {
        out_->put_raw(std::string_view(block_, static_cast<std::size_t>(end_ - block_)));
        end_ = block_;
    }

private:
    static constexpr std::size_t kPieceMost = 255;
    static constexpr std::size_t kRowRoom = kNameWidth + 2 * text::kMaxBody + 16;
    PrintText* out_;
    char block_[16 * 1024];
    char* end_ = block_;
    int page_rows_ = 0;
};

}  // namespace

std::string rank_list_text(const League& league, int whichlist, const std::string& header) {
    std::vector<const member_rec*> sortarray;
    sortarray.reserve(league.members.size());
    for (const member_rec& m : league.members) sortarray.push_back(&m);

    PrintText out;
    // A row is 59 bytes with its CR LF; a form feed follows every 54 rows.
    out.reserve(league.members.size() * 60 + 512);
    if (whichlist != kPointsRanking) {
        sort_by_average(sortarray);
        out.lprintf("                %s%s", header.c_str(), " - Averages Ranking\n");
    } else {
        sort_by_points(sortarray);
        out.lprintf("                %s%s", header.c_str(), " - Points Ranking\n");
    }
    out.put("                              * Denotes League Member\n\n");
    out.put("          Name                   Player #  Points   Avg\n\n");
    RowBatch rows(out);
    for (std::size_t i = 0; i < sortarray.size(); ++i) {
        // The players come in ranked order, scattered over the list: asking
        // for a player's record a few rows ahead hides the wait for memory.
        if (i + kLookAhead < sortarray.size()) {
            const auto* ahead = reinterpret_cast<const char*>(sortarray[i + kLookAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(member_rec) - 1);
        }
        const member_rec* m = sortarray[i];
        // The name field, then "%9ld   %2d   %+6.2f %c\n".
        char* const row = rows.room();
        char* p = put_name_field(row, *m);
        p = text::put_int(p, m->clocknum, {.width = 9});
        p = static_cast<char*>(std::memcpy(p, "   ", 3)) + 3;
        p = text::put_int(p, m->points, {.width = 2});
        p = static_cast<char*>(std::memcpy(p, "   ", 3)) + 3;
        p = text::put_fixed(p, static_cast<double>(m->avg), 2, {.width = 6, .plus = true});
        *p++ = ' ';
        *p++ = m->status != 0 ? '*' : ' ';
        rows.end_row(p);
    }
    rows.flush();
    out.formfeed();
    return out.release();
}

}  // namespace reports
