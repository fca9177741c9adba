/*
 * Shows the cards posted from phones one at a time and turns the answer into a stored card, a
 * written decision, or neither. PhoneCards reads the inbox afresh each round, then Find and Show
 * match the card to today's lists and draw it. Approve stores through StoreCard before Decide
 * writes to the inbox, while Reject only writes the decision. That order matters: a card stored
 * without its decision comes back as waiting, and AlreadyStored then looks for its score line.
 * WaitingPhoneCards counts the same inbox separately, from a copy it keeps between calls.
 */
#include "scoring/phone_cards.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "data/file_names.h"
#include "data/lists.h"
#include "data/phone_cards.h"
#include "data/points.h"
#include "data/score_line.h"
#include "handlers/menu_handlers.h"
#include "kit/kit.h"
#include "scoring/store_card.h"
#include "sys/file_io.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "data/change_log.h"
#include "ui/commit_change.h"   // PlayerName, PlayerText
#include "ui/settings.h"

namespace {

// The window and its inside rows.
constexpr int kTop = 6, kLeft = 1, kBottom = 21, kRight = 78;
// The posts take rows 7 to 10, which leaves row 11 for the count of further posts and row 12 for
// the note. Row 13, the menu, is the last of the 14 inside rows between the borders at 6 and 21,
// so raising kShownPosts means moving the rows below.
constexpr int kPlayerRow = 2, kCourseRow = 3, kHoleRow = 5, kParRow = 6, kFirstPostRow = 7;
constexpr int kShownPosts = 4;
constexpr int kNoteRow = 12, kMenuRow = 13;
// Where the strokes start on a post's row: "1 " + poster (20) + " " + time (8) + " ".
constexpr int kStrokesCol = 32;

enum Choice { kApprove = 1, kReject = 2, kSkip = 3 };

// The card's player and course on today's lists (-1 when gone).
struct Found {
    int player = -1;
    int course = -1;
};

// The match is exact, and the first course wins where two share a name.
int FindCourse(const std::string& name) {
    for (std::size_t i = 0; i < league.courses.size(); ++i)
        if (field_text(league.courses[i].course_name) == name) return static_cast<int>(i);
    return -1;
}

Found Find(const phone::Waiting& w) {
    Found f;
    f.player = FindMemberByClock(league.members, w.player);
    // Where the posts agree they agree on the course too.
    f.course = FindCourse(w.posts.front()->card.course);
    return f;
}

// Returns exactly `width` characters, cut or padded with blanks; the column arithmetic in PostRow
// and Show counts on that.
std::string Fit(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text + std::string(width - text.size(), ' ');
}

// A poster who is not on the member list is still named, by his number.
std::string Poster(std::int32_t clock) {
    const int at = FindMemberByClock(league.members, clock);
    return at < 0 ? "I.D. " + std::to_string(clock) : PlayerName(league.members[static_cast<std::size_t>(at)]);
}

// Course pars are indexed from 1, so hole 1 moves from course.pars[1] to pars[0], in step with the
// strokes array.
void Pars(const course_rec& course, int (&pars)[9]) {
    for (int h = 0; h < 9; ++h) pars[h] = course.pars[h + 1];
}

// What a post scores on the course (no course: no points).
std::string PostRow(std::size_t n, const phone::InboxCard& post, const course_rec* course) {
    char buf[128];
    std::string row = std::to_string(n) + " " + Fit(Poster(post.card.by), 20) + " " + post.card.time + " ";
    int total = 0;
    for (int s : post.card.strokes) {
        std::snprintf(buf, sizeof buf, "%3d", s);
        row += buf;
        total += s;
    }
    // Width 8 sets the total under " Strokes" in Show's heading, and the width 7 used for the
    // points sets them under " Points".
    std::snprintf(buf, sizeof buf, "%8d", total);
    row += buf;
    if (course) {
        int pars[9];
        Pars(*course, pars);
        std::snprintf(buf, sizeof buf, "%7d", ScoreCard(settings.points_eq, pars, post.card.strokes).pointtot);
        row += buf;
    }
    return row;
}

void Show(const phone::Waiting& w, std::size_t n, std::size_t of, const Found& found) {
    // The par line and the line for further posts are drawn only for some cards, so the rows of
    // the card before must be wiped first.
    wclear();
    char buf[128];
    std::snprintf(buf, sizeof buf, "Card %zu of %zu, posted on %s", n, of, w.date.c_str());
    wprints(0, 1, attrs.windows.attr, buf);
    const std::string player = found.player >= 0 ? PlayerText(league.members[static_cast<std::size_t>(found.player)])
                                                 : "I.D. " + std::to_string(w.player) + " - not on file";
    wprints(kPlayerRow, 1, attrs.windows.attr, ("Player   " + player).c_str());
    const std::string& course_name = w.posts.front()->card.course;
    const course_rec* course = found.course >= 0 ? &league.courses[static_cast<std::size_t>(found.course)] : nullptr;
    wprints(kCourseRow, 1, attrs.windows.attr,
            ("Course   " + course_name + (course ? "" : " - not on file")).c_str());
    // 27 characters of label and the 5 of "Hole " make 32, so hole 1 starts at kStrokesCol, just
    // where PostRow starts the first stroke.
    std::string holes = Fit("Posted by             at", kStrokesCol - 5) + "Hole ";
    std::string pars = Fit("", kStrokesCol - 5) + "Par  ";
    int par_total = 0;
    for (int h = 1; h <= 9; ++h) {
        std::snprintf(buf, sizeof buf, "%3d", h);
        holes += buf;
        if (course) {
            std::snprintf(buf, sizeof buf, "%3d", course->pars[h]);
            pars += buf;
            par_total += course->pars[h];
        }
    }
    holes += " Strokes Points";
    if (course) {
        std::snprintf(buf, sizeof buf, "%8d", par_total);
        pars += buf;
    }
    wprints(kHoleRow, 1, attrs.windows.attr, holes.c_str());
    if (course) wprints(kParRow, 1, attrs.windows.attr, pars.c_str());
    for (std::size_t i = 0; i < w.posts.size() && i < kShownPosts; ++i)
        wprints(kFirstPostRow + static_cast<int>(i), 1, attrs.windows.attr, PostRow(i + 1, *w.posts[i], course).c_str());
    // Six posts fill rows 7 to 10 with the first four and put "and 2 more posts" on row 11.
    if (w.posts.size() > kShownPosts) {
        std::snprintf(buf, sizeof buf, "  and %zu more posts", w.posts.size() - kShownPosts);
        wprints(kFirstPostRow + kShownPosts, 1, attrs.windows.attr, buf);
    }
    const char* note = w.posts.size() == 1 ? ""
                       : w.agree()        ? "Every post of this card agrees."
                                          : "The posts differ: Approve asks which one to store.";
    wprints(kNoteRow, 1, attrs.windows.attr, note);
}

int AskChoice() {
    wmenubegc();
    wmenuitem(kMenuRow, 18, " Approve ", 'A', kApprove, 0, nullptr, help::kPhoneCards);
    wmenuitem(kMenuRow, 31, " Reject ", 'R', kReject, 0, nullptr, help::kPhoneCards);
    wmenuitem(kMenuRow, 43, " Skip ", 'S', kSkip, 0, nullptr, help::kPhoneCards);
    wmenuend(kApprove, M_HORZ, 0, 0, attrs.windows.attr, attrs.Qsel.attr, attrs.nosel.attr, attrs.bars.attr);
    return wmenuget();
}

// The post to store where the posts differ: 1..n, or -1 on Esc.
int PickPost(const phone::Waiting& w) {
    // At most nine posts are listed, since each is picked with a single digit key, '1' to '9'.
    const int shown = static_cast<int>(std::min<std::size_t>(w.posts.size(), 9));
    const int window = OpenWindow(12, 14, 14 + shown, 66, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (window == 0) return -1;
    wtitle(" Which Post Is The Card? ", TLEFT, attrs.windows.attr);
    // The texts are complete before the first c_str() is handed to the menu, because a push_back
    // that regrows the vector could invalidate such a pointer. The vector must also live until
    // wmenuget returns.
    std::vector<std::string> texts;
    for (int i = 0; i < shown; ++i) {
        int total = 0;
        for (int s : w.posts[static_cast<std::size_t>(i)]->card.strokes) total += s;
        texts.push_back(Fit(std::to_string(i + 1) + "  as " + Poster(w.posts[static_cast<std::size_t>(i)]->card.by) +
                                " posted it, " + std::to_string(total) + " strokes",
                            49));
    }
    wmenubegc();
    for (int i = 0; i < shown; ++i)
        wmenuitem(i, 1, texts[static_cast<std::size_t>(i)].c_str(), '1' + i, i + 1, 0, nullptr, help::kPhoneCards);
    wmenuend(1, M_VERT, 0, 0, attrs.windows.attr, attrs.Qsel.attr, attrs.nosel.attr, attrs.bars.attr);
    const int chosen = wmenuget();
    wclosewin(window);
    return chosen >= 1 && chosen <= shown ? chosen : -1;
}

// Every post of the card decided alike; false (said) when the inbox would
// not take a decision.
bool Decide(const phone::Waiting& w, const phone::Decision& decision) {
    // The loop runs over w.all, not w.posts, so that no post of the card is left undecided. EEXIST
    // passes as success: a post that already has its decision does not stop the others, and a run
    // that failed half way can be repeated.
    for (const phone::InboxCard* post : w.all) {
        int err = 0;
        if (!phone::write_decision(settings.datafilepath, post->id, decision, err) && err != EEXIST) {
            std::string text = std::string(kPhoneInboxName) + " cannot be written: " + std::strerror(err);
            if (text.size() > 52) text.resize(52);
            Error(text.c_str(), 30, 1);
            return false;
        }
    }
    return true;
}

// Whether the player's score files hold this very line already: a card
// stored just before a crash kept its decision from being written.
bool AlreadyStored(const member_rec& m, const std::string& line) {
    // The comparison is on the whole line, so the caller must format it from the same strokes,
    // course and time that StoreCard will use.
    const std::string want = line.substr(0, line.size() - 2);   // without its CR LF
    for (const std::string& path : {ScoreFileName(settings.datafilepath, m.clocknum),
                                    ArchiveFileName(settings.datafilepath, m.clocknum)}) {
        // Both files are searched because an older card may have moved from the active file to the
        // archive. Reading is bounded at 16 MiB, and a file that yields no bytes is passed over.
        const auto bytes = file_io::read_bounded(path, std::size_t{16} << 20);
        if (!bytes) continue;
        std::size_t at = 0;
        while (at < bytes->size()) {
            std::size_t end = bytes->find('\n', at);
            // A last line without a newline still counts; it ends where the data ends.
            if (end == std::string::npos) end = bytes->size();
            std::string_view l(bytes->data() + at, end - at);
            if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
            if (l == want) return true;
            at = end + 1;
        }
    }
    return false;
}

// Each return before the AlreadyStored test leaves the inbox untouched, so the card is still
// waiting when PhoneCards reads again.
void Approve(const phone::Waiting& w, const Found& found) {
    if (found.player < 0) {
        Error(("Player I.D. " + std::to_string(w.player) + " is not on file - reject the card").c_str(), 30, 1);
        return;
    }
    if (found.course < 0 || !CourseScorable(league.courses[static_cast<std::size_t>(found.course)])) {
        Error("The card's course is not on file - reject the card", 30, 1);
        return;
    }
    const phone::InboxCard* post = w.posts.front();
    if (!w.agree()) {
        const int chosen = PickPost(w);
        if (chosen < 0) return;   // no card is stored until one is chosen
        // PickPost counts from 1, so choice 2 is w.posts[1].
        post = w.posts[static_cast<std::size_t>(chosen - 1)];
        if (FindCourse(post->card.course) < 0) {
            Error("That post's course is not on file - reject the card", 30, 1);
            return;
        }
    }
    const std::size_t player = static_cast<std::size_t>(found.player);
    // The course is looked up again because the chosen post may name another one than the first
    // post, which `found` describes. The index is valid here: an agreed card passed the check on
    // found.course, a chosen one the check just above.
    const course_rec course = league.courses[static_cast<std::size_t>(FindCourse(post->card.course))];
    int pars[9];
    Pars(course, pars);
    const CardSums sums = ScoreCard(settings.points_eq, pars, post->card.strokes);
    const CardOrigin origin{"Card from a phone: " + PlayerName(league.members[player]), phone::posted_at(post->card)};
    const phone::Decision approved{true, changelog::stamp(kit::terminal().now()), ""};
    // StoreCard takes its time from origin.when too, so this line equals the one it would write.
    // On a match only the missing decision is written.
    if (AlreadyStored(league.members[player], FormatScoreLine(post->card.strokes, course, origin.when))) {
        Decide(w, approved);
        return;
    }
    // The decision follows only a store that returned 1. After a failed store the card stays
    // undecided and comes up again.
    if (StoreCard(player, course, post->card.strokes, sums, &origin) == 1) Decide(w, approved);
}

void Reject(const phone::Waiting& w) {
    // The picture has one '*' for each of the 40 characters, and the buffer one more place for the
    // NUL.
    constexpr int kReasonLength = 40;
    char reason[kReasonLength + 1] = {};
    const std::string picture(kReasonLength, '*');
    whelpushc(help::kPhoneCards);
    const int stat = EditString(15, 10, " Why is the card rejected? (Esc: it stays) ", reason, picture.c_str());
    whelpclr();
    if (stat != 0) return;
    // An empty reason is replaced by a standing text, so a rejection is never recorded without
    // one.
    Decide(w, phone::Decision{false, changelog::stamp(kit::terminal().now()), reason[0] ? reason : "Rejected at the terminal"});
}

using Key = std::pair<std::int32_t, std::string>;

}  // namespace

int WaitingPhoneCards() {
    // Counted every few seconds while the program runs: what was read whole
    // last time (a card or decision never changes once whole) is not read again.
    static std::string dir;
    static phone::Inbox known;
    // What was read from one data folder must not be reused for another, so a changed path drops
    // it all.
    if (dir != settings.datafilepath) known = {};
    dir = settings.datafilepath;
    known = phone::read_inbox(dir, std::nullopt, &known);
    return static_cast<int>(phone::waiting(known).size());
}

std::string WaitingPhoneCardsText(int count) {
    if (count <= 0) return {};
    if (count == 1) return "1 card from a phone is waiting";
    return std::to_string(count) + " cards from phones are waiting";
}

void PhoneCards() {
    std::set<Key> skipped;
    int window = 0;
    for (;;) {
        const phone::Inbox inbox = phone::read_inbox(settings.datafilepath);
        const std::vector<phone::Waiting> all = phone::waiting(inbox);
        // These pointers lead into `all`, so both live for one round only. Skipped cards are
        // therefore remembered by player and date, which still match after the next read.
        std::vector<const phone::Waiting*> left;
        for (const phone::Waiting& w : all)
            if (!skipped.count({w.player, w.date})) left.push_back(&w);
        if (left.empty()) {
            if (window) wclosewin(window);
            // The notice appears only if nothing waits and nothing was skipped; when just skipped
            // cards remain, the window closes without a word.
            if (all.empty() && skipped.empty()) Error("No cards from phones are waiting", 20, 1);
            return;
        }
        if (!window) {
            window = OpenWindow(kTop, kLeft, kBottom, kRight, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
            if (window == 0) return;
            wtitle(" Phone Cards ", TLEFT, attrs.borders.attr);
        }
        const phone::Waiting& w = *left.front();
        const Found found = Find(w);
        // Skipped cards count as passed: with 5 waiting and 2 of them skipped, 3 are left and the
        // next is card 3 of 5.
        const std::size_t n = all.size() - left.size() + 1;
        Show(w, n, all.size(), found);
        whelpushc(help::kPhoneCards);
        const int choice = AskChoice();
        whelpclr();
        switch (choice) {
        case kApprove: Approve(w, found); break;
        case kReject: Reject(w); break;
        // A skip writes nothing, and the set ends with this visit, so the card is offered again on
        // the next one.
        case kSkip: skipped.insert({w.player, w.date}); break;
        default:
            wclosewin(window);
            return;
        }
    }
}
