// The bout's view plays each frame's events once: a frame simulated again,
// as after a rollback, gives the same events and is not heard twice.
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "bout/bout_step.h"
#include "bout_driver.h"
#include "bout_view/bout_view.h"
#include "battle_support.h"
#include "kit/fake/fake_kit.h"
#include "services/assets.h"

TEST(BoutView, AFrameSimulatedAgainGivesTheSameEventsAndIsHeardOnce) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_OUHAN);
    SkipToFight();
    StepBout(BTN_A);
    StepBout();
    const Bout before = SaveBout();
    StepBout();  // the shot leaves: its sound is this frame's event
    const BoutEvents first = gBoutEvents;
    ASSERT_EQ(FakePlayCount(gSndShot), 1);

    // The same frame again, as after a rollback: the same events, not played.
    RestoreBout(before);
    StepBout();
    EXPECT_TRUE(gBoutEvents == first);
    EXPECT_EQ(FakePlayCount(gSndShot), 1);

    // Two frames back and both again: still nothing new is heard ...
    const Bout twoBack = SaveBout();
    StepBouts(3);
    const int played = static_cast<int>(FakeCalls().size());
    RestoreBout(twoBack);
    StepBouts(3);
    EXPECT_EQ(static_cast<int>(FakeCalls().size()), played);
    // ... and the next new frames are played as usual.
    StepBouts(10);
    StepBout(BTN_A);
    StepBouts(2);
    EXPECT_EQ(FakePlayCount(gSndShot), 2);
}

TEST(BoutView, EnteringABoutPlaysItsFramesWhateverItsFrameCount) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_OUHAN);
    SkipToFight();
    StepBouts(30);
    // A replay starts at the frame count its bout began with, below the
    // frames already played: entering the view plays it from there.
    gBattleFrame = 5;
    EnterBoutView();
    FakeClearCalls();
    StepBout(BTN_A);
    StepBouts(2);
    EXPECT_EQ(FakePlayCount(gSndShot), 1);
}
