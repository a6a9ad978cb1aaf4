// Both sides mash random buttons for thousands of frames; whatever they do,
// no fighter may leave its half or the grid, stick in an action or push a
// gauge or a shot out of range.
#include <gtest/gtest.h>

#include <random>

#include "actions/actions.h"
#include "battle/battle_state.h"
#include "bout_driver.h"

namespace {

constexpr int FRAMES = 30000;
constexpr int LONGEST_ACTION = 400;  // a super freeze plus a held hurt action stays well below

struct Watch {
    int busyFrames[3] = {0, 0, 0};
    int chargeShotFrames[3] = {0, 0, 0};
};

void CheckFighter(const Fighter& f, Watch& watch) {
    SCOPED_TRACE(::testing::Message() << "side " << f.side << " char " << f.charId);
    ASSERT_GE(f.gridX, 1);
    ASSERT_LE(f.gridX, 6);
    ASSERT_GE(f.gridY, 1);
    ASSERT_LE(f.gridY, 3);
    ASSERT_EQ(gPanelSide[f.gridY][f.gridX], f.side - 1) << "off its half";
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

    const bool busy = f.action != ACTION_IDLE && f.action != ACTION_KO && gPaused == 0;
    watch.busyFrames[f.side] = busy ? watch.busyFrames[f.side] + 1 : 0;
    ASSERT_LT(watch.busyFrames[f.side], LONGEST_ACTION) << "stuck in action " << f.action;
    const bool flying = f.chargeShotActive && f.chargeKind <= 8 && gPaused == 0;
    watch.chargeShotFrames[f.side] = flying ? watch.chargeShotFrames[f.side] + 1 : 0;
    ASSERT_LT(watch.chargeShotFrames[f.side], LONGEST_ACTION) << "charge shot never ends";
}

// Each button flips with a small chance per frame, so presses, holds and
// releases all happen; the attack buttons are stickier so that charges complete
// and the specials leave time for shots.
int NextButtons(int buttons, std::mt19937& rng) {
    std::uniform_int_distribution<int> flip(0, 99);
    for (int bit = 0; bit < 8; ++bit) {
        const int percent = (1 << bit) == BTN_A ? 5 : ((1 << bit) < BTN_A ? 20 : 2);
        if (flip(rng) < percent) buttons ^= 1 << bit;
    }
    return buttons;
}

TEST(ActionFuzz, MashingNeverBreaksTheBout) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> character(0, PLAYABLE_CHARACTERS - 1);
    std::uniform_int_distribution<int> stage(0, STAGE_RANDOM_PANELS);
    std::uniform_int_distribution<int> chance(0, 999);
    int p1 = 0, p2 = 0, endFrames = 0, bouts = 0;
    Watch watch;
    // Short bouts, so knock-outs and fresh set-ups come up often.
    auto newBout = [&] {
        StartBout(character(rng), character(rng), stage(rng));
        gP1.hp = gP2.hp = 20;
    };
    newBout();
    for (int frame = 0; frame < FRAMES; ++frame) {
        p1 = NextButtons(p1, rng);
        p2 = NextButtons(p2, rng);
        // Now and then a full gauge, a haste or a short pause, so supers and
        // double-speed frames come up too.
        if (chance(rng) < 3) gP1.superGauge = 100;
        if (chance(rng) < 3) gP2.superGauge = 100;
        if (chance(rng) < 1) gP1.hasteTimer = 300;
        if (gPaused ? chance(rng) < 200 : chance(rng) < 2) gPaused = 1 - gPaused;
        StepBout(p1, p2);
        ASSERT_GE(gSuperPhase, SUPER_NONE);
        ASSERT_LE(gSuperPhase, SUPER_EXEC);
        ASSERT_GE(gSuperTimer, 0);
        ASSERT_LE(gSuperTimer, 90);
        {
            SCOPED_TRACE(::testing::Message() << "frame " << frame << " bout " << bouts);
            ASSERT_NO_FATAL_FAILURE(CheckFighter(gP1, watch));
            ASSERT_NO_FATAL_FAILURE(CheckFighter(gP2, watch));
        }
        if (gBattlePhase == PHASE_END && ++endFrames > 30) {
            newBout();
            endFrames = 0;
            ++bouts;
        }
    }
    EXPECT_GT(bouts, 3) << "bouts should end on knock-outs";
}

}  // namespace
