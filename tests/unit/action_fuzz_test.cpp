// Both sides mash random buttons for thousands of frames; whatever they do,
// no fighter may leave its half or the grid, stick in an action or push a
// gauge or a shot out of range. ACTION_FUZZ_FRAMES and ACTION_FUZZ_SEED
// change the length and the seed of the run.
#include <gtest/gtest.h>

#include <random>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout_driver.h"
#include "fuzz_settings.h"
#include "mashing.h"

namespace {

constexpr int LONGEST_BOUT = 6000;   // a slow pairing gives way to a fresh bout, so the run meets more of them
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
