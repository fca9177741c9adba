/*
 * Puts the handicap rules in a form, checks what was typed and saves the result as one change.
 * HandicapRules repeats the form until its texts make valid rules or Esc ends it, then hands the
 * rules to save. When handicaps go on and no basis file exists, save first replays the league
 * behind a progress window and asks for consent. Basis and rules join the same plan, and only the
 * last step commits it, so an earlier return leaves it uncommitted.
 */
#include "shell/handicap_rules.h"

#include <cstdio>
#include <cstring>

#include "data/file_names.h"
#include "data/handicap/basis.h"
#include "data/handicap/course_data.h"
#include "kit/kit.h"
#include "shell/handlers.h"
#include "sys/file_io.h"
#include "text/entered_text.h"
#include "ui/attributes.h"
#include "ui/commit_change.h"
#include "ui/dialogs.h"
#include "ui/help_categories.h"
#include "ui/league.h"
#include "ui/settings.h"

namespace {

// Limit for the list of course names. The window in confirm, columns 14 to 62, has 47 columns
// inside its borders, and text starts at column 1.
constexpr int kLineWidth = 44;

const char* on_off(bool on) { return on ? "on" : "off"; }

// The form edits these buffers in place. Each is one longer than its field and starts zeroed, so
// setting only the first character still leaves a terminated string.
struct RuleTexts {
    char on[2] = {};
    char allowance[4] = {};
    char scores[3] = {};
    char caps[2] = {};
    char reduction[2] = {};
};

RuleTexts texts_of(const handicap::Rules& r) {
    RuleTexts t;
    t.on[0] = r.on ? 'Y' : 'N';
    std::snprintf(t.allowance, sizeof t.allowance, "%3d", r.allowance);
    std::snprintf(t.scores, sizeof t.scores, "%2d", r.scores);
    t.caps[0] = r.caps ? 'Y' : 'N';
    t.reduction[0] = r.reduction ? 'Y' : 'N';
    return t;
}

// A blank or any other letter counts as no.
bool yes(const char* t) { return t[0] == 'Y' || t[0] == 'y'; }

// Commas go in from the right, so the places still to come do not shift: 1234567 gets one at 4,
// then at 1, giving 1,234,567. Stopping at 0 keeps 123 from becoming ,123.
std::string with_commas(std::size_t n) {
    std::string s = std::to_string(n);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

// The form; false on Esc. `field` is the field the form opens in.
bool read_form(RuleTexts& t, int field) {
    const int a = attrs.windows.attr;
    wprints(1, 2, a, "Handicaps on (Y/N) ..................");
    wprints(2, 2, a, "Allowance, individual play (%) ....");
    wprints(3, 2, a, "Recent scores considered (3-20) ....");
    wprints(4, 2, a, "Soft and hard caps (Y/N) ............");
    wprints(5, 2, a, "Exceptional-score reduction (Y/N) ...");
    // The order of definition numbers the fields from 0. HandicapRules reopens the form at 1 for
    // the allowance and 2 for the scores, so moving a field here changes those numbers too.
    winpbeg(attrs.field.attr, attrs.bars.attr);
    winpdef(1, 41, t.on, "Y", 'U', 1, nullptr, help::kHandicapRules);
    winpdef(2, 39, t.allowance, "%%%", '9', 1, nullptr, help::kHandicapRules);
    winpdef(3, 40, t.scores, "%%", '9', 1, nullptr, help::kHandicapRules);
    winpdef(4, 41, t.caps, "Y", 'U', 1, nullptr, help::kHandicapRules);
    winpdef(5, 41, t.reduction, "Y", 'U', 1, nullptr, help::kHandicapRules);
    winpfield(field);
    return winpread() == 0;
}

// The progress of the replay, in a window of its own, shown as it goes.
class Progress {
public:
    Progress() {
        window_ = OpenWindow(15, 10, 17, 65, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 0);
        if (window_) wtitle(" Turning Handicaps On ", TLEFT, attrs.windows.attr);
    }
    ~Progress() {
        if (window_) wclosewin(window_);
    }
    void show(std::size_t done, std::size_t total) {
        // wprints writes to the active window, so nothing is drawn while another window is active.
        if (!window_ || whandle() != window_) return;
        const std::string line = "Replaying the stored cards: " + with_commas(done) + " of " + with_commas(total) +
                                 " players";
        // Blanks up to 54 characters cover the end of a longer earlier line. The sizes are
        // unsigned, so the comparison comes first: a negative difference would wrap to a huge
        // count.
        wprints(0, 1, attrs.windows.attr, (line + std::string(54 > line.size() ? 54 - line.size() : 0, ' ')).c_str());
        kit_present();
    }

private:
    int window_ = 0;
};

// What the replay gave, and whether the user goes ahead.
bool confirm(const handicap::TurnOnSummary& s) {
    const std::vector<std::string> lines = TurnOnLines(s);
    const int height = static_cast<int>(lines.size());
    // The height follows the text and keeps the question below: three lines give rows 6 to 11 with
    // the question at 13, six give 6 to 14 and 16.
    const int window = OpenWindow(6, 14, 8 + height, 62, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (window == 0) return false;
    wtitle(" Turning Handicaps On ", TLEFT, attrs.windows.attr);
    for (int i = 0; i < height; ++i) wprints(i, 1, attrs.windows.attr, lines[static_cast<std::size_t>(i)].c_str());
    whelpushc(help::kHandicapRules);
    const int answer = YesNoBox(10 + height, 40, " Turn Handicaps On ", 1);
    whelpclr();
    wclosewin(window);
    return answer == 1;
}

// The change: the rules, and the first time the basis with them.
void save(const handicap::Rules& now) {
    const changelog::Places places = LeaguePlaces();
    const std::string& dir = settings.datafilepath;
    door::Plan plan(HandicapRulesDescription(now));
    // An existing basis is kept, so turning handicaps off and on again neither replays nor asks.
    if (now.on && !file_io::exists(dir + kHandicapBasisName)) {
        const auto courses = handicap::read_course_data(dir);
        if (!courses) {
            Error("HCPCOURS.DAT cannot be read - nothing was changed", 30, 1);
            return;
        }
        const handicap::Basis basis{ChangeTime(), now, *courses};
        handicap::TurnOnSummary summary;
        {
            // The end of this block closes the progress window before confirm opens its own.
            Progress progress;
            summary = handicap::replay_league(dir, league.members, basis,
                                              [&](std::size_t done, std::size_t total) { progress.show(done, total); });
        }
        // A No drops the rules along with the basis, so handicaps are not turned on without one.
        if (!confirm(summary)) return;
        plan.description = "Handicaps turned on: " + with_commas(summary.cards) + " cards of " +
                           with_commas(summary.players) + " players replayed";
        if (!door::replace_whole(plan, places, kHandicapBasisName, handicap::basis_bytes(basis))) {
            Error("HCPBASIS.DAT cannot be read - nothing was changed", 30, 1);
            return;
        }
    }
    if (!door::replace_whole(plan, places, kHandicapRulesName, handicap::rules_line(now))) {
        Error("HCPRULES.DAT cannot be read - nothing was changed", 30, 1);
        return;
    }
    const door::Result r = CommitChange(plan);
    if (!r.made()) Error(CommitMessage(r).c_str(), 30, 1);
}

}  // namespace

std::string HandicapRulesDescription(const handicap::Rules& r) {
    return std::string("Handicap rules: ") + on_off(r.on) + ", allowance " + std::to_string(r.allowance) + "%, " +
           std::to_string(r.scores) + " scores, caps " + on_off(r.caps) + ", reduction " + on_off(r.reduction);
}

std::vector<std::string> TurnOnLines(const handicap::TurnOnSummary& s) {
    std::vector<std::string> lines;
    lines.push_back(with_commas(s.cards) + (s.cards == 1 ? " card" : " cards") + " of " + with_commas(s.players) +
                    (s.players == 1 ? " player" : " players") + " replayed with today's");
    lines.push_back("course data; " + with_commas(s.with_index) + (s.with_index == 1 ? " player has" : " players have") +
                    " a handicap");
    lines.push_back("index (league, nine holes).");
    if (!s.courses_without_data.empty()) {
        const std::size_t n = s.courses_without_data.size();
        lines.push_back(with_commas(n) + (n == 1 ? " course" : " courses") + " played without handicap data");
        lines.push_back("(slope 113, indexes 1-9 in hole order):");
        std::string names;
        for (const std::string& c : s.courses_without_data) {
            // Each name is tried here first, so it goes in whole or not at all: names of 20 and 22
            // characters make 44 with the separator and fit, while 20 and 23 make 45 and end the
            // list.
            const std::string next = names.empty() ? c : names + ", " + c;
            if (next.size() > static_cast<std::size_t>(kLineWidth)) {
                names += names.size() + 4 <= static_cast<std::size_t>(kLineWidth) ? ", ..." : "";
                break;
            }
            names = next;
        }
        lines.push_back(names);
    }
    return lines;
}

void HandicapRules() {
    const std::string& dir = settings.datafilepath;
    // read_rules returns rules even when there is no file, so this flag is what lets unchanged
    // rules still be saved the first time.
    const bool had_file = file_io::exists(dir + kHandicapRulesName);
    const handicap::Rules was = handicap::read_rules(dir);
    const int window = OpenWindow(10, 26, 18, 74, BOX_DOUBLE, attrs.borders.attr, attrs.windows.attr, 1);
    if (window == 0) return;
    wtitle(" Handicap Rules ", TLEFT, attrs.windows.attr);
    RuleTexts texts = texts_of(was);
    int field = 0;
    std::optional<handicap::Rules> now;
    while (read_form(texts, field)) {
        handicap::Rules r;
        r.on = yes(texts.on);
        r.allowance = static_cast<int>(EnteredNumber(texts.allowance));
        r.scores = static_cast<int>(EnteredNumber(texts.scores));
        r.caps = yes(texts.caps);
        r.reduction = yes(texts.reduction);
        // 0 is a valid allowance, so an empty field has to be told by its text: three blanks have
        // a leading run of 3, equal to the length, and are refused.
        if (r.allowance < 0 || r.allowance > 100 || texts.allowance[0] == '\0' ||
            std::strspn(texts.allowance, " ") == std::strlen(texts.allowance)) {
            Error("The allowance must be 0 to 100%", 20, 1);
            field = 1;
            continue;
        }
        if (!handicap::rules_valid(r)) {
            Error("Recent scores considered: 3 to 20", 20, 1);
            field = 2;
            continue;
        }
        now = r;
        break;
    }
    wclosewin(window);
    if (!now || (had_file && *now == was)) return;
    save(*now);
}
