#include "mashing.h"

#include <gtest/gtest.h>

#include "actions/actions.h"
#include "battle/battle_state.h"
#include "bout_driver.h"

void CheckFighter(const Fighter& f, Watch& watch) {
    SCOPED_TRACE(::testing::Message() << "side " << f.side << " char " << f.charId);
    ASSERT_GE(f.gridX, 1);
    ASSERT_LE(f.gridX, 6);
    ASSERT_GE(f.gridY, 1);
    ASSERT_LE(f.gridY, 3);
    // A warp strike stands on the opponent's half until it vanishes back.
    if (f.warpState == 0) {
        ASSERT_EQ(gPanelSide[f.gridY][f.gridX], f.side - 1) << "off its half";
    }
    ASSERT_GE(f.action, 0);
    ASSERT_LT(f.action, ACTION_COUNT);
    ASSERT_GE(f.animFrame, 0);
    ASSERT_GE(f.sp, 0);
    ASSERT_LE(f.sp, 50);
    ASSERT_GE(f.superGauge, 0);
    ASSERT_LE(f.superGauge, 100);
    ASSERT_LE(f.hp, f.maxHp);
    if (f.shotActive) {
        ASSERT_TRUE(InGrid(f.shotRow, f.gridX + f.shotTravel));
    }
    if (f.chargeShotActive && f.chargeKind <= 8) {
        ASSERT_TRUE(InGrid(f.chargeShotRow, f.gridX + f.chargeShotTravel));
    }

    // 狙溜's aim lasts as long as B is held.
    const bool busy = f.action != ACTION_IDLE && f.action != ACTION_KO && f.aimHeld == 0 && gPaused == 0;
    watch.busyFrames[f.side] = busy ? watch.busyFrames[f.side] + 1 : 0;
    ASSERT_LT(watch.busyFrames[f.side], LONGEST_ACTION) << "stuck in action " << f.action;
    const bool flying = f.chargeShotActive && f.chargeKind <= 8 && gPaused == 0;
    watch.chargeShotFrames[f.side] = flying ? watch.chargeShotFrames[f.side] + 1 : 0;
    ASSERT_LT(watch.chargeShotFrames[f.side], LONGEST_ACTION) << "charge shot never ends";
}

int NextButtons(Hand& hand, std::mt19937& rng) {
    std::uniform_int_distribution<int> flip(0, 99);
    for (int bit = 0; bit < 8; ++bit) {
        const int percent = (1 << bit) == BTN_A ? 5 : ((1 << bit) < BTN_A ? 20 : 2);
        if (flip(rng) < percent) hand.buttons ^= 1 << bit;
    }
    if (hand.chargeFrames > 0) {
        hand.chargeFrames -= 1;
        hand.buttons |= BTN_A;
    } else if (flip(rng) == 0) {
        hand.chargeFrames = 120;
    }
    return hand.buttons;
}
