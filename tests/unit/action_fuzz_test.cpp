// Both sides mash random buttons for thousands of frames; whatever they do,
// no fighter may leave its half or the grid, stick in an action or push a
// gauge or a shot out of range. ACTION_FUZZ_FRAMES and ACTION_FUZZ_SEED
// change the length and the seed of the run.
#include <gtest/gtest.h>

#include <random>

#include "actions/actions.h"
#include "battle/battle_state.h"
#include "bout_driver.h"
#include "fuzz_settings.h"

namespace {

constexpr int LONGEST_ACTION = 400;  // a super freeze plus a held hurt action stays well below
constexpr int LONGEST_BOUT = 6000;   // a slow pairing gives way to a fresh bout, so the run meets more of them

struct Watch {
    int busyFrames[3] = {0, 0, 0};
    int chargeShotFrames[3] = {0, 0, 0};
};

// What the run reached, counted in fighter frames, so that a later change
// cannot quietly stop it from getting there.
struct Reached {
    int chargeShots = 0;
    int flinches = 0;
    int level1Supers = 0;
    int level2Supers = 0;
};

void CountReached(Reached& reached) {
    for (const Fighter* f : {&gP1, &gP2}) {
        reached.chargeShots += f->action == ACTION_CHARGE_SHOT;
        reached.flinches += f->action == ACTION_FLINCH;
        reached.level1Supers += f->action == ACTION_SUPER1;
        reached.level2Supers += f->action == ACTION_SUPER2;
    }
}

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

    const bool busy = f.action != ACTION_IDLE && f.action != ACTION_KO && gPaused == 0;
    watch.busyFrames[f.side] = busy ? watch.busyFrames[f.side] + 1 : 0;
    ASSERT_LT(watch.busyFrames[f.side], LONGEST_ACTION) << "stuck in action " << f.action;
    const bool flying = f.chargeShotActive && f.chargeKind <= 8 && gPaused == 0;
    watch.chargeShotFrames[f.side] = flying ? watch.chargeShotFrames[f.side] + 1 : 0;
    ASSERT_LT(watch.chargeShotFrames[f.side], LONGEST_ACTION) << "charge shot never ends";
}

// One side's random hand. Each button flips with a small chance per frame,
// so presses, holds and releases all happen; the attack buttons are stickier
// so that the specials leave time for shots. Now and then the shot button is
// held long enough for a charge shot.
struct Hand {
    int buttons = 0;
    int chargeFrames = 0;  // frames the shot button stays held for a charge
};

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

TEST(ActionFuzz, MashingNeverBreaksTheBout) {
    const FuzzSettings settings = ReadFuzzSettings("ACTION_FUZZ", 30000, 20240611);
    SCOPED_TRACE(Describe(settings));
    std::mt19937 rng(settings.seed);
    std::uniform_int_distribution<int> character(0, PLAYABLE_CHARACTERS - 1);
    std::uniform_int_distribution<int> stage(0, STAGE_RANDOM_PANELS);
    std::uniform_int_distribution<int> chance(0, 999);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> level1Gauge(50, 99);
    Hand p1, p2;
    int endFrames = 0, bouts = 0, boutFrames = 0;
    Watch watch;
    Reached reached;
    // Short bouts, so knock-outs and fresh set-ups come up often; a side with
    // more hit points takes a charge shot with a flinch rather than a knock-out.
    auto newBout = [&] {
        const int kind = stage(rng);
        const int p2Char = character(rng);
        const int p1Char = character(rng);
        EnterBout(kind, p1Char, p2Char);
        SkipToFight();
        gP1.hp = coin(rng) == 0 ? 20 : 100;
        gP2.hp = coin(rng) == 0 ? 20 : 100;
    };
    newBout();
    for (long frame = 0; frame < settings.frames; ++frame) {
        const int p1Buttons = NextButtons(p1, rng);
        const int p2Buttons = NextButtons(p2, rng);
        // Now and then a gauge of either level, a haste or a short pause, so
        // both levels of super and double-speed frames come up too.
        if (chance(rng) < 3) gP1.superGauge = chance(rng) < 300 ? 100 : level1Gauge(rng);
        if (chance(rng) < 3) gP2.superGauge = chance(rng) < 300 ? 100 : level1Gauge(rng);
        if (chance(rng) < 1) gP1.hasteTimer = 300;
        if (gPaused ? chance(rng) < 200 : chance(rng) < 2) gPaused = 1 - gPaused;
        StepBout(p1Buttons, p2Buttons);
        CountReached(reached);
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
            boutFrames = 0;
            ++bouts;
        } else if (++boutFrames > LONGEST_BOUT && gBattlePhase != PHASE_END) {
            newBout();  // not a knock-out: not counted
            boutFrames = 0;
        }
    }
    if (!settings.fullRun) return;
    EXPECT_GT(bouts, 3) << "bouts should end on knock-outs";
    EXPECT_GT(reached.chargeShots, 0) << "no charge shot";
    EXPECT_GT(reached.flinches, 0) << "no fighter ever flinched";
    EXPECT_GT(reached.level1Supers, 0) << "no level-1 super";
    EXPECT_GT(reached.level2Supers, 0) << "no level-2 super";
}

}  // namespace
