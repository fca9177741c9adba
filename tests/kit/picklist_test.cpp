// Pick lists: 30 players in a window of 11 inside rows (rows 6 to 18, as the
// program's player lists), scrolling, letter jumps, Enter, Esc and the mouse.
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace {

using kit_test::KitTest;

constexpr int kTop = 6, kLeft = 42, kBottom = 18, kRight = 77;
constexpr int kBars = 0x70, kText = 0x1E;

int opened = 0;
void OnOpen() {
    ++opened;
    wtitle(" Select ", TLEFT, kText);
}

class PickLists : public KitTest {
public:
    std::vector<std::string> names;
    std::vector<char*> ptrs;

    void SetUp() override {
        KitTest::SetUp();
        opened = 0;
        // "Name 00".."Name 29", but every fifth begins with a B and every
        // seventh with a small c.
        for (int i = 0; i < 30; ++i) {
            std::string n = "Name " + std::to_string(100 + i).substr(1);
            if (i % 5 == 0) n[0] = 'B';
            if (i % 7 == 0) n[0] = 'c';
            names.push_back(n);
        }
        for (auto& n : names) ptrs.push_back(n.data());
        ptrs.push_back(nullptr);
    }

    int pick() {
        return wpickstr(kTop, kLeft, kBottom, kRight, BOX_DOUBLE, kText, kText, kBars, ptrs.data(),
                        OnOpen);
    }
    // The pick list's screen once the script has run dry.
    void pick_until_dry() { EXPECT_THROW(pick(), kit_test::ScriptEnded); }
    static std::string row_text(int inside_row) { return text(kTop + 1 + inside_row, kLeft + 1, 7); }
    static int bar_row() {
        for (int r = 0; r < 11; ++r)
            if (attr(kTop + 1 + r, kLeft + 1) == kBars) return r;
        return -1;
    }
};

TEST_F(PickLists, ShowsTheFirstElevenWithTheBarOnTheFirst) {
    pick_until_dry();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(text(kTop, kLeft + 1, 8), " Select ");
    EXPECT_EQ(row_text(0), "came 00");
    EXPECT_EQ(row_text(10), "Bame 10");
    EXPECT_EQ(bar_row(), 0);
    for (int c = kLeft + 1; c < kRight; ++c) EXPECT_EQ(attr(kTop + 1, c), kBars);
    EXPECT_EQ(ch(kBottom, kLeft), 0xC8);
}

TEST_F(PickLists, TheBarScrollsTheListPastTheWindow) {
    struct Case {
        std::vector<int> keys;
        const char* first_row;
        int bar;
        int picked;
    };
    const Case cases[] = {
        {{}, "came 00", 0, 0},
        {std::vector<int>(10, key::Down), "came 00", 10, 10},
        {std::vector<int>(11, key::Down), "Name 01", 10, 11},
        {{key::PgDn}, "Name 01", 10, 11},
        {{key::PgDn, key::PgDn, key::PgDn}, "Name 19", 10, 29},
        {{key::End}, "Name 19", 10, 29},
        {{key::End, key::Down}, "Name 19", 10, 29},   // no further than the last
        {{key::End, key::PgUp}, "Name 18", 0, 18},
        {{key::End, key::Home}, "came 00", 0, 0},
        {{key::Up}, "came 00", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        for (int k : c.keys) keys({k});
        pick_until_dry();
        EXPECT_EQ(row_text(0), c.first_row);
        EXPECT_EQ(bar_row(), c.bar);
        kit_reset();
        for (int k : c.keys) keys({k});
        keys({key::Enter});
        EXPECT_EQ(pick(), c.picked);
        EXPECT_EQ(whandle(), 0) << "the window closes";
    }
}

TEST_F(PickLists, ALetterJumpsToTheNextEntryWithThatInitial) {
    struct Case {
        const char* typed;
        int picked;
    };
    const Case cases[] = {
        {"b", 5},     // B at 0? no: 0 is c (every seventh wins); next B after 0 is 5
        {"bb", 10},
        {"bbbbb", 25},
        {"bbbbbb", 5},   // round the end (0 is a c)
        {"C", 7},        // case-blind
        {"n", 1},
        {"z", 0},        // nothing begins with z: the bar stays
        {" ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        kit_reset();
        typed(c.typed);
        keys({key::Enter});
        EXPECT_EQ(pick(), c.picked);
    }
}

TEST_F(PickLists, EscGivesMinusOneOnlyWhileTheEscSwitchIsOn) {
    keys({key::Esc});
    EXPECT_EQ(pick(), -1);
    wsetesc(false);
    keys({key::Esc, key::Down, key::Enter});
    EXPECT_EQ(pick(), 1);
}

TEST_F(PickLists, QueuedKeysAreReadFirst) {
    // A caller puts the bar back where it was with queued Down keys.
    for (int i = 0; i < 13; ++i) kbput(key::Down);
    pick_until_dry();
    EXPECT_EQ(row_text(10), "Name 13");
    EXPECT_EQ(bar_row(), 10);
}

TEST_F(PickLists, TheMousePicksTheEntryClickedAndNothingElse) {
    click(kTop + 1 + 4, kLeft + 10);
    EXPECT_EQ(pick(), 4);
    // Outside the window, on its frame and on its title a click is no
    // answer: the bar stays where the keys put it.
    keys({key::Down, key::Down});
    click(0, 0);
    click(kTop + 5, kLeft);
    click(kBottom, kLeft + 10);
    click(kTop, kLeft + 3);
    keys({key::Enter});
    EXPECT_EQ(pick(), 2);
    keys({key::Down});
    click(3, 3, kit::MouseButton::WheelDown);
    click(3, 3, kit::MouseButton::Right);
    EXPECT_EQ(pick(), -1);
}

// Strings that begin with a mark area (team numbers and a bar, a tick): with
// wpickkeycol a letter looks past it, and an accented letter is found by its
// plain one either way round. The setting holds for one list only.
TEST_F(PickLists, ALetterCanLookPastAMarkAreaAndFindsAccentedLetters) {
    std::vector<std::string> marked = {" 1\xB3" "Adams, Al", "   Baker, Bo", "\xFB  \x90tienne, Ed",
                                       " 2\xB3" "Evans, Cy", "   Ek, Di"};
    std::vector<char*> list;
    for (auto& m : marked) list.push_back(m.data());
    list.push_back(nullptr);
    const auto run = [&list] {
        return wpickstr(kTop, kLeft, kBottom, kRight, BOX_DOUBLE, kText, kText, kBars, list.data(), nullptr);
    };
    const struct {
        std::vector<int> keys;
        int picked;
    } cases[] = {
        {{'e', key::Enter}, 2},                 // E-acute counts as e
        {{'E', 'e', key::Enter}, 3},
        {{'e', 'e', 'e', 'e', key::Enter}, 2},  // round the end
        {{0x82, key::Enter}, 2},                // e-acute typed finds it too
        {{'b', key::Enter}, 1},
        {{'1', key::Enter}, 0},                 // digits of the marks are not looked at
    };
    for (const auto& c : cases) {
        for (int k : c.keys) keys({k});
        wpickkeycol(3);
        EXPECT_EQ(run(), c.picked) << "keys: " << c.keys.size();
    }
    // Without the setting the first column counts: ' ' starts most, so 'b'
    // finds nothing and the bar stays.
    keys({'b', key::Enter});
    EXPECT_EQ(run(), 0);
}

TEST_F(PickLists, ALongestListOf32767EntriesWorksLikeAShortOne) {
    std::vector<std::string> many;
    for (int i = 0; i < 32767; ++i) many.push_back((i % 2 ? "a" : "b") + std::to_string(i));
    std::vector<char*> list;
    for (auto& s : many) list.push_back(s.data());
    list.push_back(nullptr);
    for (int i = 0; i < 32767; ++i) kbput(key::Down);   // a caller's queued keys
    keys({key::PgUp, 'b', 'a'});
    pick_until_dry();
    kit_reset();
    keys({key::End, 'b', 'b', key::Enter});
    EXPECT_EQ(wpickstr(6, 42, 18, 77, BOX_DOUBLE, kText, kText, kBars, list.data(), nullptr), 2)
        << "from the last entry round to the second b";
    keys({key::End, key::Up, key::Enter});
    EXPECT_EQ(wpickstr(6, 42, 18, 77, BOX_DOUBLE, kText, kText, kBars, list.data(), nullptr), 32765);
}

TEST_F(PickLists, EmptyListsAndWindowsThatCannotOpenGiveMinusOne) {
    char* none[] = {nullptr};
    EXPECT_EQ(wpickstr(6, 42, 18, 77, BOX_DOUBLE, kText, kText, kBars, none, OnOpen), -1);
    EXPECT_EQ(wpickstr(6, 42, 18, 77, BOX_DOUBLE, kText, kText, kBars, nullptr, OnOpen), -1);
    EXPECT_EQ(wpickstr(6, 42, 30, 77, BOX_DOUBLE, kText, kText, kBars, ptrs.data(), OnOpen), -1);
    EXPECT_EQ(opened, 0);
}

TEST_F(PickLists, LongEntriesAreCutAtTheWindowEdge) {
    std::string longname(100, 'x');
    char* list[] = {longname.data(), nullptr};
    keys({key::Enter});
    EXPECT_EQ(wpickstr(6, 42, 8, 50, BOX_DOUBLE, kText, kText, kBars, list, nullptr), 0);
    keys({});
    EXPECT_THROW(wpickstr(6, 42, 8, 50, BOX_DOUBLE, kText, kText, kBars, list, nullptr),
                 kit_test::ScriptEnded);
    EXPECT_EQ(text(7, 43, 7), "xxxxxxx");
    EXPECT_EQ(ch(7, 50), 0xBA);
}

// ---- strings made as they are shown (wpickfn) ---------------------------------

// The strings wpickfn asks for, and how many times it asked.
const std::vector<std::string>* made_from = nullptr;
long made = 0;
const char* make_entry(int n) {
    ++made;
    static std::string text;
    text = made_from->at(static_cast<std::size_t>(n));
    return text.c_str();
}

// Whatever the keys, a list made as it is shown looks and answers exactly as
// the same strings given as an array: the same screen at every step's end,
// the same pick.
TEST_F(PickLists, AListMadeAsShownIsTheArrayOfItsStrings) {
    made_from = &names;
    const std::vector<std::vector<int>> scripts = {
        {},
        {key::PgDn},
        {key::PgDn, key::PgDn, key::PgDn, key::PgUp},
        {key::End, key::Up, key::Up},
        {key::Down, key::Down, key::Home},
        {'b', 'b', 'n'},
        {'c', key::PgDn, 'C'},
        {'z'},
    };
    for (const std::vector<int>& script : scripts) {
        SCOPED_TRACE(script.size());
        const auto run = [&](bool as_made, bool enter) {
            kit_reset();
            opened = 0;
            for (int k : script) keys({k});
            if (enter) keys({key::Enter});
            wpickkeycol(1);
            if (as_made)
                return wpickfn(kTop, kLeft, kBottom, kRight, BOX_DOUBLE, kText, kText, kBars,
                               static_cast<int>(names.size()), make_entry, OnOpen);
            return wpickstr(kTop, kLeft, kBottom, kRight, BOX_DOUBLE, kText, kText, kBars, ptrs.data(),
                            OnOpen);
        };
        EXPECT_THROW(run(false, false), kit_test::ScriptEnded);
        const kit::ScreenBuffer from_array = screen();
        EXPECT_THROW(run(true, false), kit_test::ScriptEnded);
        EXPECT_EQ(opened, 1);
        for (int r = 0; r < kit::kRows; ++r)
            for (int c = 0; c < kit::kCols; ++c) {
                ASSERT_EQ(screen().cells[r][c].ch, from_array.cells[r][c].ch) << r << "," << c;
                ASSERT_EQ(screen().cells[r][c].attr, from_array.cells[r][c].attr) << r << "," << c;
            }
        const int picked = run(false, true);
        EXPECT_EQ(run(true, true), picked);
    }
}

// Opening and moving make only the rows in view, however long the list; the
// first letter makes every string once, for the index of initials.
TEST_F(PickLists, AListMadeAsShownMakesOnlyTheRowsInView) {
    std::vector<std::string> many;
    for (int i = 0; i < 32767; ++i) many.push_back((i % 2 ? "a" : "b") + std::to_string(i));
    made_from = &many;
    const auto run = [&] {
        return wpickfn(kTop, kLeft, kBottom, kRight, BOX_DOUBLE, kText, kText, kBars, 32767, make_entry, nullptr);
    };
    made = 0;
    keys({key::PgDn, key::PgDn, key::End, key::PgUp, key::Enter});
    EXPECT_EQ(run(), 32767 - 1 - 11);
    EXPECT_LE(made, 11 * (1 + 4)) << "the opening and each move make the eleven rows in view, no more";
    made = 0;
    keys({key::End, 'b', 'b', key::Enter});
    EXPECT_EQ(run(), 2) << "from the last entry round to the second b";
    EXPECT_LE(made, 32767 + 11 * (1 + 3));
    EXPECT_EQ(wpickfn(kTop, kLeft, kBottom, kRight, BOX_DOUBLE, kText, kText, kBars, 0, make_entry, OnOpen), -1);
    EXPECT_EQ(wpickfn(kTop, kLeft, kBottom, kRight, BOX_DOUBLE, kText, kText, kBars, 3, nullptr, OnOpen), -1);
    EXPECT_EQ(opened, 0);
}

}  // namespace
