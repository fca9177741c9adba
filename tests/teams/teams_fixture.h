// What the team dialog tests share: a league of four players started in the
// whole program, the way to the team menu's entries, and how the screen shows
// a pick entry and a message.
#pragma once

#include <cerrno>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "sys/file_io.h"
#include "kit/keys.h"
#include "shell/app.h"
#include "support/faults.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace teams_test {

// Ames, Baker, Cole, Dunn in list order, clock numbers 1 to 4.
inline std::vector<member_rec> Four() {
    return {ft::member(1, "Al", "Ames"), ft::member(2, "Bo", "Baker"), ft::member(3, "Cy", "Cole"),
            ft::member(4, "Di", "Dunn")};
}

inline ft::LeagueOptions Quiet() {
    ft::LeagueOptions o;
    o.setup.diag_flg = 0;
    return o;
}

// The colours of the default set-up file.
constexpr int kBars = 0x70;
constexpr int kWindows = 0x1E;

// The team menu's entries, typed from the menu bar.
inline void Open(ft::Session& app, char entry) {
    app.screen();
    app.type('T', entry);
}

// The pick window's inside starts at row 9, column 3.
constexpr int kFirstEntryRow = 9;
constexpr int kEntryCol = 3;

// Moves the bar to entry n from the top and picks it.
inline void Pick(ft::Session& app, int n) {
    app.type(key::Home);
    for (int i = 0; i < n; ++i) app.type(key::Down);
    app.type(key::Enter);
}

// A text as the message window's inside row shows it: centred in 54 columns.
inline std::string Centred(std::string_view text) {
    std::string row(54, ' ');
    row.replace(static_cast<std::size_t>((55 - static_cast<int>(text.size())) / 2), text.size(), text);
    return row;
}
inline std::string MessageRow(const ft::Screen& s) { return s.text(16, 11, 54); }

// The whole program, with every operation of kind `op` on a file whose name
// holds `name` (or, when `exact`, is `name`) failing as a disk that will not
// let it happen.
inline void FailingOn(file_io::Op op, std::string name, bool exact = false) {
    ft::fail_on_files(op, exact ? ft::named(std::move(name)) : ft::holding(std::move(name)), EACCES,
                      ft::Hits::Every);
    fairlog_main();
}

}  // namespace teams_test
