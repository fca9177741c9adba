/*
 * Keeps the count of waiting phone cards on the menu bar's border. ShowPhoneNotice ties the shared
 * notice state to a newly opened bar window, and RefreshPhoneNotice does nothing until that has
 * happened. Both draw through Draw, which skips text already shown.
 */
#include "shell/phone_notice.h"

#include <sys/stat.h>

#include <string>

#include "data/file_names.h"
#include "data/phone_cards.h"
#include "kit/kit.h"
#include "scoring/phone_cards.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "ui/settings.h"

namespace {

constexpr int kRecountSeconds = 15;
// The single line of the bar's border a notice is written over.
constexpr char kBorderLine = static_cast<char>(0xC4);

struct Notice {
    int window = 0;
    std::string shown;          // the text on the border now
    long long counted_at = -1;  // seconds into the day of the last count
    struct timespec inbox_time {};
    bool inbox_seen = false;
};
Notice notice;

long long SecondsNow() {
    const text::LocalTime t = kit::terminal().now();
    return (static_cast<long long>(t.hour) * 60 + t.minute) * 60 + t.second;
}

// The border text ending two columns before the bar's right corner.
void Draw(const std::string& text) {
    if (text == notice.shown || notice.window == 0) return;
    const int before = whandle();
    if (wactiv(notice.window) != 0) return;
    // Old and new text end at the same column, so a shorter one would leave the start of the old
    // standing; the border line is restored first.
    if (!notice.shown.empty())
        wmessage(std::string(notice.shown.size(), kBorderLine).c_str(), 1, 78 - static_cast<int>(notice.shown.size()),
                 attrs.borders.attr);
    if (!text.empty()) wmessage(text.c_str(), 1, 78 - static_cast<int>(text.size()), attrs.borders.attr);
    notice.shown = text;
    wactiv(before);
}

std::string Count() {
    notice.counted_at = SecondsNow();
    const std::string text = WaitingPhoneCardsText(WaitingPhoneCards());
    return text.empty() ? text : " " + text + " ";
}

// Records what it sees, so a change is reported once. A folder that appears or vanishes also
// counts as a change.
bool InboxChanged() {
    struct stat st {};
    const std::string dir = phone::inbox_dir(settings.datafilepath);
    const bool seen = ::stat(dir.c_str(), &st) == 0;
    const bool changed = seen != notice.inbox_seen || (seen && (st.st_mtim.tv_sec != notice.inbox_time.tv_sec ||
                                                                st.st_mtim.tv_nsec != notice.inbox_time.tv_nsec));
    notice.inbox_seen = seen;
    if (seen) notice.inbox_time = st.st_mtim;
    return changed;
}

}  // namespace

void ShowPhoneNotice(int bar_window, bool at_startup) {
    notice.window = bar_window;
    notice.shown.clear();   // a new window: nothing on its border yet
    // Called only to record the folder's present state, so the next refresh does not take it for a
    // change.
    InboxChanged();
    const std::string text = Count();
    Draw(text);
    if (at_startup && !text.empty()) Error(text.substr(1, text.size() - 2).c_str(), 20, 1);
}

void RefreshPhoneNotice() {
    if (notice.window == 0) return;
    const long long now = SecondsNow();
    // The clock restarts at midnight: a count at 86390 and a time of 5 give a smaller number,
    // which counts as due.
    const bool due = now < notice.counted_at || now - notice.counted_at >= kRecountSeconds;
    if (InboxChanged() || due) Draw(Count());
}
