// A keystroke in the player pick list of score entry: Down (then Up back) and
// PgDn (then PgUp back) in a list of 32,767 players and in one of 10. Each
// iteration is the key pair as the program takes it from the terminal: the
// key read, the list moved and drawn, the screen composed and shown.
#include <algorithm>
#include <string>
#include <vector>

#include "bench_league.h"
#include "ui/league.h"
#include "bench_terminal.h"
#include "ui/pick_lists.h"
#include "figures.h"
#include "kit/keys.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "shell/clock.h"

namespace bench {

namespace {

void PickKeys(benchmark::State& state, int count, int forth, int back) {
    fresh_kit();
    InitColors();
    kbidle(Background);
    league.members = make_members(count);
    char** names = BuildMemberPickList();
    if (!names) {
        state.SkipWithError("no pick list");
        return;
    }
    // The bar starts in the middle of the list, away from either end.
    const int window = std::min(count + 1, 12);
    for (int page = 0; page < count / 2 / (window - 1); ++page) terminal().queue(key::PgDn);
    bool going_back = false;
    terminal().set_source([&]() -> kit::Event {
        if (going_back) {
            going_back = false;
            return Key(back);
        }
        if (!state.KeepRunning()) return Key(key::Esc);
        going_back = true;
        return Key(forth);
    });
    const int picked = wpickstr(6, 35, 6 + window, 70, BOX_DOUBLE, attrs.borders.attr,
                                attrs.windows.attr, attrs.bars.attr, names, AddCrsTitle);
    terminal().clear();
    kbidle(nullptr);
    FreePickList(names);
    league = League{};
    if (picked != -1) state.SkipWithError("the list did not end with Esc");
}

}  // namespace

void register_picklist_benchmarks() {
    const int big = config().quick ? 300 : 32767;
    for (int count : {big, 10}) {
        const std::string n = std::to_string(count);
        shared_settings(benchmark::RegisterBenchmark(("picklist/Down+Up/" + n).c_str(),
                                                     [count](benchmark::State& s) {
                                                         PickKeys(s, count, key::Down, key::Up);
                                                     }));
        shared_settings(benchmark::RegisterBenchmark(("picklist/PgDn+PgUp/" + n).c_str(),
                                                     [count](benchmark::State& s) {
                                                         PickKeys(s, count, key::PgDn, key::PgUp);
                                                     }));
    }
}

}  // namespace bench
