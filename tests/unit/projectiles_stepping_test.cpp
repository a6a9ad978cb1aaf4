// The projectiles that step one panel per animation cycle, played through the
// battle frame: 双刃's charge-shot wave and 波転's wave (竹風's tree, the third,
// is played with its move).
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "move_play.h"

namespace {

constexpr int CHARGE_WAVE_STEP = 7;  // one panel per cycle of its image, advanced every frame
constexpr int WAVE_STEP = 14;        // one panel per cycle, advanced every second frame

// Holds A long enough for 双刃's charge, lets go and plays until the wave is out.
void FireChargeWave() {
    StepBouts(60, BTN_A);
    ASSERT_EQ(gP1.chargeReady, 1);
    for (int frame = 0; frame < 10 && gP1.wave2Active == 0; ++frame) StepBout();
    ASSERT_EQ(gP1.wave2Active, 1);
    EXPECT_EQ(gP1.wave2Col, 3);
}

TEST(SteppingProjectiles, TheChargeWaveStepsEverySevenFramesHitsOnceAndRunsOnToTheBorder) {
    EnterBout(PANEL_NORMAL, CHAR_SOUHA, CHAR_BAKUZAN);
    SkipToFight();
    PlaceFighter(gP2, 1, 6);  // out of the way of the shot that opens the charge
    FireChargeWave();
    PlaceFighter(gP2, 2, 5);
    const int hp = gP2.hp;
    int enteredAt[GRID_COLS] = {};
    int col = gP1.wave2Col;
    int hitAt = -1;
    for (int frame = 1; frame < 60 && gP1.wave2Active == 1; ++frame) {
        StepBout();
        const PanelSet marks = PanelsWith(&PanelCell::hitChargeKind10, 1);
        if (gP1.wave2Col != col) {
            col = gP1.wave2Col;
            enteredAt[col] = frame;
            EXPECT_EQ(marks, 0u) << "no mark on the frame it crosses into column " << col;
        } else if (gP1.wave2Armed == 1 && col != 5) {
            EXPECT_EQ(Describe(marks), Describe(Panel(2, col))) << frame;
        }
        if (hitAt < 0 && gP2.hp < hp) hitAt = frame;
        if (hitAt > 0) {
            EXPECT_EQ(marks, 0u) << "spent: no more marks";
        }
    }
    EXPECT_EQ(enteredAt[5] - enteredAt[4], CHARGE_WAVE_STEP);
    EXPECT_EQ(enteredAt[6] - enteredAt[5], CHARGE_WAVE_STEP);
    EXPECT_EQ(enteredAt[7] - enteredAt[6], CHARGE_WAVE_STEP);
    EXPECT_EQ(hitAt, enteredAt[5] + 1);
    EXPECT_EQ(gP2.hp, hp - 40);
    EXPECT_EQ(gP1.wave2Active, 0);
    EXPECT_EQ(gP1.chargeShotActive, 0);
    EXPECT_EQ(PanelsWith(&PanelCell::hitChargeKind10, 1), 0u);
    StepBouts(60, BTN_A);
    EXPECT_EQ(gP1.chargeReady, 1) << "the next charge is possible";
}

TEST(SteppingProjectiles, AWaveThatHasHitKeepsSteppingButHitsNobodyElse) {
    EnterBout(PANEL_NORMAL, CHAR_HATEN, CHAR_BAKUZAN);
    SkipToFight();
    PlaceFighter(gP2, 2, 4);
    gP1.waveActive = 1;
    gP1.waveArmed = 1;
    gP1.waveCol = 3;
    gP1.waveRow = 2;
    gP1.waveFrame = 0;
    int frames = 0;
    while (gP2.hp == 1000 && frames++ < 40) StepBout();
    ASSERT_EQ(gP2.hp, 940);
    EXPECT_EQ(gP1.waveCol, 4);
    EXPECT_EQ(gP1.waveArmed, 0);
    EXPECT_EQ(gP1.waveActive, 1) << "still on its way";
    PlaceFighter(gP2, 2, 6);  // stands in its path again
    gP2.action = ACTION_IDLE;
    int steps = 0;
    int col = gP1.waveCol;
    int lastStep = frames - 1;  // it crossed into column 4 on the frame before the hit
    while (gP1.waveActive == 1 && frames++ < 100) {
        StepBout();
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp1Kind7, 1), 0u);
        if (gP1.waveCol != col) {
            EXPECT_EQ(frames - lastStep, WAVE_STEP) << "column " << gP1.waveCol;
            col = gP1.waveCol;
            lastStep = frames;
            ++steps;
        }
    }
    EXPECT_EQ(steps, 3) << "on to the border column";
    EXPECT_EQ(gP1.waveActive, 0);
    EXPECT_EQ(gP2.hp, 940);
}

}  // namespace
