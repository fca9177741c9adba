// Key waits: the queue before the keyboard, the idle hook, getchf, F1,
// Ctrl-Break and the hang-up, the mouse as keys, timed waits and tones.
#include <string>
#include <vector>

#include "kit/help_state.h"
#include "kit_fixture.h"

namespace {

using kit_test::Exited;
using kit_test::KitTest;

using Keys = KitTest;

// The idle hook takes no arguments and returns nothing, so it reports through a global that the
// test sets to zero first.
int idle_calls = 0;
void CountIdle() { ++idle_calls; }

TEST_F(Keys, QueuedKeysAreReadBeforeTheKeyboard) {
    // This key waits in the terminal's script, while the next two go into the kit's own queue.
    // They come out first although they were put in later.
    keys({'k'});
    kbput('q');
    kbput(key::Down);
    EXPECT_EQ(getxch(), 'q');
    EXPECT_EQ(getxch(), key::Down);
    EXPECT_EQ(term.waits, 0) << "the terminal was not asked";
    EXPECT_EQ(getxch(), 'k');
    kbput('x');
    kbclear();
    keys({'y'});
    EXPECT_EQ(getxch(), 'y') << "kbclear threw the queued key away";
}

TEST_F(Keys, TheIdleHookRunsAndTheScreenIsShownWhileAKeyIsAwaited) {
    idle_calls = 0;
    kbidle(CountIdle);
    // Two empty events and then a key make three waits, and each is preceded by one call of the
    // hook and one showing of the screen, hence the 3 in both counts below.
    term.script.push_back({kit::EventKind::None});
    term.script.push_back({kit::EventKind::None});
    keys({'a'});
    EXPECT_EQ(getxch(), 'a');
    EXPECT_EQ(idle_calls, 3);
    EXPECT_EQ(term.presents, 3);
    kbput('b');
    EXPECT_EQ(getxch(), 'b');
    EXPECT_EQ(idle_calls, 3) << "a queued key is there at once";
}

TEST_F(Keys, GetchfTakesOnlyItsCharactersEscOrTheDefault) {
    struct Case {
        std::vector<int> keys;
        const char* accept;
        int defch;
        int result;
    };
    // A key outside the list is skipped, and so is Enter when there is no default. With a default,
    // Enter returns it, unless the list itself holds '\r'. Esc returns 0 even when a default is
    // given.
    const Case cases[] = {
        {{'x', 'N'}, "YyNn", 0, 'N'},
        {{key::Enter, 'n'}, "YyNn", 0, 'n'},
        {{key::Enter}, "YyNn", 'Y', 'Y'},
        {{'q', key::Esc}, "YyNn", 'Y', 0},
        {{key::Enter}, "\r", 0, '\r'},
    };
    for (const Case& c : cases) {
        wopen(13, 25, 15, 60, BOX_DOUBLE, 0x1E, 0x1E);
        wgotoxy(0, 26);
        for (int k : c.keys) keys({k});
        EXPECT_EQ(getchf(c.accept, c.defch), c.result);
        // The results 0 and '\r' have no visible character to look for. For the others, inside
        // column 26 of a window whose inside starts at column 26 is screen column 52.
        if (c.result > ' ') {
            EXPECT_EQ(ch(14, 52), c.result) << "echoed at the cursor";
        }
        wclose();
    }
    wsetesc(false);
    keys({key::Esc});
    EXPECT_EQ(getchf("Yy", 0), 0) << "whatever the Esc switch";
}

TEST_F(Keys, TheMouseReadsAsKeys) {
    click(3, 3);
    click(3, 3, kit::MouseButton::Right);
    click(3, 3, kit::MouseButton::WheelUp);
    click(3, 3, kit::MouseButton::WheelDown);
    EXPECT_EQ(getxch(), key::Enter);
    EXPECT_EQ(getxch(), key::Esc);
    EXPECT_EQ(getxch(), key::Up);
    EXPECT_EQ(getxch(), key::Down);
}

int breaks = 0;
void CountBreak() { ++breaks; }

TEST_F(Keys, CtrlBreakCallsTheHandlerAtAKeyWaitOrATimedWait) {
    breaks = 0;
    setbreak(CountBreak);
    // The break is dealt with inside the wait, which then goes on to the 'a', so getxch never
    // returns the break as a key.
    term.script.push_back({kit::EventKind::Break});
    keys({'a'});
    EXPECT_EQ(getxch(), 'a');
    EXPECT_EQ(breaks, 1);
    // Raises the break through the terminal's flag instead of its script. The handler runs once
    // more and the full 100 ms are still slept.
    term.break_asked = true;
    delay(100);
    EXPECT_EQ(breaks, 2);
    EXPECT_EQ(term.slept_ms, 100);
}

TEST_F(Keys, WithoutAHandlerCtrlBreakAndAHangUpEndTheProgramWithStatusZero) {
    term.script.push_back({kit::EventKind::Break});
    // The fake terminal's exit_program throws Exited, so a program end shows up as an exception
    // out of getxch, and a normal return is the failure.
    try {
        getxch();
        FAIL() << "getxch came back";
    } catch (const Exited& e) {
        EXPECT_EQ(e.status, 0);
    }
    // A handler is set this time, and the hang-up must end the program all the same.
    setbreak(CountBreak);
    term.script.push_back({kit::EventKind::Hangup});
    try {
        getxch();
        FAIL() << "getxch came back";
    } catch (const Exited& e) {
        EXPECT_EQ(e.status, 0);
    }
}

// Both start with values the test does not expect, so a viewer that was never called fails the
// checks.
int viewer_category = -1;
bool viewer_saw_enabled = true;
void Viewer() {
    // Read before whelpcat(0) below changes it. The viewer then leaves the category and the cursor
    // altered, so the test can see that they are put back.
    viewer_category = help_category_to_show();
    viewer_saw_enabled = help_enabled();
    wopen(3, 8, 21, 71, BOX_SINGLE, 0x4E, 0x4E);
    whelpcat(0);
    showcur();
    getxch();   // F1 in here is only a key
    wclose();
}

TEST_F(Keys, F1OpensHelpAndTheDialogFindsEverythingAsItWas) {
    whelp_set_viewer(Viewer);
    ASSERT_EQ(whelpdef("./FAIRLOG.HLP", key::F1, 0x4E, 0x47, 0x4F, 0x74, nullptr), 0);
    EXPECT_EQ(help_definition().file, "./FAIRLOG.HLP");
    const int mine = wopen(10, 10, 12, 20, BOX_SINGLE, 7, 7);
    whelpcat(7);
    // The first F1 opens the viewer, the second is read by the viewer's own getxch because help is
    // disabled there, and 'z' is left for the outer call.
    keys({key::F1, key::F1, 'z'});
    EXPECT_EQ(getxch(), 'z') << "F1 was swallowed";
    EXPECT_EQ(viewer_category, 7);
    EXPECT_FALSE(viewer_saw_enabled);
    EXPECT_TRUE(help_enabled());
    EXPECT_EQ(whelpcurrent(), 7);
    EXPECT_EQ(whandle(), mine);
    EXPECT_FALSE(screen().cursor_visible);
    whelp_set_viewer(nullptr);
}

TEST_F(Keys, WithoutHelpDefinedF1IsAnOrdinaryKey) {
    keys({key::F1});
    EXPECT_EQ(getxch(), key::F1);
}

TEST_F(Keys, TheHelpStackHoldsTwentyAndTheCategoryToShowFallsBackToIt) {
    EXPECT_EQ(help_category_to_show(), 0);
    whelpcat(31);
    EXPECT_EQ(whelpush(), 0);
    // With no current category, the one to show comes from the top of the stack, here the 31 just
    // pushed.
    whelpcat(0);
    EXPECT_EQ(help_category_to_show(), 31);
    // With 31 already in the first place, 1 to 19 fill the twenty. The 99 is refused without
    // replacing anything, so 19 stays on top.
    for (int i = 1; i < 20; ++i) EXPECT_EQ(whelpushc(i), 0);
    EXPECT_EQ(whelpushc(99), 1) << "full";
    EXPECT_EQ(help_category_to_show(), 19);
    whelpcat(5);
    EXPECT_EQ(help_category_to_show(), 5);
    whelpclr();
    EXPECT_EQ(whelpcurrent(), 0);
    EXPECT_EQ(help_category_to_show(), 0);
    EXPECT_EQ(whelpdef(nullptr, key::F1, 0, 0, 0, 0, nullptr), 1);
}

TEST_F(Keys, DelayShowsTheScreenFirstAndToneCallsIgnoreLowFrequencies) {
    prints(0, 0, 7, "shown");
    delay(1200);
    // prints only changes the composed screen; it is delay that presents it, once, before
    // sleeping.
    EXPECT_EQ(term.presents, 1);
    EXPECT_EQ(term.shown.cells[0][0].ch, 's');
    EXPECT_EQ(term.slept_ms, 1200);
    sound(0);
    // 18 is the highest frequency ignored and 19 the lowest passed on. The fake terminal records
    // nosound as 0, which gives the list 19, 0.
    sound(18);
    sound(19);
    nosound();
    EXPECT_EQ(term.tones, (std::vector<int>{19, 0}));
    EXPECT_NE(videoinit(), 8);
    EXPECT_EQ(msinit(), 1);
}

}  // namespace
